// The settings file "pack_v2.ini" in the per-user folder: one section "Brv" of key=value lines.
// Every call reads or rewrites the whole file, so a value written is on disk at once.
// Section and key names compare without regard to case.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Added to every integer when writing and removed when reading.
constexpr int64_t kIniIntegerOffset = 1000;

// The per-user folder, ending in a backslash; start-up fills it before the first access.
extern std::string g_userFolder;

// g_userFolder followed by "pack_v2.ini".
std::string iniFilePath();

// The key's integer, or `defaultValue` when the file, section or key is missing, the text is
// not a number, or the value lies outside 32 bits once the offset is removed. A null key reads nothing.
int32_t iniReadInt(const char* key, int32_t defaultValue);

// Copies the key's text, or `defaultText` when it is missing, into `buffer`, cut to size - 1
// characters and terminated. A null key copies only the default.
void iniReadString(const char* key, char* buffer, const char* defaultText, size_t size);

// Writes value + offset under the key, keeping every other line of the file. False for a null
// key or when the file cannot be written.
bool iniWriteInt(const char* key, int32_t value);

// Writes the text (up to its first line break) under the key, keeping every other line.
bool iniWriteString(const char* key, const char* text);
