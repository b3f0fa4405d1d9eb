#pragma once
#include "platform/text_codec.h"

namespace tapwright::testing {

// The host build's code page 932 converter (glibc's CP932, Windows' own table).
class IconvTextCodec final : public TextCodec {
 public:
  std::string DecodeCp932(std::string_view bytes) override;
  std::optional<std::string> EncodeCp932(std::string_view text) override;
  // The lower-case text, in code point order: the locale's order for the letters, digits and signs of names.
  std::string CaseInsensitiveSortKey(std::string_view text) override;
};

}  // namespace tapwright::testing
