#pragma once
#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace tapwright {

// Owns one handle and closes it once, when it goes or is replaced. Traits says what no handle is
// (Traits::Invalid()) and how one is closed (Traits::Close(handle)).
template <typename Traits>
class UniqueHandle {
 public:
  using Handle = decltype(Traits::Invalid());

  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::Invalid(); }

  // Closes what is held, after this already holds the new handle: whatever the close sends back (a window's
  // WM_DESTROY, say) finds the new one here, never the handle being closed.
  void Reset(Handle handle = Traits::Invalid()) noexcept {
    const Handle old = std::exchange(handle_, handle);
    if (old != Traits::Invalid()) Traits::Close(old);
  }
  // Lets go of the handle without closing it, for a handle that went by itself or has a new owner.
  Handle Release() noexcept { return std::exchange(handle_, Traits::Invalid()); }

 private:
  Handle handle_ = Traits::Invalid();
};

struct WindowTraits {
  static HWND Invalid() { return nullptr; }
  static void Close(HWND window) { DestroyWindow(window); }
};

struct MenuTraits {
  static HMENU Invalid() { return nullptr; }
  static void Close(HMENU menu) { DestroyMenu(menu); }
};

struct ImageListTraits {
  static HIMAGELIST Invalid() { return nullptr; }
  static void Close(HIMAGELIST list) { ImageList_Destroy(list); }
};

struct IconTraits {
  static HICON Invalid() { return nullptr; }
  static void Close(HICON icon) { DestroyIcon(icon); }
};

struct HookTraits {
  static HHOOK Invalid() { return nullptr; }
  static void Close(HHOOK hook) { UnhookWindowsHookEx(hook); }
};

struct AcceleratorTraits {
  static HACCEL Invalid() { return nullptr; }
  static void Close(HACCEL table) { DestroyAcceleratorTable(table); }
};

template <typename Handle>
struct GdiTraits {
  static Handle Invalid() { return nullptr; }
  static void Close(Handle object) { DeleteObject(object); }
};

// A window the program made and destroys itself: a top-level or owned window, or a child whose owner hears
// its destruction and lets go of it then (a child its parent destroyed must not be destroyed again).
using UniqueWindow = UniqueHandle<WindowTraits>;
// A menu in no menu bar and no other menu: one that is attached goes with what it is attached to.
using UniqueMenu = UniqueHandle<MenuTraits>;
using UniqueImageList = UniqueHandle<ImageListTraits>;
using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueHook = UniqueHandle<HookTraits>;
using UniqueAccelerators = UniqueHandle<AcceleratorTraits>;
// A font, pen, brush or bitmap; one selected into a device context must be selected out before it goes.
template <typename Handle>
using GdiObject = UniqueHandle<GdiTraits<Handle>>;

}  // namespace tapwright
