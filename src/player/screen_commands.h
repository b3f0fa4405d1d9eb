#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture_files.h"
#include "platform/pixel_image.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "player/block_state.h"
#include "player/player_state.h"

namespace tapwright {

// Where a picture file named in a script is: a relative path is taken from the Macro folder beside the
// program (where the capture tool keeps its pictures), an absolute one as it is.
std::string PicturePathFor(Platform& platform, std::string_view path);
// The same for a Macro folder already known.
std::string PicturePathIn(std::string_view macroFolder, std::string_view path);
// Why a line stops at a picture file (its path as PicturePathFor gives it) that gives no picture.
std::string UnreadablePictureReason(std::string_view file, PictureProblem problem);

// The lines that look at the screen's pixels. The waits return false when a stop request ended them (the
// line is to run again on a resume) and throw ScriptError when the time runs out; every line throws for a
// wrong field and for a picture file that gives no picture.
class ScreenCommands {
 public:
  ScreenCommands(Platform& platform, const PlayerState& player, BlockState& blocks);

  // "ms,x,y,RRGGBB,tolerance": until the pixel at the screen point has that colour.
  bool WaitPixel(std::string_view argument);
  // "ms,tolerance,path": until the picture is on the screen, then the cursor goes to its centre.
  bool WaitPicture(std::string_view argument);
  // "tolerance,path": one look; found, the cursor goes to its centre and SwitchValue is "1", else "0".
  void FindPictureOnce(std::string_view argument);

 private:
  PixelImage ReadPicture(std::string_view path);
  // The screen point of the centre of the picture's first place on the screen; grab holds the screen then,
  // its memory reused from one look to the next.
  std::optional<ScreenPoint> LookFor(const PixelImage& picture, int tolerance, ScreenGrab& grab);

  Platform& platform_;
  const PlayerState& player_;
  BlockState& blocks_;
};

}  // namespace tapwright
