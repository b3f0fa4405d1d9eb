#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tapwright {

// How deep sub-macros may call each other; the call one level further is a run-time error of its MF line,
// so a macro that calls itself ends instead of exhausting the stack.
inline constexpr int kSubMacroDepthLimit = 100;

// Where "MF path" finds its macro: the path itself (a relative one from the working directory), else the
// same path inside the Macro folder beside the program. Nothing when neither exists.
std::optional<std::string> FindSubMacro(Platform& platform, std::string_view path);
// The same for a Macro folder already known.
std::optional<std::string> FindSubMacroIn(FileSystem& files, std::string_view macroFolder,
                                          std::string_view path);

// reason, for a line of the sub-macro at path (0-based) that failed, as the MF line's reason: where in the
// macro, said once, so a failure deep in nested calls names the innermost one.
std::string InSubMacroReason(std::string_view path, std::int32_t line, std::string reason);

// The script text of the sub-macro at path, tabs made spaces; nothing when no file is there. A path that
// exists but gives no script (a folder, an unreadable or empty file) throws ScriptError.
std::optional<std::string> LoadSubMacro(Platform& platform, std::string_view path);
std::optional<std::string> LoadSubMacroIn(FileSystem& files, TextCodec& codec, std::string_view macroFolder,
                                          std::string_view path);

}  // namespace tapwright
