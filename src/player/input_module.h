#pragma once
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/input_device.h"

namespace tapwright {

// Every synthetic keyboard and mouse event of the program goes through here. It remembers what it pressed and
// has not released, so a playback that ends in the middle of "Shift Down" ... "Shift Up" can let go.
class InputModule {
 public:
  explicit InputModule(InputDevice& device);
  ~InputModule();
  InputModule(const InputModule&) = delete;
  InputModule& operator=(const InputModule&) = delete;

  // flags: 0 to press, kKeyEventKeyUp to release; the extended-key flag is always added.
  void QueueKeyEvent(std::uint16_t vk, std::uint32_t flags);
  // True when the system took at least one event; the queue is empty afterwards in every case.
  bool SendKeyQueue();
  // a down, [b down, [c down, c up], b up], a up, as one batch. Nothing when a is 0.
  bool PressKeys(std::uint16_t a, std::uint16_t b, std::uint16_t c);

  void QueueMouseEvent(std::int32_t dx, std::int32_t dy, std::uint32_t flags, bool absolute);
  bool SendMouseQueue();

  // Releases every key and mouse button this module pressed and has not released.
  void ReleaseHeldInput();

 private:
  InputRecord KeyRecord(std::uint16_t vk, std::uint32_t flags);
  static InputRecord MouseRecord(std::int32_t dx, std::int32_t dy, std::uint32_t flags, bool absolute);
  bool Send(std::vector<InputRecord>& queue);
  void Remember(const InputRecord& record);

  InputDevice& device_;
  std::vector<InputRecord> keyQueue_;
  std::vector<InputRecord> mouseQueue_;
  std::bitset<256> heldKeys_;
  std::uint32_t heldButtons_ = 0;  // the down flags of the buttons held
};

}  // namespace tapwright
