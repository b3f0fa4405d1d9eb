#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace tapwright::testing {

// Script lines joined the way the editor and macro files separate them.
inline std::string ScriptText(std::initializer_list<std::string_view> lines) {
  std::string text;
  bool first = true;
  for (const std::string_view line : lines) {
    if (!first) text += "\r\n";
    text += line;
    first = false;
  }
  return text;
}

// A text with LF line ends, as the sources in the repository keep it, with the CR LF line ends the program
// and the files it ships use.
inline std::string WithCrLf(std::string_view lfText) {
  std::string text;
  for (const char c : lfText) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

}  // namespace tapwright::testing
