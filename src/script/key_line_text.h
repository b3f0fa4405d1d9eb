#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/window_system.h"

namespace tapwright {

// The keys and buttons that give a Down line when pressed and an Up line when released, by their place in
// the recorder's held marks.
enum class HeldKey : int {
  kLeftButton = 0,
  kRightButton = 1,
  kMiddleButton = 2,
  kLeftCtrl = 3,
  kRightCtrl = 4,
  kLeftShift = 5,
  kRightShift = 6,
  kLeftAlt = 7,
  kRightAlt = 8,
};
inline constexpr int kHeldKeyCount = 9;

// The held key of a virtual key; nothing for a key that gives a single line (or none).
std::optional<HeldKey> HeldKeyOf(std::uint16_t vk);
std::uint16_t VirtualKeyOf(HeldKey key);
bool IsMouseButton(HeldKey key);

// Where a button line puts the button: a screen point, or a point in the client area of the window in
// front, which the line's name tells apart ("LMouse" or "LMouCl").
struct LinePoint {
  ScreenPoint point;
  bool client = false;
};

// The line the poll writes for a key or button found down: "A", "F5", "Numpad0", "←", "LShift Down",
// "LMouse Down (320,-5)"; "" for a key that gives no line. at is used by the buttons only.
std::string KeyLineText(std::uint16_t vk, const LinePoint& at = {});
// The Down or Up line of a held key or button ("LCtrl Up", "RMouCl Up (12,40)"); at as above.
std::string HeldKeyLine(HeldKey key, bool down, const LinePoint& at = {});

}  // namespace tapwright
