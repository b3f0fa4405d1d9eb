#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/unique_handle.h"
#include "shell/main_layout.h"
#include "shell/number_box_value.h"

namespace tapwright {

inline constexpr int kRepeatCountBox = 0;
inline constexpr int kIntervalBox = 1;
inline constexpr int kSpeedBox = 2;

// The panel with the number boxes "ﾙｰﾌﾟ" (the repeat count), "間隔" (the rapid-fire interval) and "速度"
// (the playback speed in percent), their labels and spin boxes. A focused box turns light cyan and its label
// blue; no more digits can be typed than the box's highest value has, and a value outside its range is
// brought into it when the box loses the focus.
class NumberBoxes {
 public:
  NumberBoxes() = default;
  NumberBoxes(const NumberBoxes&) = delete;
  NumberBoxes& operator=(const NumberBoxes&) = delete;

  bool Create(HWND parent, HINSTANCE instance, HWND tooltips);
  HWND Frame() const { return frame_; }
  HWND Box(int index) const { return boxes_[index]; }
  std::string Text(int index) const;
  void SetText(int index, std::string_view text);
  void SetLocked(int index, bool locked);
  void SetFont(HFONT font);
  // Places the labels and boxes inside the panel for this display scale.
  void Arrange(std::uint32_t dpi);

  // CreateUpDown for every box: for "ﾙｰﾌﾟ" and "間隔" 1 to 9999, starting at 1 and 100; for "速度" its
  // range, starting at what the box shows.
  void CreateSpinBoxes(HINSTANCE instance);
  void DestroySpinBoxes();
  // Only digits can be typed.
  void AllowDigitsOnly();

  // A right click on the panel or a label.
  std::function<void()> onRightClick;

 private:
  template <typename Owner>
  friend LRESULT CALLBACK BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
  template <typename Owner>
  friend LRESULT CALLBACK BoundSubclassProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR) noexcept;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The labels' messages.
  LRESULT HandleSubclassMessage(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id);
  int IndexOf(HWND control) const;
  void BringIntoRange(int index);

  HWND frame_ = nullptr;
  std::array<HWND, kNumberBoxCount> boxes_{};
  std::array<HWND, kNumberBoxCount> labels_{};
  std::array<UniqueWindow, kNumberBoxCount> spin_;
  int focused_ = -1;
  GdiObject<HBRUSH> cyan_;
  GdiObject<HBRUSH> white_;
};

// The up-down control that sits at the right edge of buddy and keeps buddy's text equal to its value.
HWND CreateUpDown(HWND parent, HWND buddy, int upper, int lower, int position, HINSTANCE instance);

}  // namespace tapwright
