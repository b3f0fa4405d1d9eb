#include "recorder/polled_keys.h"

namespace tapwright {

bool PolledKeys::IsDown(std::uint16_t vk) const {
  if (vk > 255) return false;
  return user_.IsDown(vk) || PressedSinceTick(vk);
}

bool PolledKeys::PressedSinceTick(std::uint16_t vk) const {
  return vk <= 255 && user_.Fed(vk) && user_.Presses(vk) != pressesAtTick_[vk];
}

void PolledKeys::EndTick() {
  for (std::uint16_t vk = 0; vk < 256; ++vk) pressesAtTick_[vk] = user_.Presses(vk);
}

}  // namespace tapwright
