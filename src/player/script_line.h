#pragma once
#include <cstdint>
#include <string_view>

#include "platform/file_system.h"
#include "player/block_state.h"

namespace tapwright {

// What a script line is, in the order the lines are tested.
enum class LineCommand : std::uint8_t {
  kBlank,
  kSwitchOpen,
  kSwitchClose,
  kCaseLabel,
  kDefaultLabel,
  kSkippedBranch,
  kActivateWindow,
  kLock,
  kUnlock,
  kSubMacro,
  kWait,
  kOpenFolder,
  kOpenFile,
  kOpenUrl,
  kMoveWindow,
  kRandom,
  kGetClip,
  kGetLoop,
  kRepeatOpen,
  kRepeatClose,
  kPause,
  kComment,
  kCopy,
  kPaste,
  kButtonClick,
  kSetTextByHandle,
  kAppendText,
  kFillLogin,
  kFillFields,
  kBackgroundClick,
  kSetText,
  kGetText,
  kTypeText,
  kMousePos,
  kMouClPos,
  kLMouseDown,
  kLMouseUp,
  kRMouseDown,
  kRMouseUp,
  kMMouseDown,
  kMMouseUp,
  kWheel,
  kLMouClDown,
  kLMouClUp,
  kRMouClDown,
  kRMouClUp,
  kMMouClDown,
  kMMouClUp,
  kWaitWindow,
  kWaitControl,
  kWaitPixel,
  kWaitPicture,
  kFindPicture,
  kRunProgram,
  kLoopCount,
  kKeyName,
};

// The command of a line and its argument, a view into the line's O (original case) or L (lower case) form.
struct ScriptLine {
  LineCommand command = LineCommand::kBlank;
  std::string_view argument;
};

// o: the line without surrounding spaces; l: o in lower case. lineNumber: its 0-based number.
// Reads the block state (a branch not taken skips lines) and asks the file system whether l names a path.
ScriptLine ClassifyLine(std::string_view o, std::string_view l, std::int32_t lineNumber,
                        const BlockState& blocks, FileSystem& files);

}  // namespace tapwright
