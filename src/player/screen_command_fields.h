#pragma once
#include <cstdint>
#include <string_view>

#include "platform/window_system.h"

// The fields of the lines that wait for the desktop, read from the text after the keyword in its own case.
// Times are milliseconds, 0 for no limit; tolerances 0 to 255 per colour channel. A field that is missing,
// not a number or out of its range throws ScriptError with a reason for the user.
namespace tapwright {

// "ms,target" (WaitWin, WaitCtl): target is everything after the first comma, trimmed, and must not be empty.
struct TargetWaitFields {
  std::uint32_t timeoutMs = 0;
  std::string_view target;
};
TargetWaitFields ParseWindowWait(std::string_view argument);
TargetWaitFields ParseControlWait(std::string_view argument);

// "ms,x,y,RRGGBB,tolerance" (WaitPix).
struct PixelWaitFields {
  std::uint32_t timeoutMs = 0;
  ScreenPoint point;
  std::uint32_t colour = 0;  // 0x00RRGGBB
  int tolerance = 0;
};
PixelWaitFields ParsePixelWait(std::string_view argument);

// "ms,tolerance,path" (WaitImg) and "tolerance,path" (FindImg): the path is everything after the comma
// before it, trimmed.
struct PictureFields {
  std::uint32_t timeoutMs = 0;
  int tolerance = 0;
  std::string_view path;
};
PictureFields ParsePictureWait(std::string_view argument);
PictureFields ParsePictureLook(std::string_view argument);

}  // namespace tapwright
