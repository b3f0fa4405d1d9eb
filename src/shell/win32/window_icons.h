#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <optional>

#include "platform/win32/ui/unique_handle.h"

namespace tapwright {

// Pictures of the main window's image list `il`, numbered from 1 as the window icon is chosen.
inline constexpr int kPictureIdle = 1;
inline constexpr int kPictureRecording = 2;
inline constexpr int kPictureKeyRapidFire = 3;
inline constexpr int kPictureMouseRapidFire = 4;
inline constexpr int kPicturePlaying = 5;
inline constexpr int kPictureCount = 5;

struct IconSizes {
  int small = 0;  // caption, taskbar button, notification area, image list
  int big = 0;    // Alt+Tab
};

// The small and big icon sizes of the system at this DPI.
IconSizes IconSizesForDpi(UINT dpi);

// The five window icons of one module at one DPI, small and big, and the image list `il` of the small ones
// (index = picture - 1). Owns every handle.
class WindowIcons {
 public:
  // Nothing when the module lacks one of the pictures.
  static std::optional<WindowIcons> Load(HINSTANCE module, UINT dpi);

  // For WM_DPICHANGED. On success the earlier handles are destroyed: give the window (WM_SETICON) and the
  // notification area the new ones at once. On failure everything stays as it was.
  bool Reload(UINT dpi);

  // nullptr for a picture outside 1..kPictureCount.
  HICON Small(int picture) const;
  HICON Big(int picture) const;
  HIMAGELIST ImageList() const { return imageList_.get(); }
  IconSizes Sizes() const { return sizes_; }

 private:
  WindowIcons(HINSTANCE module, IconSizes sizes) : module_(module), sizes_(sizes) {}
  bool LoadAll();

  HINSTANCE module_ = nullptr;
  IconSizes sizes_;
  std::array<UniqueIcon, kPictureCount> small_;
  std::array<UniqueIcon, kPictureCount> big_;
  UniqueImageList imageList_;
};

}  // namespace tapwright
