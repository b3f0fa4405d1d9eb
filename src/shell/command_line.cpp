#include "shell/command_line.h"

#include <algorithm>

namespace tapwright {
namespace {

std::vector<std::string> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) {
      parts.emplace_back(text);
      return parts;
    }
    parts.emplace_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
}

bool IsSwitch(std::string_view argument, std::string_view lowerSwitch) {
  return std::equal(argument.begin(), argument.end(), lowerSwitch.begin(), lowerSwitch.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

}  // namespace

std::string_view ArgumentsAfterProgramName(std::string_view commandLine) {
  std::size_t end = 0;
  if (!commandLine.empty() && commandLine.front() == '"') {
    const std::size_t close = commandLine.find('"', 1);
    end = close == std::string_view::npos ? commandLine.size() : close + 1;
  } else {
    end = std::min(commandLine.find_first_of(" \t"), commandLine.size());
  }
  std::string_view rest = commandLine.substr(end);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  return rest;
}

std::vector<std::string> SplitCommandLineArguments(std::string_view text) {
  if (text.empty()) return {};
  if (text.front() != '"') return SplitAt(text, " ");
  // A lone quote has no closing one to drop.
  const std::string_view inner = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string_view{};
  std::vector<std::string> arguments = SplitAt(inner, "\"  \"");
  if (arguments.size() == 1) arguments = SplitAt(inner, "\" \"");
  return arguments;
}

bool ProcessCommandLine(std::string_view argumentText, FileSystem& files, CommandLineActions& actions) {
  for (const std::string& argument : SplitCommandLineArguments(argumentText)) {
    if (files.GetPathKind(argument) != PathKind::kMissing) {
      actions.PlayMacro(argument);
      return true;
    }
    if (IsSwitch(argument, "/m")) {
      actions.Minimize();
    } else if (IsSwitch(argument, "/h")) {
      actions.Hide();
    } else if (IsSwitch(argument, "/rec")) {
      actions.StartRecordingOnStart();
    }
  }
  return false;
}

}  // namespace tapwright
