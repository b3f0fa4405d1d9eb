#pragma once
#include <cstdint>
#include <string_view>

namespace tapwright {

// Cursor, button and wheel lines. These lines are recognised but not played yet: each routine accepts its
// line (lower case) and does nothing.
class MouseCommands {
 public:
  void MoveCursorScreen(std::string_view line);
  void MoveCursorClient(std::string_view line);
  // flag: the button's mouse-event flag; the position, when the line has one, is in screen coordinates.
  void ButtonScreen(std::string_view line, std::uint32_t flag);
  // As ButtonScreen, in client coordinates of the foreground window.
  void ButtonClient(std::string_view line, std::uint32_t flag);
  void Wheel(std::string_view line);
};

}  // namespace tapwright
