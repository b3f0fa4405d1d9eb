/*
 * Waits for a pixel colour or a picture on the screen, or looks once for a picture, and moves the
 * cursor to the centre of a picture it finds. Fields are parsed and the picture file is read
 * before the first look, so a wrong line fails at once and not after its timeout. Both waits hand
 * PollUntil a look to repeat and turn its outcome into a return value or a ScriptError.
 */
#include "player/screen_commands.h"

#include "platform/picture_files.h"
#include "player/picture_match.h"
#include "player/poll_wait.h"
#include "player/screen_command_fields.h"
#include "script/script_error.h"
#include "settings/program_paths.h"

namespace tapwright {
namespace {

// Decides by the first two characters alone: "/a.png" and "C:\a.png" are absolute, "img\a.png" is
// not.
bool IsAbsolutePath(std::string_view path) {
  if (path.starts_with('\\') || path.starts_with('/')) return true;
  return path.size() >= 2 && path[1] == ':';  // a drive letter
}

}  // namespace

std::string PicturePathIn(std::string_view macroFolder, std::string_view path) {
  if (IsAbsolutePath(path)) return std::string(path);
  return JoinPath(macroFolder, path);
}

std::string PicturePathFor(Platform& platform, std::string_view path) {
  return PicturePathIn(MacroDirFor(platform.processes.ProgramFolder()), path);
}

std::string UnreadablePictureReason(std::string_view file, PictureProblem problem) {
  return "画像を読み込めません: " + std::string(file) + "（" + std::string(PictureProblemText(problem)) +
         "）";
}

ScreenCommands::ScreenCommands(Platform& platform, const PlayerState& player, BlockState& blocks)
    : platform_(platform), player_(player), blocks_(blocks) {}

bool ScreenCommands::WaitPixel(std::string_view argument) {
  const PixelWaitFields fields = ParsePixelWait(argument);
  const PollOutcome outcome = PollUntil(platform_.clock, platform_.events, player_, fields.timeoutMs, [&] {
    // A pixel that cannot be read gives no value and counts as not matching yet, so the wait goes
    // on.
    const std::optional<std::uint32_t> colour = platform_.screen.PixelAt(fields.point.x, fields.point.y);
    return colour && ColourWithin(*colour, fields.colour, fields.tolerance);
  });
  if (outcome == PollOutcome::kStopped) return false;
  if (outcome == PollOutcome::kTimedOut) {
    throw ScriptError("色が現れませんでした: " + std::to_string(fields.point.x) + "," +
                      std::to_string(fields.point.y));
  }
  return true;
}

bool ScreenCommands::WaitPicture(std::string_view argument) {
  const PictureFields fields = ParsePictureWait(argument);
  const PixelImage picture = ReadPicture(fields.path);
  // Both live outside the lambda: centre carries the last look's result out of the polling, and
  // grab is filled anew by each look.
  std::optional<ScreenPoint> centre;
  ScreenGrab grab;
  const PollOutcome outcome = PollUntil(platform_.clock, platform_.events, player_, fields.timeoutMs, [&] {
    centre = LookFor(picture, fields.tolerance, grab);
    return centre.has_value();
  });
  if (outcome == PollOutcome::kStopped) return false;
  if (outcome == PollOutcome::kTimedOut) {
    throw ScriptError("画像が見つかりませんでした: " + std::string(fields.path));
  }
  // centre holds a value here, since the look reports success only when it does and the other two
  // outcomes have already left.
  platform_.input.SetCursorPosition(centre->x, centre->y);
  return true;
}

void ScreenCommands::FindPictureOnce(std::string_view argument) {
  const PictureFields fields = ParsePictureLook(argument);
  ScreenGrab grab;
  // An unreadable picture throws before SwitchValue is written, so "0" means only that the picture
  // was not found.
  const std::optional<ScreenPoint> centre = LookFor(ReadPicture(fields.path), fields.tolerance, grab);
  if (centre) platform_.input.SetCursorPosition(centre->x, centre->y);
  blocks_.SwitchValue = std::string(centre ? "1" : "0");
}

PixelImage ScreenCommands::ReadPicture(std::string_view path) {
  const std::string file = PicturePathFor(platform_, path);
  PictureRead read = ReadPictureFile(platform_.files, platform_.screen, file);
  if (!read.ok()) {
    throw ScriptError(UnreadablePictureReason(file, read.problem));
  }
  // A member of a local is not moved implicitly; without std::move the whole image would be
  // copied.
  return std::move(read.picture);
}

std::optional<ScreenPoint> ScreenCommands::LookFor(const PixelImage& picture, int tolerance,
                                                   ScreenGrab& grab) {
  platform_.screen.GrabInto(platform_.input.VirtualScreen(), grab);
  const std::optional<ImagePoint> at = FindPicture(grab.image, picture, tolerance);
  if (!at) return std::nullopt;
  // The match is counted from the grab's corner, which need not be 0,0. With the origin at
  // -1920,0, a match at 100,50 and a picture of 41 by 20, the centre is -1800,60.
  return ScreenPoint{grab.origin.x + at->x + picture.width / 2, grab.origin.y + at->y + picture.height / 2};
}

}  // namespace tapwright
