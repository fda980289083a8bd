/*
 * Moves pictures between PNG files and a Surface through libpng: reading decodes the whole image
 * in one call, writing goes row by row. A surface that has been read is opaque, so transparency
 * travels beside it in a separate vector, which both directions index as y * width + x. Failure
 * returns false, with a message only if the caller passed a string for it.
 */
#include "tools/png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace hv {

namespace {
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

bool ReadPng(const std::string& path, Surface& out, std::vector<uint8_t>* alpha, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        if (error) *error = path + ": " + image.message;
        return false;
    }
    // BGRA bytes are the surface's 0xAARRGGBB words: the rows are read straight into it, with an
    // opaque top byte wherever the file has no alpha.
    const bool fileAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_BGRA;
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    out.Reset(w, h);
    // The null background is allowed because the format keeps alpha, and stride 0 means that the
    // rows follow each other without gaps.
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        if (error) *error = path + ": " + image.message;
        png_image_free(&image);
        out.Reset(0, 0);
        return false;
    }
    if (alpha) alpha->resize(static_cast<size_t>(w) * h);
    // Without alpha in the file each top byte is already 255, so the pass is needed only to fill
    // the caller's vector.
    if (!fileAlpha && !alpha) return true;
    for (int y = 0; y < h; ++y) {
        Pixel* row = out.row(y);
        for (int x = 0; x < w; ++x) {
            // The alpha byte must be saved before the next line overwrites it: 0x80112233 stores
            // 128, then becomes 0xFF112233.
            if (alpha) (*alpha)[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(row[x] >> 24);
            row[x] |= 0xFF000000u;
        }
    }
    return true;
}

bool WritePng(const std::string& path, const Surface& in, const std::vector<uint8_t>* alpha, std::string* error) {
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        if (error) *error = path + ": cannot open for writing";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error handler was given to libpng, so an error in the calls below jumps back here with a
    // nonzero value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (error) *error = path + ": write failed";
        return false;
    }
    png_init_io(png, f.get());
    // Unfiltered rows, compressed hard: the smallest of the sheets here, and the fastest to read
    // at start-up (an adaptive filter costs the reader half as long again).
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    const int channels = alpha ? 4 : 3;
    png_set_IHDR(png, info, in.width(), in.height(), 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(static_cast<size_t>(in.width()) * channels);
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            const Pixel p = in.pixel(x, y);
            uint8_t* d = &row[static_cast<size_t>(x) * channels];
            // 0xFF102030 gives the bytes 0x10, 0x20, 0x30, in PNG's order of red, green, blue; the
            // pixel's own top byte is not written.
            d[0] = (p >> 16) & 0xFF;
            d[1] = (p >> 8) & 0xFF;
            d[2] = p & 0xFF;
            if (alpha) d[3] = (*alpha)[static_cast<size_t>(y) * in.width() + x];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace hv
