#include "input/user_key_state.h"

#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

bool IsButtonKey(std::uint16_t vk) {
  return vk == vk::kLeftButton || vk == vk::kRightButton || vk == vk::kMiddleButton;
}

// The side-neutral key and its left and right twins.
struct SidedKey {
  std::uint16_t neutral;
  std::uint16_t left;
  std::uint16_t right;
};
constexpr SidedKey kSidedKeys[] = {{vk::kShift, vk::kLeftShift, vk::kRightShift},
                                   {vk::kControl, vk::kLeftControl, vk::kRightControl},
                                   {vk::kAlt, vk::kLeftAlt, vk::kRightAlt}};

const SidedKey* SidedKeyOf(std::uint16_t vk) {
  for (const SidedKey& key : kSidedKeys) {
    if (vk == key.neutral || vk == key.left || vk == key.right) return &key;
  }
  return nullptr;
}

}  // namespace

void UserKeyState::ConnectKeyboard() {
  Seed(false);
  keyboardFed_ = true;
}

void UserKeyState::ConnectMouse() {
  Seed(true);
  mouseFed_ = true;
}

bool UserKeyState::Fed(std::uint16_t vk) const { return IsButtonKey(vk) ? mouseFed_ : keyboardFed_; }

void UserKeyState::Seed(bool buttons) {
  for (std::uint16_t vk = 0; vk < 256; ++vk) {
    if (IsButtonKey(vk) == buttons) down_[vk] = input_.IsKeyDownNow(vk);
  }
}

bool UserKeyState::OnKey(const KeyHookEvent& event) {
  const auto vk = vk::KeyCodeOf(event.vk);
  if (!keyboardFed_ || IsButtonKey(vk)) return false;
  if (event.keyUp) {
    Release(vk);
    return false;
  }
  const bool repeat = down_[vk];
  if (!repeat) Press(vk);
  return repeat;
}

void UserKeyState::OnMouse(const MouseHookEvent& event) {
  if (!mouseFed_) return;
  switch (event.action) {
    case MouseHookAction::kLeftDown: Press(1); break;
    case MouseHookAction::kLeftUp: Release(1); break;
    case MouseHookAction::kRightDown: Press(2); break;
    case MouseHookAction::kRightUp: Release(2); break;
    case MouseHookAction::kMiddleDown: Press(4); break;
    case MouseHookAction::kMiddleUp: Release(4); break;
    case MouseHookAction::kMove:
    case MouseHookAction::kWheel: break;
  }
}

void UserKeyState::Press(std::uint16_t vk) {
  down_[vk] = true;
  ++presses_[vk];
}

void UserKeyState::Release(std::uint16_t vk) {
  down_[vk] = false;
  // The system seeds a side-neutral key down with either side, and may report a release by either code:
  // a release ends what was seen of both.
  if (const SidedKey* sided = SidedKeyOf(vk)) {
    if (vk == sided->neutral) {
      down_[sided->left] = false;
      down_[sided->right] = false;
    } else {
      down_[sided->neutral] = false;
    }
  }
}

bool UserKeyState::IsDown(std::uint16_t vk) const {
  if (vk > vk::kHighest) return false;
  if (!Fed(vk)) return input_.IsKeyDownNow(vk);
  if (down_[vk]) return true;
  const SidedKey* sided = SidedKeyOf(vk);
  return sided != nullptr && vk == sided->neutral && (down_[sided->left] || down_[sided->right]);
}

std::uint32_t UserKeyState::Presses(std::uint16_t vk) const {
  if (vk > vk::kHighest) return 0;
  const SidedKey* sided = SidedKeyOf(vk);
  if (sided == nullptr || vk != sided->neutral) return presses_[vk];
  return presses_[sided->neutral] + presses_[sided->left] + presses_[sided->right];
}

}  // namespace tapwright
