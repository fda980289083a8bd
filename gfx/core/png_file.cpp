#include "gfx/core/png_file.h"

#include <png.h>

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

// libpng's own message of a failure, kept for our line instead of printed on stderr.
void KeepError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// libpng reports a failure by a long jump back into this function: nothing in it has a
// destructor, so the jump skips none. The row buffer and the message are the caller's.
bool WriteImage(FILE* file, const Surface& in, const std::vector<uint8_t>* alpha, uint8_t* row, std::string* why) {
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
    const int channels = alpha ? 4 : 3;
    png_set_IHDR(png, info, in.width(), in.height(), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            const Pixel p = in.pixel(x, y);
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

bool WritePng(const std::string& path, const Surface& in, const std::vector<uint8_t>* alpha, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(error, path, Because("cannot open for writing", errno));
    std::vector<uint8_t> row(static_cast<size_t>(in.width()) * (alpha ? 4 : 3));
    std::string why = "write failed";
    errno = 0;
    const bool written = WriteImage(file, in, alpha, row.data(), &why);
    const int writeErrno = errno;
    // A full disk often shows only here, when the last buffered bytes go out.
    const bool closed = std::fclose(file) == 0;
    if (!written) return Fail(error, path, Because(why.c_str(), writeErrno));
    if (!closed) return Fail(error, path, Because("write failed at close", errno));
    return true;
}

}  // namespace hv
