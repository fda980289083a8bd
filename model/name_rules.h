#pragma once
// The rules of a holder's name as record entry's box holds it: at most seven characters,
// counted as the player sees them (an emoji is one), and none of those a name never holds.

#include <cstddef>
#include <string>

namespace hv {

inline constexpr std::size_t kNameCharacters = 7;

// Holds the text after an edit, with the caret `caret` characters in, to at most `limit`
// characters: the characters kept out of names go (the caret moves back with any before it),
// and what the edit put in beyond the limit is cut from the end of it, just before the caret,
// so that a key typed into a full box does nothing and a long paste is cut to fit.
void KeepToNameRules(std::u32string& text, std::size_t& caret, std::size_t limit = kNameCharacters);

}  // namespace hv
