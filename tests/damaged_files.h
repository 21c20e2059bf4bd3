// The damaged-file sweep's tools: real files taken from the generated content pack and a seeded
// generator of the sweep's own that damages copies of them in deterministic ways.
#pragma once
#include "platform/gob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

// The bytes of an entry of the pack's archive; empty (and a failed test) when it is missing.
inline std::vector<uint8_t> packEntry(const char* name)
{
    GobArchive* archive = gobOpen(KESTRANES_TEST_DATA "/Kestrane.gob");
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(archive && gobReadEntry(archive, name, bytes)) << name << " is not in the content pack";
    gobClose(archive);
    return bytes;
}

// The bytes of a loose file of the pack.
inline std::vector<uint8_t> packFile(const std::string& relativePath)
{
    std::ifstream in(KESTRANES_TEST_DATA "/" + relativePath, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(bytes.empty()) << relativePath << " is not in the content pack";
    return bytes;
}

inline uint32_t le32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

inline void putLe(std::vector<uint8_t>& bytes, size_t at, uint64_t value, int size)
{
    for (int i = 0; i < size && at + static_cast<size_t>(i) < bytes.size(); ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// 32-bit field values that break careless readers, for a file of `fileSize` bytes.
inline std::vector<uint32_t> hostileWords(size_t fileSize)
{
    const auto size = static_cast<uint32_t>(fileSize);
    return {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFF8u, size, size + 1u, size / 2u};
}

// Damage of a file's copy, drawn from a SplitMix64 sequence of the seed: the same mutants every run.
class Damage {
public:
    explicit Damage(uint64_t seed) : m_state(seed) {}

    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1; 0 for n 0.
    size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }
    template <typename T>
    const T& pick(const std::vector<T>& values)
    {
        return values[below(values.size())];
    }

    // Lengths to cut a file of `size` bytes to: every one when there are at most `most`, else
    // the first and last 64 and random ones in between.
    std::vector<size_t> cutLengths(size_t size, size_t most)
    {
        std::vector<size_t> lengths;
        if (size <= most) {
            for (size_t n = 0; n < size; ++n) lengths.push_back(n);
            return lengths;
        }
        for (size_t n = 0; n < 64; ++n) lengths.push_back(n);
        for (size_t n = size - 64; n < size; ++n) lengths.push_back(n);
        while (lengths.size() < most) lengths.push_back(64 + below(size - 128));
        return lengths;
    }

    // A copy with `count` bytes in [from, to) changed to other values.
    std::vector<uint8_t> flipped(const std::vector<uint8_t>& bytes, int count, size_t from = 0, size_t to = SIZE_MAX)
    {
        std::vector<uint8_t> out = bytes;
        to = std::min(to, out.size());
        if (from >= to) return out;
        for (int i = 0; i < count; ++i) out[from + below(to - from)] ^= static_cast<uint8_t>(1 + below(255));
        return out;
    }

    // A copy with one line (up to and including its '\n') removed, doubled or without its '\n'.
    std::vector<uint8_t> lineDamaged(const std::vector<uint8_t>& bytes)
    {
        std::vector<size_t> ends;
        for (size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') ends.push_back(i);
        std::vector<uint8_t> out = bytes;
        if (ends.empty()) return out;
        const size_t line = below(ends.size());
        const size_t start = line == 0 ? 0 : ends[line - 1] + 1, end = ends[line] + 1;
        switch (below(3)) {
        case 0:
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(start), out.begin() + static_cast<std::ptrdiff_t>(end));
            break;
        case 1:
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(end),
                       bytes.begin() + static_cast<std::ptrdiff_t>(start),
                       bytes.begin() + static_cast<std::ptrdiff_t>(end));
            break;
        default: out.erase(out.begin() + static_cast<std::ptrdiff_t>(end - 1)); break;
        }
        return out;
    }

    // A copy with the number that follows one occurrence of `key` replaced by a hostile one.
    std::vector<uint8_t> numberAfter(const std::vector<uint8_t>& bytes, std::string_view key)
    {
        static const std::vector<std::string> numbers = {
            "0", "-1", "1", "2", "9", "999", "-2147483648", "2147483647", "2147483648", "99999999999999999999",
            "",  "x"};
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        std::vector<size_t> hits;
        for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1)) hits.push_back(at);
        std::vector<uint8_t> out = bytes;
        if (hits.empty()) return out;
        const size_t start = hits[below(std::min<size_t>(hits.size(), 4))] + key.size();
        size_t end = start;
        while (end < out.size() && (out[end] == '-' || (out[end] >= '0' && out[end] <= '9'))) ++end;
        const std::string& number = pick(numbers);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(start), out.begin() + static_cast<std::ptrdiff_t>(end));
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(start), number.begin(), number.end());
        return out;
    }

private:
    uint64_t m_state;
};

inline std::vector<uint8_t> cut(const std::vector<uint8_t>& bytes, size_t length)
{
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(length, bytes.size()))};
}
