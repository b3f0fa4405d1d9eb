#include "input/hook_health.h"

#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

// The left, right and middle buttons are the mouse hook's; the side buttons reach neither hook; the rest are
// the keyboard hook's.
std::bitset<256> KeyMask() {
  std::bitset<256> keys;
  keys.set();
  for (const std::uint16_t button :
       {vk::kLeftButton, vk::kRightButton, vk::kMiddleButton, vk::kXButton1, vk::kXButton2}) {
    keys[button] = false;
  }
  return keys;
}
std::bitset<256> ButtonMask() {
  return std::bitset<256>().set(vk::kLeftButton).set(vk::kRightButton).set(vk::kMiddleButton);
}

}  // namespace

void HookHealth::Restart() {
  lastSeen_ = Read();
  keyboardSawEvent_ = false;
  mouseSawEvent_ = false;
  keyboardSilent_ = false;
  mouseSilent_ = false;
}

HookHealth::SystemInput HookHealth::Read() const {
  SystemInput input;
  for (std::uint16_t vk = 0; vk < input.down.size(); ++vk) input.down[vk] = input_.IsKeyDownNow(vk);
  input.cursor = input_.CursorPosition();
  return input;
}

HookHealth::Gone HookHealth::Check(bool keyboardHooked, bool mouseHooked, HookPatience patience) {
  static const std::bitset<256> keyMask = KeyMask();
  static const std::bitset<256> buttonMask = ButtonMask();
  const SystemInput now = Read();
  const std::bitset<256> changed = now.down ^ lastSeen_.down;
  Gone gone;
  gone.keyboard =
      IsGone(keyboardHooked, keyboardSawEvent_, (changed & keyMask).any(), patience, keyboardSilent_);
  gone.mouse = IsGone(mouseHooked, mouseSawEvent_,
                      (changed & buttonMask).any() || now.cursor != lastSeen_.cursor, patience, mouseSilent_);
  lastSeen_ = now;
  keyboardSawEvent_ = false;
  mouseSawEvent_ = false;
  return gone;
}

bool HookHealth::IsGone(bool hooked, bool sawEvent, bool changed, HookPatience patience,
                        bool& silentSinceChange) {
  if (!hooked || sawEvent) {
    silentSinceChange = false;
    return false;
  }
  if (patience == HookPatience::kFirstSilentCheck) return changed;
  if (silentSinceChange) {
    silentSinceChange = false;
    return true;
  }
  silentSinceChange = changed;
  return false;
}

}  // namespace tapwright
