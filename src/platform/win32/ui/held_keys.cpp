#include "platform/win32/ui/held_keys.h"

#include "platform/shift_state.h"

namespace tapwright {

bool IsKeyHeld(int virtualKey) { return GetKeyState(virtualKey) < 0; }

std::int32_t HeldShiftState() {
  return (IsKeyHeld(VK_SHIFT) ? kShiftStateShift : 0) | (IsKeyHeld(VK_CONTROL) ? kShiftStateCtrl : 0) |
         (IsKeyHeld(VK_MENU) ? kShiftStateAlt : 0);
}

}  // namespace tapwright
