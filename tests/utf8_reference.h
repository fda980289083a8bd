#pragma once
// A reading of strict UTF-8 (RFC 3629) of the tests' own, decoded code point by code point, to
// hold the program's text code against: no overlong forms, no surrogates, nothing above
// U+10FFFF.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace hv::test {

// The byte length of each character, or nothing when the bytes are not UTF-8.
inline std::optional<std::vector<std::size_t>> Utf8Characters(std::string_view s) {
    std::vector<std::size_t> lengths;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        if (b < 0x80) {
            n = 1;
        } else if ((b & 0xE0) == 0xC0) {
            n = 2;
        } else if ((b & 0xF0) == 0xE0) {
            n = 3;
        } else if ((b & 0xF8) == 0xF0) {
            n = 4;
        } else {
            return std::nullopt;  // a continuation byte, or the lead of five bytes or more
        }
        if (i + n > s.size()) return std::nullopt;
        uint32_t cp = n == 1 ? b : b & (0x7Fu >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        lengths.push_back(n);
        i += n;
    }
    return lengths;
}

inline bool IsUtf8(std::string_view s) { return Utf8Characters(s).has_value(); }

}  // namespace hv::test
