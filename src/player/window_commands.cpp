#include "player/window_commands.h"

namespace tapwright {

void WindowCommands::ActivateWindow(std::string_view) {}
void WindowCommands::MoveWindowCommand(std::string_view) {}
void WindowCommands::ClickButton(std::string_view) {}
void WindowCommands::SetTextByHandle(std::string_view) {}
void WindowCommands::ControlTextCommand(ControlTextMode, std::string_view) {}
void WindowCommands::GetText(std::string_view) {}

}  // namespace tapwright
