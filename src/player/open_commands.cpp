/*
 * Turns script lines into things opened on the desktop, then holds the script back until the
 * started program is ready for input or the bounded wait ends. Files, addresses and programs share
 * one shell helper whose result the callers drop, while a folder window is started as a process of
 * its own and its failure is thrown.
 */
#include "player/open_commands.h"

#include <string>

#include "platform/window_helpers.h"
#include "player/waits.h"
#include "script/script_error.h"
#include "text/utf8_text.h"

namespace tapwright {

bool OpenWithShell(Platform& platform, const PlayerState& player, WindowHandle owner, std::string_view file,
                   std::string_view parameters, std::string_view directory) {
  const ShellOpenResult opened = platform.shell.Open(owner, file, parameters, directory);
  if (!opened.succeeded) return false;
  // The shell can succeed without giving a process id; there is then nothing to wait for, and the
  // result is still true.
  if (opened.processId != 0) WaitProcessIdle(platform, player, opened.processId, kProgramIdleBoundMs);
  return true;
}

OpenCommands::OpenCommands(Platform& platform, const PlayerState& player)
    : platform_(platform), player_(player) {}

void OpenCommands::OpenFolder(std::string_view l) {
  // Quoted, so a folder whose name holds a comma stays one argument of the folder window.
  const std::string commandLine = "explorer.exe /e,\"" + std::string(l) + "\"";
  const std::optional<std::uint32_t> process = platform_.processes.StartProgram(commandLine);
  if (!process) throw ScriptError("フォルダを開けません: " + std::string(l));
  WaitProcessIdle(platform_, player_, *process, kProgramIdleBoundMs);
}

void OpenCommands::OpenFile(std::string_view l) {
  OpenWithShell(platform_, player_, player_.MainWindow, l, {}, {});
}

void OpenCommands::OpenUrl(std::string_view o) {
  OpenWithShell(platform_, player_, player_.MainWindow, o, {}, {});
}

void OpenCommands::RunProgram(std::string_view o) {
  const std::size_t comma = o.find(',');
  OpenWithShell(platform_, player_, player_.MainWindow, TrimSpaces(o.substr(0, comma)),
                TrimSpaces(o.substr(comma + 1)), {});
}

}  // namespace tapwright
