#pragma once
#include <string>
#include <string_view>

#include "platform/clipboard.h"

namespace tapwright::testing {

// The clipboard as one text. It models another program holding the clipboard open (busy); it does not
// model formats other than text, or owners.
class FakeClipboard final : public Clipboard {
 public:
  std::string GetClipboardText() override {
    if (busy) return {};
    return text.substr(0, text.find('\0'));
  }
  bool SetClipboardText(std::string_view newText) override {
    ++writes;
    if (busy) return false;
    text = newText;
    return true;
  }

  std::string text;
  bool busy = false;
  int writes = 0;
};

}  // namespace tapwright::testing
