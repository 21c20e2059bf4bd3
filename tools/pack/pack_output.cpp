/*
 * Compares, writes and stamps files so that unchanged outputs are left untouched. Stamps go
 * through writeIfChanged like any other file and hold the whole recipe as text. upToDate reads
 * that text back, so it must match byte for byte.
 */
#include "tools/pack/pack_output.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pack {

namespace {

bool readAll(const std::string& path, std::vector<uint8_t>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A hidden file beside the output: musik/shop.mp3 gets musik/.shop.mp3.stamp.
std::string stampPath(const std::string& output)
{
    const std::filesystem::path p(output);
    return (p.parent_path() / ("." + p.filename().string() + ".stamp")).string();
}

} // namespace

bool writeIfChanged(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> existing;
    if (readAll(path, existing) && existing == bytes) return true;
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Lies in the target's folder, so the rename stays on one file system. The block below closes
    // the stream before the rename.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, target, ec);
    return !ec;
}

bool upToDate(const std::string& output, const std::string& recipe)
{
    std::vector<uint8_t> recorded;
    return std::filesystem::exists(output) && readAll(stampPath(output), recorded) &&
           std::string(recorded.begin(), recorded.end()) == recipe;
}

bool stamp(const std::string& output, const std::string& recipe)
{
    return writeIfChanged(stampPath(output), {recipe.begin(), recipe.end()});
}

bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

std::string shellQuoted(const std::string& path)
{
    std::string quoted = "'";
    // A quote inside single quotes has to close them, add an escaped quote and open them again:
    // it's becomes 'it'\''s'.
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace pack
