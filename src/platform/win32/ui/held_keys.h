#pragma once
#include <windows.h>

#include <cstdint>

namespace tapwright {

// Whether the key was held when the message being handled was sent: the thread's key state, not the
// keyboard's now.
bool IsKeyHeld(int virtualKey);

// Shift, Ctrl and Alt held for the message being handled, as kShiftState* bits.
std::int32_t HeldShiftState();

}  // namespace tapwright
