#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/input_device.h"

namespace tapwright {

// The absolute mouse coordinate (0 to 65535 over size pixels from origin) that the system maps back into
// exactly this pixel; a pixel off that range is taken at its nearer edge, as SetCursorPos keeps the cursor on
// the screen.
std::int32_t NormalizedCoordinate(std::int32_t pixel, std::int32_t origin, std::int32_t size);

// Every synthetic keyboard and mouse event of the program goes through here. It remembers what it pressed and
// has not released, so a playback that ends in the middle of "Shift Down" ... "Shift Up" can let go.
class InputModule {
 public:
  explicit InputModule(InputDevice& device);
  ~InputModule();
  InputModule(const InputModule&) = delete;
  InputModule& operator=(const InputModule&) = delete;

  // Which key of Shift, Ctrl or Alt an event is for; the virtual key stays the generic one (16, 17, 18).
  enum class KeySide : std::uint8_t { kUsual, kRightHand };

  // flags: 0 to press, kKeyEventKeyUp to release. Every key event carries the key's scan code, and the
  // extended-key flag exactly when the key is one of the extended keys (see key_positions.h). A release of a
  // modifier that is held only by its other key releases that key, so no side is left down.
  void QueueKeyEvent(std::uint16_t vk, std::uint32_t flags, KeySide side = KeySide::kUsual);
  // True when the system took at least one event; the queue is empty afterwards in every case.
  bool SendKeyQueue();
  // a down, [b down, [c down, c up], b up], a up, as one batch. Nothing when a is 0.
  bool PressKeys(std::uint16_t a, std::uint16_t b, std::uint16_t c);
  // Each key down in order, then each up in the reverse order, as one batch: the last key pressed while the
  // ones before it are held.
  bool PressChord(std::span<const std::uint16_t> keys);
  // The character itself rather than a key, as a press and release of each of its UTF-16 units (two for a
  // character beyond the Basic Multilingual Plane), in one batch. The system hands it to the window as
  // typed text, whatever its keyboard layout.
  bool TypeUnicodeCharacter(char32_t ch);

  void QueueMouseEvent(std::int32_t dx, std::int32_t dy, std::uint32_t flags, bool absolute);
  // One record that moves the cursor to a point of the screen and does flags there, so that no other move
  // can come between the two.
  void QueueMouseEventAt(ScreenPoint point, std::uint32_t flags);
  bool SendMouseQueue();

  // Releases every key and mouse button this module pressed and has not released.
  void ReleaseHeldInput();

  // What this module holds pressed at the moment.
  struct HeldInput {
    std::bitset<256> keys;
    std::uint32_t buttons = 0;  // the down flags of the buttons
    // Shift, Ctrl and Alt held by their right-hand keys.
    std::bitset<256> rightHandKeys;
  };
  HeldInput Held() const { return {heldKeys_, heldButtons_, heldRightHand_}; }
  // Presses again what was held (after a pause let go of it): keys first, then the buttons where the cursor
  // is.
  void PressAgain(const HeldInput& held);

  // Called before each batch of events goes out, but those that let go of what was held.
  std::function<void()> beforeSend;

 private:
  InputRecord KeyRecord(std::uint16_t vk, std::uint32_t flags, KeySide side = KeySide::kUsual);
  static InputRecord MouseRecord(std::int32_t dx, std::int32_t dy, std::uint32_t flags, bool absolute);
  // announced: beforeSend hears of it; letting go of what is held is not announced.
  bool Send(std::vector<InputRecord>& queue, bool announced = true);
  void Remember(const InputRecord& record);

  InputDevice& device_;
  std::vector<InputRecord> keyQueue_;
  std::vector<InputRecord> mouseQueue_;
  // Held at their usual position, and Shift, Ctrl, Alt held by their right-hand keys.
  std::bitset<256> heldKeys_;
  std::bitset<256> heldRightHand_;
  std::uint32_t heldButtons_ = 0;  // the down flags of the buttons held
};

}  // namespace tapwright
