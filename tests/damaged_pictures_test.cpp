// Pictures of the content pack, damaged: the PNG decoder and the texture loader refuse them or
// give a picture of a sane size whose pixels fill it.
#include "platform/sys/allocation_probe.h"
#include "platform/sys/png_codec.h"
#include "platform/textures.h"
#include "tests/damaged_files.h"
#include "tests/graphics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kIhdrData = kSignatureSize + 8; // behind the chunk's length and type
constexpr int kLargestSide = 8192;

uint32_t crc32Of(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t be32At(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

void putBe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The picture with the header's width and height replaced and its checksum made right again,
// so the decoder believes the damage.
std::vector<uint8_t> withHeaderSize(const std::vector<uint8_t>& png, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out = png;
    putBe32(out, kIhdrData, width);
    putBe32(out, kIhdrData + 4, height);
    putBe32(out, kIhdrData + 13, crc32Of(&out[kIhdrData - 4], 17));
    return out;
}

// Offsets of the length field of every chunk.
std::vector<size_t> chunkStarts(const std::vector<uint8_t>& png)
{
    std::vector<size_t> starts;
    for (size_t at = kSignatureSize; at + 12 <= png.size(); at += 12 + be32At(png, at)) starts.push_back(at);
    return starts;
}

// The picture with the checksum of every chunk made right again, so damage inside the chunks
// reaches the decoder's inflating and filtering instead of its checksum test.
std::vector<uint8_t> withChecksumsMended(std::vector<uint8_t> png)
{
    for (size_t start : chunkStarts(png)) {
        const size_t length = be32At(png, start);
        if (start + 12 + length > png.size()) break;
        putBe32(png, start + 8 + length, crc32Of(&png[start + 4], 4 + length));
    }
    return png;
}

void expectSanePicture(const std::vector<uint8_t>& bytes, const std::string& what)
{
    ArgbImage image;
    if (!sysDecodePng(bytes.data(), bytes.size(), image)) return;
    ASSERT_GE(image.width, 1) << what;
    ASSERT_GE(image.height, 1) << what;
    ASSERT_LE(image.width, kLargestSide) << what;
    ASSERT_LE(image.height, kLargestSide) << what;
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) << what;
}

std::vector<std::vector<uint8_t>> damagedPictures(const std::vector<uint8_t>& png, uint64_t seed)
{
    Damage damage(seed);
    std::vector<std::vector<uint8_t>> mutants;
    for (size_t length : damage.cutLengths(png.size(), 400)) mutants.push_back(cut(png, length));
    for (int i = 0; i < 200; ++i) {
        const std::vector<uint8_t> flipped = damage.flipped(png, 1 + static_cast<int>(damage.below(3)));
        mutants.push_back(i % 2 ? flipped : withChecksumsMended(flipped));
    }
    for (size_t start : chunkStarts(png)) {
        for (uint32_t length : hostileWords(png.size())) {
            std::vector<uint8_t> mutant = png;
            putBe32(mutant, start, length);
            mutants.push_back(mutant);
        }
    }
    for (uint32_t side : {0u, 1u, 2u, 8193u, 16385u, 1000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        mutants.push_back(withHeaderSize(png, side, be32At(png, kIhdrData + 4)));
        mutants.push_back(withHeaderSize(png, be32At(png, kIhdrData), side));
        mutants.push_back(withHeaderSize(png, side, side));
    }
    return mutants;
}

class DamagedPictures : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedPictures, DecodeToASanePictureOrNotAtAll)
{
    const std::vector<uint8_t> png = packEntry(GetParam());
    ASSERT_GT(png.size(), kIhdrData + 17);
    const std::vector<std::vector<uint8_t>> mutants = damagedPictures(png, png.size());
    for (size_t i = 0; i < mutants.size(); ++i)
        expectSanePicture(mutants[i], std::string(GetParam()) + " mutant " + std::to_string(i));
}

INSTANTIATE_TEST_SUITE_P(PackEntry, DamagedPictures, ::testing::Values("font2.png", "newenemy.png", "W6_A.png"),
                         [](const ::testing::TestParamInfo<const char*>& test) {
                             const std::string name = test.param;
                             return name.substr(0, name.find('.'));
                         });

TEST(DamagedPictureLayout, AFileEndingInsideAChunkIsRefused)
{
    const std::vector<uint8_t> png = packEntry("font2.png");
    ASSERT_GT(png.size(), kIhdrData + 17);
    // Each chunk cut behind its type, inside its data and inside its checksum.
    for (size_t start : chunkStarts(png)) {
        for (size_t into : {size_t{8}, size_t{9}, size_t{11}}) {
            if (start + into >= png.size()) continue;
            ArgbImage image;
            EXPECT_FALSE(sysDecodePng(png.data(), start + into, image)) << start << " + " << into;
        }
    }
}

// A header that claims a side the decoder accepts, over data far too short to hold such rows:
// refused before anything of the claimed size is allocated.
TEST(DamagedPictureLayout, AHeaderClaimingMoreThanTheDataCanHoldIsRefusedBeforeAllocating)
{
    const std::vector<uint8_t> png = packEntry("font2.png");
    ASSERT_GT(png.size(), kIhdrData + 17);
    for (const auto& [width, height] :
         {std::pair{kLargestSide, kLargestSide}, std::pair{kLargestSide, 4096}, std::pair{2048, kLargestSide}}) {
        const std::vector<uint8_t> damaged =
            withHeaderSize(png, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        ArgbImage image;
        const SdlAllocationProbe allocations;
        EXPECT_FALSE(sysDecodePng(damaged.data(), damaged.size(), image)) << width << " x " << height;
        EXPECT_LT(allocations.largest(), size_t{16} << 20) << width << " x " << height;
    }
}

// The bound leaves real pictures alone, the most compressible included: one colour all over a
// picture of the largest side, transparent or opaque.
TEST(DamagedPictureLayout, PicturesOfOneColourAtTheLargestSideStillDecode)
{
    for (const uint32_t colour : {0x00000000u, 0xFF336699u}) {
        ArgbImage plain{kLargestSide, 256, std::vector<uint32_t>(size_t{kLargestSide} * 256, colour)};
        std::vector<uint8_t> png;
        ASSERT_TRUE(sysEncodePng(plain, png));
        ArgbImage decoded;
        ASSERT_TRUE(sysDecodePng(png.data(), png.size(), decoded)) << std::hex << colour << ", " << png.size();
        EXPECT_EQ(decoded.width, kLargestSide);
        EXPECT_EQ(decoded.pixels[12345], colour);
    }
}

class DamagedTextures : public RecordingTest {};

TEST_F(DamagedTextures, ALoadedTextureHasTheSizeOfItsDecodedPicture)
{
    const std::vector<uint8_t> png = packEntry("font2.png");
    ASSERT_FALSE(png.empty());
    Damage damage(0x7E5);
    int loaded = 0;
    for (int i = 0; i < 60; ++i) {
        const std::vector<uint8_t> mutant = i % 3 == 0 ? cut(png, damage.below(png.size()))
                                                       : withChecksumsMended(damage.flipped(png, 1, kIhdrData + 17));
        ArchiveFixture archive({{"pic.png", mutant}});
        Texture* texture = nullptr;
        ArgbImage image;
        const bool decodes = sysDecodePng(mutant.data(), mutant.size(), image);
        ASSERT_EQ(pngLoadFileTex(&texture, "pic.png", true, true), decodes) << i;
        if (texture) {
            ++loaded;
            EXPECT_EQ(texture->width, image.width) << i;
            EXPECT_EQ(texture->height, image.height) << i;
        }
        textureRelease(&texture);
    }
    EXPECT_GT(loaded, 0) << "no mutant stayed a picture";
}

} // namespace
