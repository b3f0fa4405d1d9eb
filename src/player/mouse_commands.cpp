#include "player/mouse_commands.h"

namespace tapwright {

void MouseCommands::MoveCursorScreen(std::string_view) {}
void MouseCommands::MoveCursorClient(std::string_view) {}
void MouseCommands::ButtonScreen(std::string_view, std::uint32_t) {}
void MouseCommands::ButtonClient(std::string_view, std::uint32_t) {}
void MouseCommands::Wheel(std::string_view) {}

}  // namespace tapwright
