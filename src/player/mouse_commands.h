#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "player/input_module.h"
#include "player/player_state.h"

namespace tapwright {

// The point "(x,y)" of a mouse line: the text between the first "(", the first "," and the first ")".
// nullopt when one of the three is missing; coordinates that are not 32-bit numbers, or delimiters out of
// that order, throw ScriptError.
std::optional<ScreenPoint> ParseLinePosition(std::string_view line);

// What "wheel n" turns (line: the whole line in lower case): notches of 120 in the direction of step, then
// the remainder, which is sent even when it is 0. Nothing for an amount that is not a number or is "0"; an
// amount beyond 32 bits throws ScriptError.
struct WheelTurn {
  std::int32_t notches = 0;
  std::int32_t step = 0;
  std::int32_t remainder = 0;
};
std::optional<WheelTurn> ParseWheelTurn(std::string_view line);

// Cursor, button and wheel lines; each routine takes the whole line in lower case.
class MouseCommands {
 public:
  MouseCommands(Platform& platform, InputModule& input, const PlayerState& player);

  void MoveCursorScreen(std::string_view line);
  // The point is in client coordinates of the window in the foreground when the line runs.
  void MoveCursorClient(std::string_view line);
  // flag: the button's mouse-event flag; pressed where the line puts the cursor, or where it is.
  void ButtonScreen(std::string_view line, std::uint32_t flag);
  void ButtonClient(std::string_view line, std::uint32_t flag);
  // Notches of 120 and then the remainder, which is sent even when it is 0.
  void Wheel(std::string_view line);

 private:
  // The client point of the line in screen coordinates; nullopt when the line has no point.
  std::optional<ScreenPoint> ClientPointOnScreen(std::string_view line);
  // At the point, or where the cursor is when there is none.
  void SendButton(std::optional<ScreenPoint> at, std::uint32_t flag);

  Platform& platform_;
  InputModule& input_;
  const PlayerState& player_;
};

}  // namespace tapwright
