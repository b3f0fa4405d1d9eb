#pragma once
#include "platform/clipboard.h"

namespace tapwright {

// The clipboard's Unicode text; the system makes it from ANSI text placed there by older programs.
class Win32Clipboard final : public Clipboard {
 public:
  std::string GetClipboardText() override;
  bool SetClipboardText(std::string_view text) override;
};

}  // namespace tapwright
