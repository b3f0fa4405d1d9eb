#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Text inside the program is UTF-8; these are the few helpers that count and change it by character.
namespace tapwright {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Reads one character at `pos` and moves `pos` past it; an invalid sequence reads as U+FFFD of one byte.
char32_t NextCharacter(std::string_view text, std::size_t& pos);
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t ch);
std::string EncodeUtf8(std::u32string_view text);

std::size_t CountCharacters(std::string_view text);
// Removes half-width spaces only, as scripts have always been trimmed.
std::string_view TrimSpaces(std::string_view text);
std::string_view TrimLeadingSpaces(std::string_view text);
// Lower-cases ASCII, full-width Latin, Latin-1, Greek and Cyrillic capitals; other characters stay.
// Every character keeps its UTF-8 length, so a line and its lower-case form line up byte for byte.
std::string ToLowerText(std::string_view text);
void AppendLowerText(std::string& out, std::string_view text);
char32_t ToLowerCharacter(char32_t ch);
void ReplaceTabsWithSpaces(std::string& text);

}  // namespace tapwright
