#pragma once
#include <bitset>
#include <cstdint>
#include <optional>

#include "platform/input_device.h"
#include "platform/input_hooks.h"

namespace tapwright {

// What keys and buttons the user holds, as the poll asks for them. While a hook feeds its part (the keyboard
// hook the keys, the mouse hook the buttons 1, 2 and 4), the program's own input is left out and a press
// between two ticks counts at the next tick even when the key is up again by then. A part without its hook
// reads the system's state of the moment.
class UserInputState {
 public:
  explicit UserInputState(InputDevice& input) : input_(input) {}

  // A hook now feeds its part, starting from what the system says is down (keys held before it came).
  void ConnectKeyboard();
  void ConnectMouse();
  void DisconnectKeyboard() { keyboardFed_ = false; }
  void DisconnectMouse() { mouseFed_ = false; }

  // An event the hook let pass.
  void OnKey(const KeyHookEvent& event) noexcept;
  void OnMouse(const MouseHookEvent& event) noexcept;

  // Down now, or pressed since the last tick. The side-neutral Shift, Ctrl and Alt are down with either side.
  bool IsDown(std::uint16_t vk) const;
  // Pressed since the last tick while it was up.
  bool FreshlyPressed(std::uint16_t vk) const;
  // Where the left button last went down, while the mouse hook feeds the buttons.
  std::optional<ScreenPoint> LeftPressPoint() const;
  // Forgets the presses of the tick that ends.
  void EndTick();

 private:
  bool Fed(std::uint16_t vk) const;
  void Press(std::uint16_t vk);
  void Seed(bool buttons);

  InputDevice& input_;
  std::bitset<256> down_;
  std::bitset<256> pressed_;
  std::bitset<256> fresh_;
  bool keyboardFed_ = false;
  bool mouseFed_ = false;
  std::optional<ScreenPoint> leftPress_;
};

}  // namespace tapwright
