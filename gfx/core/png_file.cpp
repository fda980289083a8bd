#include "gfx/core/png_file.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace hv {

namespace {

bool Fail(std::string* error, const std::string& path, const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
}

std::string Because(const char* what, int errorNumber) {
    return errorNumber ? std::string(what) + ": " + std::strerror(errorNumber) : std::string(what);
}

// libpng's own message of a failure, kept for our line instead of printed on stderr.
void KeepError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Reads the pixels after the header, into a surface that already has the header's size.
bool FinishRead(png_image& image, const std::string& path, Surface& out, std::vector<uint8_t>* alpha,
                std::string* error) {
    // BGRA bytes are the surface's 0xAARRGGBB words: the rows are read straight into it, with an
    // opaque top byte wherever the file has no alpha.
    const bool fileAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_BGRA;
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    out.Reset(w, h);
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        out.Reset(0, 0);
        return Fail(error, path, why);
    }
    if (alpha) alpha->resize(static_cast<size_t>(w) * h);
    if (!fileAlpha && !alpha) return true;
    for (int y = 0; y < h; ++y) {
        Pixel* row = out.row(y);
        for (int x = 0; x < w; ++x) {
            if (alpha) (*alpha)[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(row[x] >> 24);
            row[x] |= 0xFF000000u;
        }
    }
    return true;
}

bool Read(const std::string& path, std::optional<PngSize> required, PngSize* header, Surface& out,
          std::vector<uint8_t>* alpha, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (header) *header = {};
    if (!png_image_begin_read_from_file(&image, path.c_str())) return Fail(error, path, image.message);
    const PngSize size{static_cast<int>(image.width), static_cast<int>(image.height)};
    if (header) *header = size;
    if (required && size != *required) {
        png_image_free(&image);
        out.Reset(0, 0);
        return Fail(error, path, "is " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    return FinishRead(image, path, out, alpha, error);
}

enum class RowsRead { Done, Failed, NotAPalette };

// Reads an opened 8-bit palette PNG's rows one by one into `rows`, looking its indices up in its
// palette; a PNG of another kind is left to the surface reader. libpng reports a failure by a long
// jump back into this function, so nothing in it has a destructor; the buffers, the picture and
// the message are the caller's.
RowsRead ReadPaletteRows(FILE* file, PngSize required, PngSize* header, std::vector<uint8_t>* indices,
                         std::vector<Pixel>* pixels, std::optional<RunPicture::Rows>* rows, std::string* why) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, why, KeepError, IgnoreWarning);
    if (!png) return RowsRead::Failed;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return RowsRead::Failed;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return RowsRead::Failed;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info)),
              h = static_cast<int>(png_get_image_height(png, info));
    *header = {w, h};
    if (*header != required) {
        *why = "is " + std::to_string(w) + "x" + std::to_string(h);
        png_destroy_read_struct(&png, &info, nullptr);
        return RowsRead::Failed;
    }
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8 ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return RowsRead::NotAPalette;
    }
    Pixel palette[256];
    std::fill(std::begin(palette), std::end(palette), kBlackPixel);
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int i = 0; i < count && i < 256; ++i)
        palette[i] = 0xFF000000u | static_cast<Pixel>(colours[i].red) << 16 |
                     static_cast<Pixel>(colours[i].green) << 8 | colours[i].blue;
    indices->resize(static_cast<std::size_t>(w));
    pixels->resize(static_cast<std::size_t>(w));
    rows->emplace(w, h);
    for (int y = 0; y < h; ++y) {
        png_read_row(png, indices->data(), nullptr);
        for (std::size_t x = 0; x < pixels->size(); ++x) (*pixels)[x] = palette[(*indices)[x]];
        (*rows)->Append(pixels->data());
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return RowsRead::Done;
}

