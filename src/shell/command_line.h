#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tapwright {

// The text after the program name of a full command line, without the blanks that separate them.
std::string_view ArgumentsAfterProgramName(std::string_view commandLine);

// Takes the argument text apart as the program always has: quoted arguments separated by one or two blanks,
// otherwise one argument per blank-separated word.
std::vector<std::string> SplitCommandLineArguments(std::string_view text);

// What the command line can ask of the main window.
class CommandLineActions {
 public:
  virtual ~CommandLineActions() = default;
  // Loads the file into the editor, brings back the window that was in front and plays the text.
  virtual void PlayMacro(const std::string& path) = 0;
  virtual void Minimize() = 0;
  virtual void Hide() = 0;
  // Remembers to save the record at exit and starts a recording.
  virtual void StartRecordingOnStart() = 0;
};

// Carries out the arguments in order: "/m", "/h" and "/rec" in any letter case; the first that names an
// existing file or folder is played and ends the examination. Anything else is ignored.
// True exactly when a path was played, after which the program ends.
bool ProcessCommandLine(std::string_view argumentText, FileSystem& files, CommandLineActions& actions);

}  // namespace tapwright
