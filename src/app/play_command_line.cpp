/*
 * Plays the first argument that is an existing file and turns the result into an exit status and a
 * message. Arguments that are folders or missing are passed over while a later one may still be a
 * file. The first file found settles the outcome: if it cannot be read, no further argument is
 * tried.
 */
#include "app/play_command_line.h"

#include <optional>
#include <vector>

#include "library/macro_file.h"
#include "player/script_player.h"
#include "shell/command_line.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

void PlayOnce(Platform& platform, std::string_view text) {
  PlayerState state;
  BlockState blocks;
  ScriptPlayer(platform, state, blocks).PlayOnce(text);
}

}  // namespace

CommandLineOutcome PlayCommandLine(Platform& platform, std::string_view commandLine) {
  const std::vector<std::string> arguments =
      SplitCommandLineArguments(ArgumentsAfterProgramName(commandLine));
  if (arguments.empty()) return {kExitUsage, "使い方: Tapwright.exe マクロファイル"};
  for (const std::string& argument : arguments) {
    if (platform.files.GetPathKind(argument) != PathKind::kFile) continue;
    std::optional<std::string> text = ReadMacroFile(platform.files, platform.codec, argument);
    if (!text) return {kExitNoMacro, "マクロファイルを読み込めません: " + argument};
    ReplaceTabsWithSpaces(*text);
    PlayOnce(platform, *text);
    return {kExitPlayed, {}};
  }
  // No argument was a file, so the message speaks of the first one only.
  const std::string& first = arguments.front();
  if (platform.files.GetPathKind(first) == PathKind::kFolder) {
    return {kExitNoMacro, "マクロファイルではなくフォルダーです: " + first};
  }
  return {kExitNoMacro, "マクロファイルが見つかりません: " + first};
}

}  // namespace tapwright
