#include "shell/win32/window_icons.h"

#include <utility>

#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/resource_ids.h"

namespace tapwright {
namespace {

// The order has to follow the kPicture constants, as entry i belongs to picture i + 1.
constexpr std::array<int, kPictureCount> kResourceIds = {IDI_IDLE, IDI_RECORDING, IDI_KEY_RAPID_FIRE,
                                                         IDI_MOUSE_RAPID_FIRE, IDI_PLAYING};

// The system's metrics are those of the system DPI; other monitors scale them. This works on every version,
// unlike GetSystemMetricsForDpi (Windows 10 1607 and later).
int SystemDpi() {
  const WindowDc screen;
  const int dpi = screen ? ::GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

// The exact size from the icon's own images, so nothing is stretched at 100 to 200 %.
HICON LoadIconOfSize(HINSTANCE module, int id, int size) {
  return static_cast<HICON>(
      ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

IconSizes IconSizesForDpi(UINT dpi) {
  const int systemDpi = SystemDpi();
  const int scaledDpi = static_cast<int>(dpi);
  // With a system DPI of 96 and small icons of 16 pixels, 144 DPI gives 16 * 144 / 96 = 24.
  return {::MulDiv(::GetSystemMetrics(SM_CXSMICON), scaledDpi, systemDpi),
          ::MulDiv(::GetSystemMetrics(SM_CXICON), scaledDpi, systemDpi)};
}

std::optional<WindowIcons> WindowIcons::Load(HINSTANCE module, UINT dpi) {
  WindowIcons icons(module, IconSizesForDpi(dpi));
  if (!icons.LoadAll()) return std::nullopt;
  return icons;
}

bool WindowIcons::LoadAll() {
  for (int i = 0; i < kPictureCount; ++i) {
    small_[i].Reset(LoadIconOfSize(module_, kResourceIds[i], sizes_.small));
    big_[i].Reset(LoadIconOfSize(module_, kResourceIds[i], sizes_.big));
    if (!small_[i] || !big_[i]) return false;
  }
  imageList_.Reset(::ImageList_Create(sizes_.small, sizes_.small, ILC_COLOR32 | ILC_MASK, kPictureCount, 0));
  if (!imageList_) return false;
  for (const UniqueIcon& icon : small_) {
    if (::ImageList_AddIcon(imageList_.get(), icon.get()) < 0) return false;
  }
  return true;
}

bool WindowIcons::Reload(UINT dpi) {
  std::optional<WindowIcons> fresh = Load(module_, dpi);
  if (!fresh) return false;
  *this = std::move(*fresh);
  return true;
}

HICON WindowIcons::Small(int picture) const {
  return picture >= 1 && picture <= kPictureCount ? small_[picture - 1].get() : nullptr;
}

HICON WindowIcons::Big(int picture) const {
  return picture >= 1 && picture <= kPictureCount ? big_[picture - 1].get() : nullptr;
}

}  // namespace tapwright
