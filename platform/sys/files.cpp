/*
 * Turns the game's paths into paths on disk and does the file work on them. Opening, existence
 * checks, replacing writes and folder creation each pass their path through sysResolvePath first,
 * and sysReadFile gets there through sysOpenFile. A replacing write fills a temporary file beside
 * the target and renames it only once it is complete. g_writesLeft, set by sysStopWritesAfter, is
 * shared by these writes and can make them fail early.
 */
#include "platform/sys/files.h"

#include "platform/sys/ascii_case.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::atomic<int> g_writesLeft{-1}; // negative: no limit

// The entry of `folder` whose name matches `component` exactly, else one that matches
// without regard to case, else `component` itself.
std::string matchComponent(const fs::path& folder, const std::string& component)
{
    std::error_code ec;
    // The exact name goes first because a folder may hold names that differ only in case, and
    // directory order is unspecified.
    if (fs::exists(folder / component, ec)) return component;
    // The first component of a relative path arrives with an empty folder, which cannot be listed.
    const fs::path listed = folder.empty() ? fs::path(".") : folder;
    // A missing or unreadable folder sets ec and ends the loop, so the component is kept as
    // written.
    for (fs::directory_iterator it(listed, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (equalIgnoringAsciiCase(name, component)) return name;
    }
    return component;
}

// Creates a temporary file beside `target` under a name no other writer holds: the process id
// tells processes apart, a counter the writes of one process. An existing file of that name
// (left by a killed writer of the same id) is never opened; the next number is tried instead.
FILE* createTemporary(const std::string& target, std::string& temporary)
{
    static std::atomic<unsigned> s_writes{0};
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = target + "." + std::to_string(getpid()) + "-" + std::to_string(s_writes++) + ".tmp";
        // The "x" makes fopen fail with EEXIST instead of opening a file that is already there.
        FILE* file = std::fopen(temporary.c_str(), "wbx");
        // Only a taken name is worth another number; other errors, such as a missing folder, end
        // the attempts at once.
        if (file || errno != EEXIST) return file;
    }
    return nullptr;
}

// An unset variable and an empty one both come back empty, so callers need only test empty().
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string sysResolvePath(const std::string& gamePath)
{
    std::string path = gamePath;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    fs::path resolved = path.starts_with('/') ? fs::path("/") : fs::path();
    size_t start = 0;
    // For "musik\Intro.mp3" (15 characters) the separator at 5 gives "musik", then start 6 gives
    // "Intro.mp3"; start becomes 16 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        if (component == "..") {
            // Kept in the path rather than folded away, so the file system itself steps up, also
            // behind symbolic links.
            resolved /= component;
        } else if (!component.empty() && component != ".") { // doubled separators add nothing
            resolved /= matchComponent(resolved, component);
        }
        start = end + 1;
    }
    std::string result = resolved.string();
    // The empty component after a final separator was skipped above, so the separator is put back;
    // the root already ends in one.
    if (path.ends_with('/') && !result.ends_with('/')) result += '/';
    return result;
}

std::string sysAppDataFolder()
{
    std::string folder = environment("APPDATA");
    if (!folder.empty()) return folder;
    folder = environment("XDG_DATA_HOME");
    if (!folder.empty()) return folder;
    return environment("HOME") + "/.local/share";
}

std::string sysExpandAppData(const std::string& text)
{
    static const std::string variable = "%APPDATA%";
    std::string result;
    size_t start = 0;
    for (size_t at = text.find(variable); at != std::string::npos; at = text.find(variable, start)) {
        result.append(text, start, at - start);
        result += sysAppDataFolder();
        // The search goes on in `text` behind the variable, so an inserted folder is never
        // expanded again.
        start = at + variable.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

std::string sysCurrentFolder()
{
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    return ec ? std::string(".") : current.string();
}

FILE* sysOpenFile(const std::string& gamePath, const char* mode)
{
    return std::fopen(sysResolvePath(gamePath).c_str(), mode);
}

bool sysFileExists(const std::string& gamePath)
{
    std::error_code ec;
    return fs::exists(sysResolvePath(gamePath), ec);
}

bool sysReadFile(const std::string& gamePath, std::vector<uint8_t>& bytes)
{
    // Cleared before opening, so a missing file leaves no old content; after a read error the
    // bytes read so far remain.
    bytes.clear();
    FILE* file = sysOpenFile(gamePath, "rb");
    if (!file) return false;
    bool ok = true;
    uint8_t chunk[65536];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means the end or an error, and ferror tells which. A file of exactly 65536
        // bytes takes a second read of 0 bytes.
        if (got < sizeof chunk) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    return ok;
}

void sysStopWritesAfter(int count)
{
    g_writesLeft = count;
}

bool sysWriteFileReplacing(const std::string& gamePath, const void* bytes, size_t size)
{
    if (g_writesLeft == 0) return false;
    if (g_writesLeft > 0) --g_writesLeft;
    const std::string target = sysResolvePath(gamePath);
    std::string temporary;
    FILE* file = createTemporary(target, temporary);
    if (!file) return false;
    // An empty buffer may come without bytes at all, which fwrite must not be given.
    const bool written = size == 0 || std::fwrite(bytes, 1, size, file) == size;
    // Closed even after a failed write, to release the handle. fclose flushes the buffer, so a
    // full disk may show only here, before the rename.
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (written && closed) {
        fs::rename(temporary, target, ec);
        if (!ec) return true;
    }
    fs::remove(temporary, ec);
    return false;
}

bool sysCreateFolder(const std::string& gamePath)
{
    const std::string folder = sysResolvePath(gamePath);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Asked afresh because create_directories also returns false for a folder that already exists.
    return fs::is_directory(folder, ec);
}
