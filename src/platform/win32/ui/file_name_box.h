#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/ui/control.h"

namespace tapwright {

// A one-line box for a file path: Ctrl+A selects its whole text, and files dropped on it from the shell go
// to onDrop (their paths in UTF-8, in the order the shell gave them). Made at no size: the parent places it.
class FileNameBox : public Control {
 public:
  bool Create(HWND parent, int id, std::string_view tooltip, HWND tooltips);
  std::string Text() const;
  void SetText(std::string_view text);

  std::function<void(bool focused)> onFocusChange;
  std::function<void(const std::vector<std::string>& files)> onDrop;

 private:
  bool OnCommand(int code) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace tapwright
