// PNG files of surfaces: a round trip keeps every pixel, a picture of the wrong size is refused
// from its header alone, and a write that the disk refuses is reported. A picture read straight
// into runs is the picture read into a surface, whatever kind of PNG holds it.
#include "gfx/core/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <png.h>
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
    // The bytes of the file `name`, to be damaged and written back.
    std::string Bytes(const char* name) const {
        std::ifstream f(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    static Surface Pattern(int w, int h) {
        Surface s(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.setPixel(x, y, static_cast<Pixel>(0xFF000000u | (x * 2654435761u + y)));
        return s;
    }

    // A file of any kind libpng writes, from a pattern of 8-bit samples: each sample is
    // (x * 37 + y * 11 + channel * 5) % 256, widened to 16 bits by repeating its byte.
    std::string WriteKind(const char* name, int colourType, int depth, int interlace, int w, int h) const {
        const std::string path = Path(name);
        FILE* file = std::fopen(path.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_IHDR(png, info, w, h, depth, colourType, interlace, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const int channels = png_get_channels(png, info), bytes = depth / 8;
        std::vector<png_byte> image(static_cast<size_t>(w) * h * channels * bytes);
        std::vector<png_bytep> rows;
        for (int y = 0; y < h; ++y) {
            rows.push_back(&image[static_cast<size_t>(y) * w * channels * bytes]);
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < channels; ++c)
                    for (int b = 0; b < bytes; ++b)
                        rows.back()[(x * channels + c) * bytes + b] =
                            static_cast<png_byte>((x * 37 + y * 11 + c * 5) % 256);
        }
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return path;
    }

    std::string folder_;
};

// The colour type byte of a PNG file's header.
int ColourTypeOf(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string bytes(26, '\0');
    f.read(bytes.data(), 26);
    return static_cast<unsigned char>(bytes[25]);
}

TEST_F(Png, ARoundTripKeepsEveryPixelAndTheHeaderTellsTheSize) {
    const Surface in = Pattern(37, 5);
    for (const PngPacking packing : {PngPacking::Smallest, PngPacking::FastestToRead}) {
        std::string error;
        ASSERT_TRUE(WritePng(Path("p.png"), in, nullptr, &error, packing)) << error;
        Surface out;
        PngSize header;
        ASSERT_TRUE(ReadPng(Path("p.png"), {37, 5}, header, out, nullptr, &error)) << error;
        EXPECT_EQ(header, (PngSize{37, 5}));
        ASSERT_EQ(out.width(), 37);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 37; ++x) ASSERT_EQ(out.pixel(x, y), in.pixel(x, y)) << x << "," << y;
    }
    // Packed for reading, a picture of one colour keeps a byte for each of its pixels.
    std::string error;
    ASSERT_TRUE(WritePng(Path("small.png"), Surface(100, 100), nullptr, &error)) << error;
    ASSERT_TRUE(WritePng(Path("fast.png"), Surface(100, 100), nullptr, &error, PngPacking::FastestToRead)) << error;
    EXPECT_LT(Bytes("small.png").size(), 1000u);
    EXPECT_GT(Bytes("fast.png").size(), 100u * 100u);
}

TEST_F(Png, AHeaderOfAnotherSizeIsRefusedBeforeAnyPixelIsDecoded) {
    // A header that claims 30000x30000 pixels: decoding it would take 3.6 GB first.
    std::string error;
    ASSERT_TRUE(WritePng(Path("small.png"), Pattern(4, 4), nullptr, &error)) << error;
    std::string bytes = Bytes("small.png");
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

TEST_F(Png, FewColoursAreWrittenAsAPaletteAndManyAsRgbAndBothReadBackAlike) {
    Surface few(50, 7), many = Pattern(50, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 50; ++x) few.setPixel(x, y, many.pixel(x % 16, y) | 0x00808080u);
    Surface exactly256(32, 8);
    for (int i = 0; i < 256; ++i) exactly256.setPixel(i % 32, i / 32, 0xFF000000u | static_cast<Pixel>(i) * 0x010203u);
    Surface just257(257, 1);
    for (int i = 0; i < 257; ++i) just257.setPixel(i, 0, 0xFF000000u | static_cast<Pixel>(i) * 7u);
    const struct {
        const char* name;
        const Surface& picture;
        int colourType;
    } cases[] = {{"few.png", few, PNG_COLOR_TYPE_PALETTE},
                 {"many.png", many, PNG_COLOR_TYPE_RGB},
                 {"256.png", exactly256, PNG_COLOR_TYPE_PALETTE},
                 {"257.png", just257, PNG_COLOR_TYPE_RGB}};
    for (const auto& c : cases) {
        const PngSize size{c.picture.width(), c.picture.height()};
        std::string error;
        ASSERT_TRUE(WritePng(Path(c.name), c.picture, nullptr, &error)) << error;
        EXPECT_EQ(ColourTypeOf(Path(c.name)), c.colourType) << c.name;
        Surface pixels;
        RunPicture runs;
        PngSize header;
        ASSERT_TRUE(ReadPng(Path(c.name), size, header, pixels, nullptr, &error)) << c.name << ": " << error;
        ASSERT_TRUE(ReadPng(Path(c.name), size, header, runs, &error)) << c.name << ": " << error;
        EXPECT_TRUE(pixels == c.picture) << c.name;
        EXPECT_TRUE(runs == RunPicture(c.picture)) << c.name;
    }
}

TEST_F(Png, EveryKindOfFileReadsAsLibpngsOwnReaderGivesIt) {
    // Asked for its alpha, a picture is read by libpng's simplified reader: the reference for
    // the surfaces and runs read row by row, or through it, without.
    const struct {
        const char* name;
        int colourType, depth, interlace;
    } cases[] = {{"rgb.png", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE},
                 {"gray.png", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE},
                 {"gray-alpha.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE},
                 {"rgb16.png", PNG_COLOR_TYPE_RGB, 16, PNG_INTERLACE_NONE},
                 {"rgba.png", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE},
                 {"rgb-interlaced.png", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7}};
    for (const auto& c : cases) {
        const std::string path = WriteKind(c.name, c.colourType, c.depth, c.interlace, 23, 9);
        Surface reference, pixels;
        std::vector<uint8_t> alpha;
        RunPicture runs;
        PngSize header;
        std::string error;
        ASSERT_TRUE(ReadPng(path, {23, 9}, header, reference, &alpha, &error)) << c.name << ": " << error;
        ASSERT_TRUE(ReadPng(path, {23, 9}, header, pixels, nullptr, &error)) << c.name << ": " << error;
        ASSERT_TRUE(ReadPng(path, {23, 9}, header, runs, &error)) << c.name << ": " << error;
        EXPECT_TRUE(pixels == reference) << c.name;
        EXPECT_TRUE(runs == RunPicture(reference)) << c.name;
    }
}

TEST_F(Png, RunsReadFromAPaletteAreTheRunsOfItsPixels) {
    // Runs of every length, across the eight indices the reader compares at once, and indices
    // 2k and 2k + 1 of one colour, which make one run.
    constexpr int kW = 61, kH = 12;
    const auto indexAt = [](int x, int y) -> png_byte {
        switch (y % 4) {
            case 0: return 5;                                         // the whole row
            case 1: return static_cast<png_byte>(x % 2);              // two indices, one colour
            case 2: return static_cast<png_byte>(2 * (x / (y + 1)));  // runs of y + 1
            default: return static_cast<png_byte>(2 * (x * x / 40));  // longer and longer runs
        }
    };
    std::vector<png_color> palette(200);
    for (int i = 0; i < 200; ++i) {
        const int c = i / 2;
        palette[i] = {static_cast<png_byte>(2 * c), static_cast<png_byte>(255 - 2 * c), static_cast<png_byte>(c)};
    }
    const std::string path = Path("palette.png");
    FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, kW, kH, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    std::vector<png_byte> row(kW);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) row[x] = indexAt(x, y);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);

    Surface pixels;
    RunPicture runs;
    PngSize header;
    std::string error;
    ASSERT_TRUE(ReadPng(path, {kW, kH}, header, pixels, nullptr, &error)) << error;
    ASSERT_TRUE(ReadPng(path, {kW, kH}, header, runs, &error)) << error;
    EXPECT_EQ(pixels.pixel(0, 1), pixels.pixel(1, 1));
    EXPECT_NE(pixels.pixel(2, 2), pixels.pixel(3, 2));
    EXPECT_TRUE(runs == RunPicture(pixels));
}

TEST_F(Png, NeitherPixelsNorRunsAreReadFromAMissingAWrongOrADamagedFile) {
    std::string error;
    ASSERT_TRUE(WritePng(Path("p.png"), Pattern(40, 30), nullptr, &error)) << error;
    std::string bytes = Bytes("p.png");
    std::ofstream(Path("cut.png"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    bytes[bytes.size() / 2] ^= 0x55;  // a byte of the pixel data: the chunk's checksum no longer holds
    std::ofstream(Path("flipped.png"), std::ios::binary) << bytes;
    // Stored uncompressed, a changed pixel byte is found by the checksum alone.
    ASSERT_TRUE(WritePng(Path("stored.png"), Pattern(40, 30), nullptr, &error, PngPacking::FastestToRead)) << error;
    std::string stored = Bytes("stored.png");
    stored[stored.size() / 2] ^= 0x55;
    std::ofstream(Path("stored-flipped.png"), std::ios::binary) << stored;
    const struct {
        const char* file;
        PngSize required, header;
        const char* why;
    } cases[] = {{"missing.png", {40, 30}, {}, "No such file or directory"},
                 {"p.png", {30, 40}, {40, 30}, "is 40x30"},
                 {"cut.png", {40, 30}, {40, 30}, ""},
                 {"flipped.png", {40, 30}, {40, 30}, ""},
                 {"stored-flipped.png", {40, 30}, {40, 30}, ""}};
    for (const auto& c : cases) {
        RunPicture runs(Pattern(2, 2));
        PngSize header{1, 1};
        error.clear();
        EXPECT_FALSE(ReadPng(Path(c.file), c.required, header, runs, &error)) << c.file;
        EXPECT_EQ(header, c.header) << c.file;
        EXPECT_EQ(runs.width(), 0) << c.file;
        EXPECT_EQ(error.rfind(Path(c.file) + ": " + c.why, 0), 0u) << c.file << ": " << error;
        EXPECT_GT(error.size(), Path(c.file).size() + 2) << c.file << ": a reason is given";

        Surface pixels(2, 2);
        header = {1, 1};
        error.clear();
        EXPECT_FALSE(ReadPng(Path(c.file), c.required, header, pixels, nullptr, &error)) << c.file;
        EXPECT_EQ(header, c.header) << c.file;
        EXPECT_EQ(pixels.width(), 0) << c.file;
        EXPECT_EQ(error.rfind(Path(c.file) + ": " + c.why, 0), 0u) << c.file << ": " << error;
    }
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