// The picture's colours in order, or none when it has more than a palette holds.
std::vector<Pixel> Palette(const Surface& in) {
    std::vector<Pixel> colours;
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x) {
            const Pixel p = in.pixel(x, y);
            const auto at = std::lower_bound(colours.begin(), colours.end(), p);
            if (at != colours.end() && *at == p) continue;
            if (colours.size() == 256) return {};
            colours.insert(at, p);
        }
    return colours;
}

// libpng reports a failure by a long jump back into this function: nothing in it has a
// destructor, so the jump skips none. The row buffer and the message are the caller's.
bool WriteImage(FILE* file, const Surface& in, const std::vector<uint8_t>* alpha, const std::vector<Pixel>& palette,
                const std::vector<png_color>& plte, uint8_t* row, std::string* why) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, why, KeepError, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Unfiltered rows, compressed hard: the smallest of the sheets here, and the fastest to read
    // at start-up (an adaptive filter costs the reader half as long again).
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    const bool indexed = !palette.empty();
    const int channels = alpha ? 4 : 3;
    png_set_IHDR(png, info, in.width(), in.height(), 8,
                 indexed ? PNG_COLOR_TYPE_PALETTE
                 : alpha ? PNG_COLOR_TYPE_RGBA
                         : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
    png_write_info(png, info);
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            const Pixel p = in.pixel(x, y);
            if (indexed) {
                row[x] = static_cast<uint8_t>(std::lower_bound(palette.begin(), palette.end(), p) - palette.begin());
                continue;
            }
            uint8_t* d = &row[static_cast<size_t>(x) * channels];
            d[0] = (p >> 16) & 0xFF;
            d[1] = (p >> 8) & 0xFF;
            d[2] = p & 0xFF;
            if (alpha) d[3] = (*alpha)[static_cast<size_t>(y) * in.width() + x];
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool ReadPng(const std::string& path, Surface& out, std::vector<uint8_t>* alpha, std::string* error) {
    return Read(path, std::nullopt, nullptr, out, alpha, error);
}

bool ReadPng(const std::string& path, PngSize required, PngSize& header, Surface& out, std::vector<uint8_t>* alpha,
             std::string* error) {
    return Read(path, required, &header, out, alpha, error);
}

bool ReadPng(const std::string& path, PngSize required, PngSize& header, RunPicture& out, std::string* error) {
    header = {};
    out = RunPicture();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Fail(error, path, std::strerror(errno));
    std::vector<uint8_t> indices;
    std::vector<Pixel> pixels;
    std::optional<RunPicture::Rows> rows;
    std::string why;
    const RowsRead read = ReadPaletteRows(file, required, &header, &indices, &pixels, &rows, &why);
    std::fclose(file);
    switch (read) {
        case RowsRead::Done: out = rows->Take(); return true;
        case RowsRead::Failed: return Fail(error, path, why);
        case RowsRead::NotAPalette: break;
    }
    Surface whole;
    if (!ReadPng(path, required, header, whole, nullptr, error)) return false;
    out = RunPicture(whole);
    return true;
}

bool WritePng(const std::string& path, const Surface& in, const std::vector<uint8_t>* alpha, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(error, path, Because("cannot open for writing", errno));
    std::vector<uint8_t> row(static_cast<size_t>(in.width()) * (alpha ? 4 : 3));
    const std::vector<Pixel> palette = alpha ? std::vector<Pixel>() : Palette(in);
    std::vector<png_color> plte;
    for (const Pixel p : palette)
        plte.push_back({static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8), static_cast<png_byte>(p)});
    std::string why = "write failed";
    errno = 0;
    const bool written = WriteImage(file, in, alpha, palette, plte, row.data(), &why);
    const int writeErrno = errno;
    // A full disk often shows only here, when the last buffered bytes go out.
    const bool closed = std::fclose(file) == 0;
    if (!written) return Fail(error, path, Because(why.c_str(), writeErrno));
    if (!closed) return Fail(error, path, Because("write failed at close", errno));
    return true;
}

}  // namespace hv
