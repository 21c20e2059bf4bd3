// The archive reader on any file: the header check, the look-up of the names its own
// directory holds and of a missing one, and reading each entry found.
#include "fuzz/fuzz_support.h"
#include "platform/gob.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The names of the first directory records, as far as the bytes hold them.
std::vector<std::string> directoryNames(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    for (size_t record = kGobHeaderSize; record + kGobEntrySize <= size && names.size() < 8; record += kGobEntrySize) {
        const char* name = reinterpret_cast<const char*>(data + record + 8);
        names.emplace_back(name, strnlen(name, kGobNameSize));
    }
    names.emplace_back("no such entry");
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzWriteScratch("Kestrane.gob", data, size);
    GobArchive* archive = gobOpen(path.c_str());
    std::vector<uint8_t> bytes;
    for (const std::string& name : directoryNames(data, size)) {
        uint32_t entrySize = 0;
        if (gobLoadFile(archive, name.c_str(), &entrySize)) {
            std::vector<uint8_t> head(64);
            gobRead(archive, head.data(), head.size());
        }
        gobReadEntry(archive, name.c_str(), bytes);
    }
    gobClose(archive);
    return 0;
}
