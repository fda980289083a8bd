#include "gfx/core/png_file.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {

namespace {

bool Fail(std::string* error, const std::string& path, const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
}

std::string Because(const char* what, int errorNumber) {
    return errorNumber ? std::string(what) + ": " + std::strerror(errorNumber) : std::string(what);
}

// Opens a picture only when it is a plain file: a pipe, a socket or a device would keep a read
// waiting for ever, or never end. Opened without waiting, which a plain file's reads ignore.
FILE* OpenPlainFile(const std::string& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a plain file";
        ::close(fd);
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return file;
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

// The simplified reader's part of ReadWhole, on a file that is open.
bool ReadWholeFile(FILE* file, const std::string& path, std::optional<PngSize> required, PngSize* header, Surface& out,
                   std::vector<uint8_t>* alpha, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_stdio(&image, file)) {
        out.Reset(0, 0);
        return Fail(error, path, image.message);
    }
    const PngSize size{static_cast<int>(image.width), static_cast<int>(image.height)};
    if (header) *header = size;
    if (required && size != *required) {
        png_image_free(&image);
        out.Reset(0, 0);
        return Fail(error, path, "is " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    return FinishRead(image, path, out, alpha, error);
}

bool ReadWhole(const std::string& path, std::optional<PngSize> required, PngSize* header, Surface& out,
               std::vector<uint8_t>* alpha, std::string* error) {
    if (header) *header = {};
    std::string why;
    FILE* file = OpenPlainFile(path, why);
    if (!file) {
        out.Reset(0, 0);
        return Fail(error, path, why);
    }
    const bool read = ReadWholeFile(file, path, required, header, out, alpha, error);
    std::fclose(file);
    return read;
}

// Where a read row by row puts the picture: straight into a surface's rows, or into runs.
struct RowTarget {
    Surface* surface = nullptr;
    std::optional<RunPicture::Rows>* runs = nullptr;
};

enum class RowsRead { Done, Failed, NotPlain };

// Reads an opened PNG row by row into `target` when it is one of the two kinds the sheets are
// made of, 8 bits a sample without interlacing: a palette, looked up here, or RGB, which libpng
// turns into the surface's words itself. Any other kind is left to libpng's simplified reader,
// which is slower. libpng reports a failure by a long jump back into this function, so nothing
// in it has a destructor; the buffers, the picture and the message are the caller's.
RowsRead ReadPlainRows(FILE* file, std::optional<PngSize> required, PngSize* header, std::vector<uint8_t>* indices,
                       std::vector<Pixel>* pixels, RowTarget target, std::string* why) {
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
    // Every chunk's CRC already guards the compressed rows; zlib's own checksum of the inflated
    // ones cost a sixth of the whole read.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const int w = static_cast<int>(png_get_image_width(png, info)),
              h = static_cast<int>(png_get_image_height(png, info));
    if (header) *header = {w, h};
    if (required && PngSize{w, h} != *required) {
        *why = "is " + std::to_string(w) + "x" + std::to_string(h);
        png_destroy_read_struct(&png, &info, nullptr);
        return RowsRead::Failed;
    }
    const int type = png_get_color_type(png, info);
    if ((type != PNG_COLOR_TYPE_PALETTE && type != PNG_COLOR_TYPE_RGB) || png_get_bit_depth(png, info) != 8 ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return RowsRead::NotPlain;
    }
    const bool indexed = type == PNG_COLOR_TYPE_PALETTE;
    Pixel palette[256];
    std::fill(std::begin(palette), std::end(palette), kBlackPixel);
    if (indexed) {
        png_colorp colours = nullptr;
        int count = 0;
        png_get_PLTE(png, info, &colours, &count);
        for (int i = 0; i < count && i < 256; ++i)
            palette[i] = 0xFF000000u | static_cast<Pixel>(colours[i].red) << 16 |
                         static_cast<Pixel>(colours[i].green) << 8 | colours[i].blue;
    } else {
        // RGB bytes become BGRA ones, the surface's 0xFFRRGGBB words.
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
    indices->resize(indexed ? static_cast<std::size_t>(w) : 0);
    pixels->resize(target.surface || indexed ? 0 : static_cast<std::size_t>(w));
    if (target.surface) target.surface->Reset(w, h);
    if (target.runs) target.runs->emplace(w, h);
    for (int y = 0; y < h; ++y) {
        if (indexed && !target.surface) {  // runs alone: found from the indices
            png_read_row(png, indices->data(), nullptr);
            (*target.runs)->Append(indices->data(), palette);
            continue;
        }
        Pixel* row = target.surface ? target.surface->row(y) : pixels->data();
        if (indexed) {
            png_read_row(png, indices->data(), nullptr);
            for (int x = 0; x < w; ++x) row[x] = palette[(*indices)[static_cast<std::size_t>(x)]];
        } else {
            png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        }
        if (target.runs) (*target.runs)->Append(row);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return RowsRead::Done;
}

// The row-by-row read of the file at `path`.
RowsRead ReadPlain(const std::string& path, std::optional<PngSize> required, PngSize* header, RowTarget target,
                   std::string* error) {
    std::string why;
    FILE* file = OpenPlainFile(path, why);
    if (!file) {
        if (target.surface) target.surface->Reset(0, 0);
        Fail(error, path, why);
        return RowsRead::Failed;
    }
    // The sheets are stored uncompressed: read in large blocks, not in the 4 kB of a stream's own.
    // Left unset: the stream fills it before anything reads it.
    constexpr std::size_t kBufferSize = 64 * 1024;
    const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    std::setvbuf(file, buffer.get(), _IOFBF, kBufferSize);
    std::vector<uint8_t> indices;
    std::vector<Pixel> pixels;
    const RowsRead read = ReadPlainRows(file, required, header, &indices, &pixels, target, &why);
    std::fclose(file);
    if (read == RowsRead::Failed) {
        if (target.surface) target.surface->Reset(0, 0);
        Fail(error, path, why);
    }
    return read;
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
                const std::vector<png_color>& plte, PngPacking packing, uint8_t* row, std::string* why) {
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
    // Unfiltered rows: for the sheets here the smallest and the fastest to read (an adaptive
    // filter costs the reader half as long again).
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, packing == PngPacking::Smallest ? 9 : 0);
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

// The fast read where it applies, libpng's simplified reader for the rest and for alpha.
bool Read(const std::string& path, std::optional<PngSize> required, PngSize* header, Surface& out,
          std::vector<uint8_t>* alpha, std::string* error) {
    if (header) *header = {};
    if (!alpha) {
        RowTarget target;
        target.surface = &out;
        switch (ReadPlain(path, required, header, target, error)) {
            case RowsRead::Done: return true;
            case RowsRead::Failed: return false;
            case RowsRead::NotPlain: break;
        }
    }
    return ReadWhole(path, required, header, out, alpha, error);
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
    std::optional<RunPicture::Rows> rows;
    RowTarget target;
    target.runs = &rows;
    switch (ReadPlain(path, required, &header, target, error)) {
        case RowsRead::Done: out = rows->Take(); return true;
        case RowsRead::Failed: return false;
        case RowsRead::NotPlain: break;
    }
    // Another kind, read whole by the simplified reader: the file need not be tried row by row again.
    Surface whole;
    if (!ReadWhole(path, required, &header, whole, nullptr, error)) return false;
    out = RunPicture(whole);
    return true;
}

bool WritePng(const std::string& path, const Surface& in, const std::vector<uint8_t>* alpha, std::string* error,
              PngPacking packing) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Fail(error, path, Because("cannot open for writing", errno));
    std::vector<uint8_t> row(static_cast<size_t>(in.width()) * (alpha ? 4 : 3));
    const std::vector<Pixel> palette = alpha ? std::vector<Pixel>() : Palette(in);
    std::vector<png_color> plte;
    for (const Pixel p : palette)
        plte.push_back({static_cast<png_byte>(p >> 16), static_cast<png_byte>(p >> 8), static_cast<png_byte>(p)});
    std::string why = "write failed";
    errno = 0;
    const bool written = WriteImage(file, in, alpha, palette, plte, packing, row.data(), &why);
    const int writeErrno = errno;
    // A full disk often shows only here, when the last buffered bytes go out.
    const bool closed = std::fclose(file) == 0;
    if (!written) return Fail(error, path, Because(why.c_str(), writeErrno));
    if (!closed) return Fail(error, path, Because("write failed at close", errno));
    return true;
}

}  // namespace hv
