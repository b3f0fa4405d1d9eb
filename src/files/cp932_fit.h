#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text_codec.h"

namespace tapwright {

// The first character of a text that code page 932 cannot hold, and where it stands.
struct Cp932Misfit {
  std::string character;
  // Lines end at LF and count from 1; the column counts characters from 1.
  std::int32_t line = 0;
  std::int32_t column = 0;
  friend bool operator==(const Cp932Misfit&, const Cp932Misfit&) = default;
};

// The text in code page 932, or nothing when a character would not read back as itself. A converter may store
// a character it has no form for as a look-alike (the host's makes WAVE DASH the bytes of FULLWIDTH TILDE);
// that loses text as surely as a "?" does.
std::optional<std::string> EncodeCp932Exactly(TextCodec& codec, std::string_view text);

// Nothing when the whole text fits.
std::optional<Cp932Misfit> FirstCp932Misfit(TextCodec& codec, std::string_view text);

}  // namespace tapwright
