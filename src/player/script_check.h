#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tapwright {

enum class LineVerdict : std::uint8_t { kFine, kDoubtful, kFails };  // doubtful: yellow, fails: red

struct LineFinding {
  std::int32_t line = 0;  // 0-based line number of the script text
  LineVerdict verdict = LineVerdict::kFine;
  // Japanese, for the status bar, without a line number; for kFails the same words the player's failure
  // gives.
  std::string reason;
  friend bool operator==(const LineFinding&, const LineFinding&) = default;
};

// What the check may ask of the world: whether files exist, what a sub-macro holds, and where relative paths
// resolve. Built on the UI thread from the Platform; then usable from any thread: it keeps only the file
// system and the text codec (whose calls hold no state) and the Macro folder's path, read once here.
class ScriptCheckContext {
 public:
  ScriptCheckContext(FileSystem& files, TextCodec& codec, std::string macroFolder);
  static ScriptCheckContext For(Platform& platform);

  FileSystem& Files() const { return *files_; }
  TextCodec& Codec() const { return *codec_; }
  // Where MF and the picture files look for a path the working directory does not resolve.
  const std::string& MacroFolder() const { return macroFolder_; }

 private:
  FileSystem* files_;
  TextCodec* codec_;
  std::string macroFolder_;
};

// Every line of the script that is not fine, in line order. Lines in every <Case>/<Default> branch are
// checked.
std::vector<LineFinding> CheckScript(std::string_view script, const ScriptCheckContext& context);

}  // namespace tapwright
