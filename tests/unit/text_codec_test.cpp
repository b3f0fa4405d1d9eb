#include <gtest/gtest.h>

#include "support/iconv_text_codec.h"

namespace tapwright {
namespace {

TEST(Cp932Codec, RoundTripsJapaneseAndTheWindowsExtensions) {
  testing::IconvTextCodec codec;
  // "日本語", the wave dash as Windows maps it (U+FF5E), a circled digit and half-width katakana.
  const std::string text = "日本語～①ｶﾀｶﾅ\\";
  const auto bytes = codec.EncodeCp932(text);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, "\x93\xfa\x96\x7b\x8c\xea\x81\x60\x87\x40\xb6\xc0\xb6\xc5\\");
  EXPECT_EQ(codec.DecodeCp932(*bytes), text);
}

TEST(Cp932Codec, ReportsTextItCannotHold) {
  testing::IconvTextCodec codec;
  EXPECT_FALSE(codec.EncodeCp932("emoji 😀"));
  EXPECT_FALSE(codec.EncodeCp932("한국어"));
}

TEST(Cp932Codec, UndecodableBytesBecomeReplacementsAndDecodingGoesOn) {
  testing::IconvTextCodec codec;
  EXPECT_EQ(codec.DecodeCp932("a\x81 z"),
            "a\xEF\xBF\xBD z");                              // lead byte followed by a byte that is no trail
  EXPECT_EQ(codec.DecodeCp932("ab\x93"), "ab\xEF\xBF\xBD");  // lead byte at the end
}

}  // namespace
}  // namespace tapwright
