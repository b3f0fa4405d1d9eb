#pragma once
#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/pixel_image.h"
#include "platform/win32/ui/bound_window.h"

namespace tapwright::testing {

// A picture of arbitrary colours that nothing else on the test's screen shows.
PixelImage NoisePicture(std::int32_t width, std::int32_t height, std::uint32_t seed);

// A borderless topmost window on a thread of its own that shows a picture, pixel for pixel, as its client
// area, hidden until asked, and counts the left-button presses it gets with where they were. On a thread of
// its own it paints and takes clicks while the test's thread plays a script.
class PictureWindow {
 public:
  static constexpr wchar_t kClassName[] = L"TapwrightPictureWindow";

  // Starts the thread and waits a bounded time for the hidden window; check ready() before use.
  PictureWindow(const PixelImage& picture, POINT topLeft);
  ~PictureWindow();
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  bool ready() const;
  HWND window() const { return window_; }
  // Shows the window delayMs from now, without activating it.
  void ShowAfter(UINT delayMs);
  // Hides it at once and waits until the hiding has been done.
  void Hide();
  // When the window last became visible and painted, on the high-resolution clock in ms (bench_clock.h).
  std::optional<double> ShownAt() const;
  // Client points of the left-button presses so far.
  std::vector<POINT> Presses() const;

 private:
  void Run();
  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  PixelImage picture_;
  POINT topLeft_;
  HWND window_ = nullptr;
  mutable std::mutex mutex_;
  std::condition_variable started_;
  bool startDone_ = false;
  std::optional<double> shownAt_;
  std::vector<POINT> presses_;
  std::thread thread_;
};

}  // namespace tapwright::testing
