#pragma once
#include <windows.h>

#include <functional>
#include <string_view>

#include "platform/win32/ui/control.h"

namespace tapwright {

struct ButtonArgs {
  // UTF-8.
  std::string_view caption;
  // UTF-8; none when empty or when there is no tooltips window.
  std::string_view tooltip;
  // The control id the parent's WM_COMMAND carries.
  int id = 0;
  HWND tooltips = nullptr;
};

// A push button, made at no size: the parent places it. Its clicks reach onClick through the parent's
// ReflectCommand; a right click on it (pressed and released over it) goes to onRightClick, when set, instead
// of to the button. While it has the focus it is drawn as the default button.
class Button : public Control {
 public:
  // False when it was made before or could not be made.
  bool Create(HWND parent, const ButtonArgs& args);

  std::function<void()> onClick;
  std::function<void()> onRightClick;

 private:
  bool OnCommand(int code) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool OnRightButton(UINT message, LPARAM lParam);

  // The right button went down over the button, which holds the mouse until it comes up.
  bool rightPressed_ = false;
};

}  // namespace tapwright
