#include "shell/command_line.h"

#include <algorithm>
#include <optional>

#include "shell/number_box_value.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// Empty parts are kept: two blanks in a row give an empty argument between them, and a separator
// at the end gives an empty last one.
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

std::vector<std::string> SplitQuoted(std::string_view text) {
  std::vector<std::string> arguments;
  std::string current;
  // A quote starts an argument even when nothing stands between it and its closing quote.
  bool started = false;
  // A quote may open or close in the middle of an argument, so a" b"c is the single argument a bc.
  // One left open keeps the blanks up to the end of the text.
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      started = true;
    } else if (c == ' ' && !quoted) {
      if (started) arguments.push_back(std::move(current));
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) arguments.push_back(std::move(current));
  return arguments;
}

bool IsSwitch(std::string_view argument, std::string_view lowerSwitch) {
  // Only the argument is folded, so lowerSwitch must be given in lower case. The lengths must
  // match too: "/record" is not "/rec".
  return std::equal(argument.begin(), argument.end(), lowerSwitch.begin(), lowerSwitch.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

bool NamesMacroFile(std::string_view argument) {
  const std::string lower = ToLowerText(argument);
  return lower.ends_with(".tpw") || lower.ends_with(".txt");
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
  if (text.find('"') == std::string_view::npos) return SplitAt(text, " ");
  return SplitQuoted(text);
}

CommandLineResult ProcessCommandLine(std::string_view argumentText, FileSystem& files,
                                     CommandLineActions& actions) {
  const std::vector<std::string> arguments = SplitCommandLineArguments(argumentText);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (files.GetPathKind(argument) != PathKind::kMissing) {
      actions.PlayMacro(argument);
      return {CommandLineEnd::kPlayed, {}};
    }
    if (NamesMacroFile(argument)) return {CommandLineEnd::kMacroMissing, argument};
    if (IsSwitch(argument, "/m")) {
      actions.Minimize();
    } else if (IsSwitch(argument, "/h")) {
      actions.Hide();
    } else if (IsSwitch(argument, "/rec")) {
      actions.StartRecordingOnStart();
    } else if (IsSwitch(argument, "/speed") && i + 1 < arguments.size()) {
      if (const std::optional<std::int32_t> speed = WholeNumberInRange(arguments[i + 1], kSpeedRange)) {
        actions.SetSpeed(*speed);
        ++i;
      }
    }
  }
  return {};
}

std::string MissingMacroMessage(std::string_view path) {
  return "マクロファイルが見つかりません: " + std::string(path);
}

}  // namespace tapwright
