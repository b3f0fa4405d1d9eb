#pragma once
#include "platform/text_codec.h"

namespace tapwright {

// Windows' own code page 932 tables, whatever the system code page is.
class Win32TextCodec final : public TextCodec {
 public:
  std::string DecodeCp932(std::string_view bytes) override;
  // Text that is not valid UTF-8 cannot be stored either.
  std::optional<std::string> EncodeCp932(std::string_view text) override;
  // The system's sort key, which orders as CompareStringEx with NORM_IGNORECASE does.
  std::string CaseInsensitiveSortKey(std::string_view text) override;
};

}  // namespace tapwright
