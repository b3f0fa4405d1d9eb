/*
 * Turns key, mouse and character requests into input records, sends them in batches and keeps
 * track of what is still pressed. Queued events wait until SendKeyQueue or SendMouseQueue;
 * PressKeys, PressChord and TypeUnicodeCharacter add to the same key queue and send it at once, so
 * events queued before them go out first in that batch. Send passes the records the device took to
 * Remember, which updates the held keys and buttons. ReleaseHeldInput works from that state to let
 * everything go, and PressAgain restores a copy of it taken earlier.
 */
#include "player/input_module.h"

#include <algorithm>
#include <array>
#include <span>

#include "player/key_positions.h"

namespace tapwright {
namespace {

struct ButtonFlags {
  std::uint32_t down;
  std::uint32_t up;
};
// Remember, ReleaseHeldInput and PressAgain all walk this table, so a button without an entry here
// is sent but not tracked as held.
constexpr std::array kButtons{
    ButtonFlags{kMouseEventLeftDown, kMouseEventLeftUp},
    ButtonFlags{kMouseEventRightDown, kMouseEventRightUp},
    ButtonFlags{kMouseEventMiddleDown, kMouseEventMiddleUp},
};

// 64 bits wide because offset × 65536 passes the 32-bit range from offset 32768 on.
constexpr std::int64_t kAbsoluteSpan = 65536;

}  // namespace

// Rounds the division up, as rounding down could map back to the pixel before. For pixel 1 of
// 1920: (65536 + 1919) / 1920 gives 35, and 35 × 1920 / 65536 drops to 1, while 34 would drop to
// 0.
std::int32_t NormalizedCoordinate(std::int32_t pixel, std::int32_t origin, std::int32_t size) {
  if (size <= 0) return 0;
  const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t{pixel} - origin, 0, size - 1);
  // The system maps a coordinate back by size / 65536, dropping the fraction: the smallest coordinate of the
  // pixel, which stays below the next pixel's for any size up to 65536.
  return static_cast<std::int32_t>((offset * kAbsoluteSpan + size - 1) / size);
}

InputModule::InputModule(InputDevice& device) : device_(device) {}

// The device is held by reference and used here once more, so it must outlive the module.
InputModule::~InputModule() { ReleaseHeldInput(); }

InputRecord InputModule::KeyRecord(std::uint16_t vk, std::uint32_t flags, KeySide side) {
  // Only the scan code and extended flag tell the two sides apart; vk stays generic in the record,
  // and Remember later recovers the side from the position.
  const KeyPosition position =
      side == KeySide::kRightHand ? RightHandPositionOfKey(vk, device_) : PositionOfKey(vk, device_);
  InputRecord record;
  record.type = InputType::kKeyboard;
  record.vk = vk;
  record.scan = position.scan;
  record.flags = flags | (position.extended ? kKeyEventExtendedKey : 0);
  return record;
}

InputRecord InputModule::MouseRecord(std::int32_t dx, std::int32_t dy, std::uint32_t flags, bool absolute) {
  InputRecord record;
  record.type = InputType::kMouse;
  record.dx = dx;
  record.dy = dy;
  record.flags = flags | kMouseEventMove | (absolute ? kMouseEventAbsolute : 0);
  return record;
}

void InputModule::QueueKeyEvent(std::uint16_t vk, std::uint32_t flags, KeySide side) {
  // At most one of these two checks changes the side, since the first needs the right-hand key
  // held and the second needs it not held. The held sets change only when a batch is sent, so a
  // press still waiting in the queue does not count.
  if ((flags & kKeyEventKeyUp) != 0 && vk < heldKeys_.size()) {
    if (side == KeySide::kUsual && !heldKeys_[vk] && heldRightHand_[vk]) side = KeySide::kRightHand;
    if (side == KeySide::kRightHand && !heldRightHand_[vk] && heldKeys_[vk]) side = KeySide::kUsual;
  }
  keyQueue_.push_back(KeyRecord(vk, flags, side));
}

bool InputModule::SendKeyQueue() { return Send(keyQueue_); }

bool InputModule::PressKeys(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  const std::array keys{a, b, c};
  // The chord ends at the first key that is 0.
  const auto end = std::find(keys.begin(), keys.end(), std::uint16_t{0});
  return PressChord({keys.begin(), end});
}

bool InputModule::PressChord(std::span<const std::uint16_t> keys) {
  if (keys.empty()) return false;
  // Each key is let go where this batch pressed it, whatever the module holds already.
  for (const std::uint16_t key : keys) keyQueue_.push_back(KeyRecord(key, 0));
  // QueueKeyEvent would not do here: with only the right Shift held, it would redirect this
  // release to that key and leave the Shift pressed by this batch down.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key)
    keyQueue_.push_back(KeyRecord(*key, kKeyEventKeyUp));
  return SendKeyQueue();
}

