#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tapwright {

// The text after the program name of a full command line, without the blanks that separate them.
std::string_view ArgumentsAfterProgramName(std::string_view commandLine);

// Takes the argument text apart. Without a double quote in it, every blank separates, as the program always
// has. With one, blanks outside quotes separate and quotes keep blanks inside an argument, so quoted and
// unquoted arguments mix in any order; the quotes are dropped and "" is an empty argument.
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
  // The playback speed of this run, in percent, within its range.
  virtual void SetSpeed(std::int32_t percent) = 0;
};

enum class CommandLineEnd {
  kStartUp,       // nothing was played: the program comes up
  kPlayed,        // a path was played: the program ends
  kMacroMissing,  // a macro file named there does not exist: the program ends with a message
};

struct CommandLineResult {
  CommandLineEnd end = CommandLineEnd::kStartUp;
  // The argument that named the missing macro file.
  std::string missingMacro;
};

// Carries out the arguments in order: "/m", "/h" and "/rec" in any letter case, and "/speed" with the next
// argument when that is a whole number, held within the speed's range (without one, "/speed" is ignored and
// the next argument is taken as it stands); the first that names an existing file or folder is played and
// ends the examination, as does the first that names a macro file (".tpw" or ".txt", any letter case) that
// does not exist. Anything else is ignored.
CommandLineResult ProcessCommandLine(std::string_view argumentText, FileSystem& files,
                                     CommandLineActions& actions);

// What the user is told about a missing macro file named on the command line.
std::string MissingMacroMessage(std::string_view path);

}  // namespace tapwright
