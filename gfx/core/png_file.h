#pragma once
// Lossless PNG reading and writing of core surfaces, for the program's sheets, the sheet
// generator, the tests and the benchmarks.

#include "gfx/core/run_picture.h"
#include "gfx/core/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hv {

struct PngSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PngSize&, const PngSize&) = default;
};

// Reading keeps all its state in the call (libpng's structures, zlib's stream, our message in the
// caller's string), so files may be read on several threads at once.

// Reads an 8-bit RGB, RGBA or palette PNG. alpha, when given, receives one byte per pixel
// (255 where the file has no alpha channel). Returns false with a message on failure.
bool ReadPng(const std::string& path, Surface& out, std::vector<uint8_t>* alpha, std::string* error);

// The same for a picture that must measure `required`: a file whose header gives another size is
// refused before any pixel is decoded, so a damaged header costs no memory. `header` receives
// the header's size whenever the header could be read, {0, 0} otherwise.
bool ReadPng(const std::string& path, PngSize required, PngSize& header, Surface& out, std::vector<uint8_t>* alpha,
             std::string* error);

// The same picture as runs. An 8-bit palette or RGB picture is read straight into them, row by
// row, so that its pixels are never all held; other kinds are read whole first.
bool ReadPng(const std::string& path, PngSize required, PngSize& header, RunPicture& out, std::string* error);

// How a PNG's rows are packed: compressed as hard as zlib can, for the smallest file, or stored
// uncompressed, for a picture the game reads at every start (a third less time to read).
enum class PngPacking { Smallest, FastestToRead };

// Writes a palette of 8 bits when the picture has at most 256 colours and no alpha: the same
// pixels, a third of the bytes to inflate when read. Otherwise RGB, or RGBA when alpha is given
// (one byte per pixel). A failed write or close is reported, and leaves whatever part of the
// file was written.
bool WritePng(const std::string& path, const Surface& in, const std::vector<uint8_t>* alpha, std::string* error,
              PngPacking packing = PngPacking::Smallest);

}  // namespace hv
