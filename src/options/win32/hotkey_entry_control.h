#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "options/hotkey_capture.h"
#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/control.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/unique_handle.h"

namespace tapwright {

struct HotkeyEntryArgs {
  HotkeyEntryMode mode = HotkeyEntryMode::kHotkey;
  // 0 left, 1 right, 2 centre; 3 or more is left.
  std::int32_t alignment = 0;
  // UTF-8; none when empty or when there is no tooltips window.
  std::string_view tooltip;
  // The control id of the container.
  int id = 0;
  // The dialog's tooltips window; may be null.
  HWND tooltips = nullptr;
};

// The box in which a key combination is entered by pressing it: a container window holding one read-only
// edit box that always fills it. Every key-down in the box is captured and eaten, so Alt+key and F10 open no
// menu; typed characters never enter it. Plain Tab and Shift+Tab still move the focus in a dialog, as users
// expect; Tab with Ctrl or Alt is captured, and so are Enter, Esc and the arrows, which a dialog would
// otherwise take for itself.
class HotkeyEntryControl {
 public:
  HotkeyEntryControl();
  HotkeyEntryControl(const HotkeyEntryControl&) = delete;
  HotkeyEntryControl& operator=(const HotkeyEntryControl&) = delete;

  // Made at no size: the parent moves Window(). False when made before or when it could not be made.
  bool Create(HWND parent, const HotkeyEntryArgs& args);
  // The container; null before Create and after it is gone.
  HWND Window() const { return window_.get(); }
  // The one child, the edit box.
  HWND EditWindow() const { return edit_.Window(); }

  std::int32_t KeyCode() const { return entry_.KeyCode(); }
  std::int32_t Modifiers() const { return entry_.Modifiers(); }
  // UTF-8: what the box shows.
  std::string Text() const;
  // Each write shows the stored pair again, as if it had been pressed.
  void SetKeyCode(std::int32_t keyCode);
  void SetModifiers(std::int32_t modifiers);
  // Replaces the shown text only.
  void SetText(std::string_view text);
  // White until set.
  void SetBackColor(COLORREF color);
  COLORREF BackColor() const { return backColor_; }
  void SetFont(HFONT font);

  // The edit box gained (true) or lost the keyboard focus.
  std::function<void(bool focused)> onFocusChange;

 private:
  // The edit box: captures its key-downs and tells its focus changes.
  class KeyBox : public Control {
   public:
    explicit KeyBox(HotkeyEntryControl& owner) : owner_(owner) {}
    bool Create(HWND container, std::int32_t alignment);

   private:
    bool OnCommand(int code) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    LRESULT DialogCode(const MSG* message) const;

    HotkeyEntryControl& owner_;
  };

  template <typename Owner>
  friend LRESULT CALLBACK BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnKeyDown(std::int32_t keyCode);
  // Puts the capture's text into the edit box.
  void ShowText();

  KeyBox edit_;
  HotkeyEntry entry_;
  COLORREF backColor_ = RGB(255, 255, 255);
  GdiObject<HBRUSH> backBrush_;
  // Last, so that it goes first: the edit box goes with it, while its wrapper and brush are still there.
  UniqueWindow window_;
};

}  // namespace tapwright
