// Text helpers for the holders' names: UTF-8 checks and the Shift_JIS reading of names
// written by older copies of the program on a Japanese desktop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hv {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s);

// Converts Shift_JIS as Japanese desktops write it (code page 932) to UTF-8. Bytes that do not form a character
// become U+FFFD each, so the result is always valid UTF-8.
std::string ShiftJisToUtf8(std::string_view s);

// Whether a character is kept out of a name: the C0 and C1 controls and DEL, and the
// bidirectional embeddings, overrides and isolates, which would turn the text around the name.
bool IsKeptOutOfNames(char32_t c);
// The text without the characters kept out of names; bytes that are not UTF-8 stay as they are.
std::string WithoutKeptOutCharacters(std::string_view s);

// Cuts valid UTF-8 to at most `maxBytes` without splitting a character.
void CutUtf8(std::string& s, std::size_t maxBytes);

}  // namespace hv
