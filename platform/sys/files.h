// Files on disk as the game names them: relative paths with backslashes, any capitals,
// and the "%APPDATA%" folder of the player.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Maps '\' to '/' and matches each component without regard to case against what exists,
// so "musik\Intro.mp3" finds "musik/intro.mp3". Components that do not exist are kept as written.
std::string sysResolvePath(const std::string& gamePath);

// Replaces every "%APPDATA%" in `text` with sysAppDataFolder().
std::string sysExpandAppData(const std::string& text);

// $APPDATA when set, else $XDG_DATA_HOME, else ~/.local/share.
std::string sysAppDataFolder();

// The current directory.
std::string sysCurrentFolder();

// Opens a resolved game path with the modes of fopen; nullptr when it cannot be opened.
FILE* sysOpenFile(const std::string& gamePath, const char* mode);

bool sysFileExists(const std::string& gamePath);

// Reads the whole file; false when it is missing or cannot be read to its end.
bool sysReadFile(const std::string& gamePath, std::vector<uint8_t>& bytes);

// Writes `bytes` to a temporary file beside the target and renames it into place, so the
// target holds either its old or its new content. Every write has a temporary name of its
// own, so writers in several threads or processes never rename each other's half-written
// file into place. The folder must exist.
bool sysWriteFileReplacing(const std::string& gamePath, const void* bytes, size_t size);

// For tests that stand in for a kill: after `count` more replacing writes every further one
// fails without touching the disk, as if the process had ended there. A negative count lifts
// the limit.
void sysStopWritesAfter(int count);

// Creates the folder and any missing parents; true when it exists afterwards.
bool sysCreateFolder(const std::string& gamePath);
