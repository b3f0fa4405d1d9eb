#pragma once
#include <string>
#include <string_view>

namespace tapwright {

// The system clipboard's text. Texts are UTF-8.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The whole text up to its first NUL; empty when the clipboard cannot be opened or holds no text.
  virtual std::string GetClipboardText() = 0;
  // Replaces the clipboard's content with text; false when the clipboard cannot be opened or refuses it.
  virtual bool SetClipboardText(std::string_view text) = 0;
};

}  // namespace tapwright
