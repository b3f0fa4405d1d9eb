/*
 * Checks UTF-8 decoding, encoding and counting, space trimming, lower-casing and tab replacement
 * against fixed strings, malformed bytes included.
 */
#include "text/utf8_text.h"

#include <gtest/gtest.h>

namespace tapwright {
namespace {

TEST(Utf8Text, DecodesAndEncodesEveryLength) {
  const std::string text = "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80";  // a é あ 😀
  EXPECT_EQ(DecodeUtf8(text), U"aéあ😀");
  EXPECT_EQ(EncodeUtf8(U"aéあ😀"), text);
  EXPECT_EQ(CountCharacters(text), 4u);
}

// A broken sequence gives one U+FFFD for each of its bytes, not one for the whole: the cut-off E3
// 81 gives two, the encoded surrogate ED A0 80 three.
TEST(Utf8Text, MalformedBytesCountAsOneReplacementEach) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"\xFF", U"\uFFFD"},
      {"\xC3", U"\uFFFD"},
      {"\xE3\x81", U"\uFFFD\uFFFD"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"a\x80z", U"a\uFFFDz"},
  };
  for (const auto& [bytes, expected] : cases) {
    EXPECT_EQ(DecodeUtf8(bytes), expected);
    EXPECT_EQ(CountCharacters(bytes), expected.size());
  }
}

TEST(Utf8Text, TrimRemovesHalfWidthSpacesOnly) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  EXPECT_EQ(TrimSpaces("    "), "");
  EXPECT_EQ(TrimSpaces("\u3000a\u3000"), "\u3000a\u3000");
  EXPECT_EQ(TrimLeadingSpaces("  a  "), "a  ");
}

TEST(Utf8Text, LowerCaseKeepsByteLengths) {
  // The FF literals are split because A and a are hex digits and would otherwise be read as part
  // of the escape.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"MousePos", "mousepos"},
      {"ＡＢＣ", "ａｂｃ"},
      {"ÀÉÞ×", "àéþ×"},
      {"ΑΩ", "αω"},
      {"АЯЁ", "аяё"},
      {"変換", "変換"},
      {"\xFF"
       "A",
       "\xFF"
       "a"},
  };
  for (const auto& [upper, lower] : cases) {
    const std::string result = ToLowerText(upper);
    EXPECT_EQ(result, lower);
    // Equal sizes mean that a byte offset found in the lowered text also fits the original.
    EXPECT_EQ(result.size(), upper.size());
  }
}

TEST(Utf8Text, TabsBecomeSpaces) {
  std::string text = "\tKEY\ta\t";
  ReplaceTabsWithSpaces(text);
  EXPECT_EQ(text, " KEY a ");
}

}  // namespace
}  // namespace tapwright
