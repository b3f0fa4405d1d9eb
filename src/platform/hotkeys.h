#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tapwright {

// RegisterHotKey modifier bits, as the settings store them (signed, as every setting is read).
inline constexpr std::int32_t kHotkeyAlt = 1;
inline constexpr std::int32_t kHotkeyControl = 2;
inline constexpr std::int32_t kHotkeyShift = 4;
inline constexpr std::int32_t kHotkeyWin = 8;
// The bits that name keys; a mask above it is none of them.
inline constexpr std::int32_t kHotkeyAllModifiers = kHotkeyAlt | kHotkeyControl | kHotkeyShift | kHotkeyWin;

// The reasons both backends give for the two failures a user can do something about.
inline constexpr std::string_view kHotkeyTakenReason =
    "このキーの組み合わせは、ほかのプログラムが使っています";
inline constexpr std::string_view kHotkeyNoKeyReason = "キーが設定されていません";

// How a registration ended; reason says why one failed, fit to show the user.
struct HotkeyOutcome {
  bool registered = false;
  std::string reason;
};

// System-wide hotkeys of the program's user-interface thread. Each id holds at most one key combination;
// the object owns its registrations and gives them all up when it goes.
class Hotkeys {
 public:
  virtual ~Hotkeys() = default;
  // Receives the id of every registered hotkey pressed, on the user-interface thread.
  virtual void SetHandler(std::function<void(int id)> handler) = 0;
  // Registers id for the key (a virtual-key code) with the modifiers; an id registered before is given up
  // first. Key 0 registers nothing and says so. A combination held already, by another program or under
  // another id, fails with kHotkeyTakenReason.
  virtual HotkeyOutcome Register(int id, std::uint32_t modifiers, std::uint32_t key) = 0;
  // Nothing happens for an id that is not registered.
  virtual void Unregister(int id) = 0;
};

}  // namespace tapwright
