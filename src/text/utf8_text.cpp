/*
 * Decodes, encodes, trims and lower-cases UTF-8 text. The decoding loops rest on NextCharacter,
 * which moves forward by at least one byte even on malformed input, so they end on any bytes. The
 * trimming functions return views into the caller's text and copy nothing.
 */
#include "text/utf8_text.h"

#include <algorithm>

namespace tapwright {

char32_t NextCharacter(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The caller has to make sure that pos is below text.size(); it is not checked here.
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t ch = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    // minimum is the lowest code point that needs this length. The bytes C0 80 decode to 0, which
    // is below 0x80, and are refused as overlong.
    length = 2, ch = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, ch = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, ch = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kReplacementCharacter;
  }
  // A sequence cut off by the end of the text gives up its lead byte only; the bytes after it are
  // read on their own.
  if (pos + length > text.size()) {
    ++pos;
    return kReplacementCharacter;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacementCharacter;
    }
    // Each continuation byte adds six bits: E3 81 82 gives 0x3, then 0xC1, then 0x3042.
    ch = (ch << 6) | (next & 0x3F);
  }
  if (ch < minimum || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += length;
  return ch;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) out.push_back(NextCharacter(text, pos));
  return out;
}

void AppendUtf8(std::string& out, char32_t ch) {
  // Surrogates and values past the Unicode range have no UTF-8 form, so U+FFFD is written as EF BF
  // BD.
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = kReplacementCharacter;
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t ch : text) AppendUtf8(out, ch);
  return out;
}

std::size_t CountCharacters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) NextCharacter(text, pos);
  return count;
}

std::string_view TrimLeadingSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of spaces alone has no first other character and becomes an empty view.
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimSpaces(std::string_view text) {
  text = TrimLeadingSpaces(text);
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

char32_t ToLowerCharacter(char32_t ch) {
  if (ch >= U'A' && ch <= U'Z') return ch + 0x20;
  if (ch < 0x80) return ch;
  if (ch >= 0xFF21 && ch <= 0xFF3A) return ch + 0x20;               // full-width A-Z
  // 0xD7 is the multiplication sign; adding 0x20 would turn it into the division sign.
  if ((ch >= 0xC0 && ch <= 0xDE) && ch != 0xD7) return ch + 0x20;   // Latin-1
  // 0x3A2 is an unassigned gap among the Greek capitals.
  if (ch >= 0x391 && ch <= 0x3AB && ch != 0x3A2) return ch + 0x20;  // Greek
  if (ch >= 0x410 && ch <= 0x42F) return ch + 0x20;                 // Cyrillic
  // These lie 0x50 below their small letters: U+0401 becomes U+0451, both two bytes long.
  if (ch >= 0x400 && ch <= 0x40F) return ch + 0x50;                 // Cyrillic with marks
  return ch;
}

std::string ToLowerText(std::string_view text) {
  std::string out;
  AppendLowerText(out, text);
  return out;
}

void AppendLowerText(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // ASCII bytes skip the decoder; a byte below 0x80 is always a whole character in UTF-8.
    const unsigned char byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte));
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t ch = NextCharacter(text, pos);
    const char32_t lower = ToLowerCharacter(ch);
    if (lower == ch) {
      out.append(text.substr(start, pos - start));  // keeps malformed bytes as they were
    } else {
      AppendUtf8(out, lower);
    }
  }
}

void ReplaceTabsWithSpaces(std::string& text) { std::replace(text.begin(), text.end(), '\t', ' '); }

}  // namespace tapwright
