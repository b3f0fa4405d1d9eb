#pragma once
#include <string_view>

namespace tapwright {

enum class ControlTextMode { kSet, kAppend };

// Window and control commands. These lines are recognised but not played yet: each routine accepts its
// argument and does nothing, as these commands do for a window that is not found.
class WindowCommands {
 public:
  // target: the window's class and title, lower case, as "W" lines write them.
  void ActivateWindow(std::string_view target);
  void MoveWindowCommand(std::string_view values);
  void ClickButton(std::string_view argument);
  void SetTextByHandle(std::string_view argument);
  void ControlTextCommand(ControlTextMode mode, std::string_view argument);
  void GetText(std::string_view argument);
};

}  // namespace tapwright
