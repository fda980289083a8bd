// PNG files of surfaces: a round trip keeps every pixel, a picture of the wrong size is refused
// from its header alone, and a write that the disk refuses is reported.
#include "gfx/core/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>
#include <zlib.h>

namespace hv {
namespace {

class Png : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/hv-png-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string Path(const char* name) const { return folder_ + "/" + name; }

    static Surface Pattern(int w, int h) {
        Surface s(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.setPixel(x, y, static_cast<Pixel>(0xFF000000u | (x * 2654435761u + y)));
        return s;
    }

    std::string folder_;
};

TEST_F(Png, ARoundTripKeepsEveryPixelAndTheHeaderTellsTheSize) {
    const Surface in = Pattern(37, 5);
    std::string error;
    ASSERT_TRUE(WritePng(Path("p.png"), in, nullptr, &error)) << error;
    Surface out;
    PngSize header;
    ASSERT_TRUE(ReadPng(Path("p.png"), {37, 5}, header, out, nullptr, &error)) << error;
    EXPECT_EQ(header, (PngSize{37, 5}));
    ASSERT_EQ(out.width(), 37);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x) ASSERT_EQ(out.pixel(x, y), in.pixel(x, y)) << x << "," << y;
}

TEST_F(Png, AHeaderOfAnotherSizeIsRefusedBeforeAnyPixelIsDecoded) {
    // A header that claims 30000x30000 pixels: decoding it would take 3.6 GB first.
    std::string error;
    ASSERT_TRUE(WritePng(Path("small.png"), Pattern(4, 4), nullptr, &error)) << error;
    std::string bytes;
    {
        std::ifstream f(Path("small.png"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Width and height are the first eight bytes of the header chunk's data, big-endian; the
    // chunk's checksum follows its 13 bytes.
    bytes.replace(16, 8, std::string("\x00\x00\x75\x30\x00\x00\x75\x30", 8));
    const auto* chunk = reinterpret_cast<const Bytef*>(bytes.data() + 12);
    const uLong crc = crc32(0, chunk, 17);
    for (int k = 0; k < 4; ++k) bytes[29 + k] = static_cast<char>((crc >> (24 - 8 * k)) & 0xFF);
    std::ofstream(Path("huge.png"), std::ios::binary) << bytes;

    Surface out(3, 3);
    PngSize header;
    EXPECT_FALSE(ReadPng(Path("huge.png"), {600, 48}, header, out, nullptr, &error));
    EXPECT_EQ(header, (PngSize{30000, 30000}));
    EXPECT_EQ(out.width(), 0);
    EXPECT_NE(error.find("is 30000x30000"), std::string::npos) << error;

    EXPECT_FALSE(ReadPng(Path("missing.png"), {4, 4}, header, out, nullptr, &error));
    EXPECT_EQ(header, PngSize{}) << "no header was read";
}

TEST_F(Png, AWriteTheDiskRefusesIsAFailure) {
    // /dev/full takes the open and refuses every byte: a small picture fails only at the close,
    // a large one already while its rows are written.
    for (const auto& [w, h] : {std::pair{2, 2}, std::pair{600, 400}}) {
        std::string error;
        EXPECT_FALSE(WritePng("/dev/full", Pattern(w, h), nullptr, &error)) << w << "x" << h;
        EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(WritePng(Path("no/such/folder.png"), Pattern(2, 2), nullptr, &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace hv
