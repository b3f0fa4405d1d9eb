#pragma once
#include <array>
#include <bitset>
#include <cstdint>

#include "platform/input_device.h"
#include "platform/input_hooks.h"

namespace tapwright {

// What keys and mouse buttons the user holds, by virtual-key code, from the events the hooks see: the
// program's own input is left out. While a hook feeds its part (the keyboard hook the keys, the mouse hook
// the buttons 1, 2 and 4), a key counts as held from its press to its release, also when a handler took the
// press away from the programs. A part without its hook reads the system's state of the moment, whoever
// pressed the key.
class UserKeyState {
 public:
  explicit UserKeyState(InputDevice& input) : input_(input) {}

  // A hook now feeds its part, starting from what the system says is down (keys held before it came).
  void ConnectKeyboard();
  void ConnectMouse();
  void DisconnectKeyboard() { keyboardFed_ = false; }
  void DisconnectMouse() { mouseFed_ = false; }
  bool Fed(std::uint16_t vk) const;

  // A key event of the user's; true when it is a press of a key held already, the system's auto-repeat.
  bool OnKey(const KeyHookEvent& event);
  void OnMouse(const MouseHookEvent& event);

  // The side-neutral Shift, Ctrl and Alt are down with either side.
  bool IsDown(std::uint16_t vk) const;
  // How many times the key went down while fed, repeats left out (of a side-neutral key: either side's
  // too). A client that keeps the count of one moment tells by it whether the key was pressed since.
  std::uint32_t Presses(std::uint16_t vk) const;

 private:
  void Seed(bool buttons);
  void Press(std::uint16_t vk);
  void Release(std::uint16_t vk);

  InputDevice& input_;
  std::bitset<256> down_;
  std::array<std::uint32_t, 256> presses_{};
  bool keyboardFed_ = false;
  bool mouseFed_ = false;
};

}  // namespace tapwright