bool InputModule::TypeUnicodeCharacter(char32_t ch) {
  std::array<std::uint16_t, 2> units{static_cast<std::uint16_t>(ch), 0};
  std::size_t count = 1;
  // Beyond 0xFFFF the character is split into a surrogate pair. U+1F600 leaves offset 0xF600,
  // whose upper bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
  if (ch > 0xFFFF) {
    const char32_t offset = ch - 0x10000;
    units = {static_cast<std::uint16_t>(0xD800 + (offset >> 10)),
             static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF))};
    count = 2;
  }
  for (std::size_t i = 0; i < count; ++i) {
    for (const std::uint32_t flags : {kKeyEventUnicode, kKeyEventUnicode | kKeyEventKeyUp}) {
      InputRecord record;
      record.type = InputType::kKeyboard;
      record.scan = units[i];
      record.flags = flags;
      keyQueue_.push_back(record);
    }
  }
  return SendKeyQueue();
}

void InputModule::QueueMouseEvent(std::int32_t dx, std::int32_t dy, std::uint32_t flags, bool absolute) {
  mouseQueue_.push_back(MouseRecord(dx, dy, flags, absolute));
}

void InputModule::QueueMouseEventAt(ScreenPoint point, std::uint32_t flags) {
  // The virtual screen spans all monitors and its left or top can be negative, so the origin is
  // passed along with the size. kMouseEventVirtualDesk makes the system read the coordinates over
  // that same area.
  const WindowRect screen = device_.VirtualScreen();
  mouseQueue_.push_back(MouseRecord(NormalizedCoordinate(point.x, screen.left, screen.right - screen.left),
                                    NormalizedCoordinate(point.y, screen.top, screen.bottom - screen.top),
                                    flags | kMouseEventVirtualDesk, true));
}

bool InputModule::SendMouseQueue() { return Send(mouseQueue_); }

bool InputModule::Send(std::vector<InputRecord>& queue, bool announced) {
  if (queue.empty()) return false;
  if (announced && beforeSend) beforeSend();
  const std::uint32_t taken = device_.SendInput(queue);
  // Only the records taken count as held or released. A release the device refused leaves its key
  // marked as held, so a later ReleaseHeldInput tries it again, although the queue itself is
  // cleared.
  for (std::size_t i = 0; i < taken && i < queue.size(); ++i) Remember(queue[i]);
  queue.clear();
  return taken > 0;
}

void InputModule::Remember(const InputRecord& record) {
  if (record.type == InputType::kKeyboard) {
    // A character sent as itself holds no key.
    if ((record.flags & kKeyEventUnicode) != 0 || record.vk >= heldKeys_.size()) return;
    const KeyPosition position{record.scan, (record.flags & kKeyEventExtendedKey) != 0};
    std::bitset<256>& held = IsRightHandTwin(record.vk, position) ? heldRightHand_ : heldKeys_;
    held[record.vk] = (record.flags & kKeyEventKeyUp) == 0;
    return;
  }
  // Buttons are stored by their down flag, so an up flag clears the matching down flag. A record
  // carrying both ends as released.
  for (const ButtonFlags& button : kButtons) {
    if (record.flags & button.down) heldButtons_ |= button.down;
    if (record.flags & button.up) heldButtons_ &= ~button.down;
  }
}

void InputModule::ReleaseHeldInput() {
  // Send through queues of their own: a half-built command queue must not go out with them.
  std::vector<InputRecord> keys;
  // Both sides of a modifier can be held at once, and each needs its own release. The held sets
  // are cleared through Send and Remember, not here.
  for (std::size_t vk = 0; vk < heldKeys_.size(); ++vk) {
    const auto key = static_cast<std::uint16_t>(vk);
    if (heldKeys_[vk]) keys.push_back(KeyRecord(key, kKeyEventKeyUp));
    if (heldRightHand_[vk]) keys.push_back(KeyRecord(key, kKeyEventKeyUp, KeySide::kRightHand));
  }
  std::vector<InputRecord> buttons;
  for (const ButtonFlags& button : kButtons) {
    if (heldButtons_ & button.down) buttons.push_back(MouseRecord(0, 0, button.up, false));
  }
  Send(keys, false);
  Send(buttons, false);
}

// The snapshot must come from Held() before ReleaseHeldInput runs, which empties that state. Keys
// go down in ascending virtual-key order, so Shift, Ctrl and Alt (16 to 18) precede the letters.
void InputModule::PressAgain(const HeldInput& held) {
  std::vector<InputRecord> keys;
  for (std::size_t vk = 0; vk < held.keys.size(); ++vk) {
    const auto key = static_cast<std::uint16_t>(vk);
    if (held.keys[vk]) keys.push_back(KeyRecord(key, 0));
    if (held.rightHandKeys[vk]) keys.push_back(KeyRecord(key, 0, KeySide::kRightHand));
  }
  std::vector<InputRecord> buttons;
  for (const ButtonFlags& button : kButtons) {
    if (held.buttons & button.down) buttons.push_back(MouseRecord(0, 0, button.down, false));
  }
  Send(keys);
  Send(buttons);
}

}  // namespace tapwright
