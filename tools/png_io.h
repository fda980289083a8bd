#pragma once
// Lossless PNG reading and writing of core surfaces, for the program's sheets, the sheet
// generator, the tests and the benchmarks.

#include "gfx/core/surface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hv {

// Reads an 8-bit RGB or RGBA PNG. alpha, when given, receives one byte per pixel
// (255 where the file has no alpha channel). Returns false with a message on failure.
bool ReadPng(const std::string& path, Surface& out, std::vector<uint8_t>* alpha, std::string* error);

// Writes RGB, or RGBA when alpha is given (one byte per pixel).
bool WritePng(const std::string& path, const Surface& in, const std::vector<uint8_t>* alpha, std::string* error);

}  // namespace hv
