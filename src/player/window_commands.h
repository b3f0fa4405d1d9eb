#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "player/block_state.h"
#include "player/player_state.h"

namespace tapwright {

enum class ControlTextMode { kSet, kAppend, kGet };

// The screen point of GT's point form "(x,y)"; nothing for an argument of another form. Coordinates that are
// not numbers throw ScriptError.
std::optional<ScreenPoint> ParseTextPoint(std::string_view argument);

// Window and control commands of other programs, addressed by name or handle. None of them stops the script:
// a window that is not found, a value that does not convert or a call that fails makes the command do
// nothing (GT then stores an empty text). Only GT's point form raises a run-time error, for coordinates that
// are not numbers.
class WindowCommands {
 public:
  WindowCommands(Platform& platform, const PlayerState& player, BlockState& blocks);

  // spec: "class,title" (the title is everything after the first ","), or one text that is a decimal
  // handle, a title or a class name.
  void ActivateWindow(std::string_view spec);
  // The window that ActivateWindow(spec) works on; 0 when there is none.
  WindowHandle WindowNamedBy(std::string_view spec);
  // What ActivateWindow does once it has its window: restore, bring to the foreground, wait until ready.
  void ActivateFoundWindow(WindowHandle window);
  // values: [target,] [left,] [top,] [width,] height, read from the end; the rest from the foreground window.
  void MoveWindowCommand(std::string_view values);
  void ClickButton(std::string_view handle);
  // "handle,text": the text is everything after the first ",".
  void SetTextByHandle(std::string_view argument);
  // "text,control path"; kGet returns the control's text (the text part is ignored), the others "".
  std::string ControlTextCommand(ControlTextMode mode, std::string_view argument);
  // "(x,y)" (a screen point), a handle, or a control path; the text goes to SwitchValue.
  void GetText(std::string_view argument);

 private:
  WindowHandle NamedWindow(std::string_view name);

  Platform& platform_;
  WindowSystem& windows_;
  const PlayerState& player_;
  BlockState& blocks_;
};

}  // namespace tapwright
