#include "player/script_line.h"

#include <array>

#include "script/script_number.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// kLowerLine leaves the keyword in the argument, because the mouse commands take the whole line:
// from "wheel 240", Wheel itself skips six characters to reach "240".
enum class ArgumentFrom : std::uint8_t { kOriginalRestTrimmed, kLowerLine };

struct PrefixRule {
  std::string_view keyword;
  LineCommand command;
  ArgumentFrom from;
};

// Tests 25 to 48: plain prefix tests, in their order.
constexpr std::array kPrefixRules{
    PrefixRule{"bc", LineCommand::kButtonClick, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"ts", LineCommand::kSetTextByHandle, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"ad", LineCommand::kAppendText, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"pw", LineCommand::kFillLogin, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"ip", LineCommand::kFillFields, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"cc", LineCommand::kBackgroundClick, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"st", LineCommand::kSetText, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"gt", LineCommand::kGetText, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"key", LineCommand::kTypeText, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"mousepos", LineCommand::kMousePos, ArgumentFrom::kLowerLine},
    PrefixRule{"mouclpos", LineCommand::kMouClPos, ArgumentFrom::kLowerLine},
    PrefixRule{"lmouse down", LineCommand::kLMouseDown, ArgumentFrom::kLowerLine},
    PrefixRule{"lmouse up", LineCommand::kLMouseUp, ArgumentFrom::kLowerLine},
    PrefixRule{"rmouse down", LineCommand::kRMouseDown, ArgumentFrom::kLowerLine},
    PrefixRule{"rmouse up", LineCommand::kRMouseUp, ArgumentFrom::kLowerLine},
    PrefixRule{"mmouse down", LineCommand::kMMouseDown, ArgumentFrom::kLowerLine},
    PrefixRule{"mmouse up", LineCommand::kMMouseUp, ArgumentFrom::kLowerLine},
    PrefixRule{"wheel", LineCommand::kWheel, ArgumentFrom::kLowerLine},
    PrefixRule{"lmoucl down", LineCommand::kLMouClDown, ArgumentFrom::kLowerLine},
    PrefixRule{"lmoucl up", LineCommand::kLMouClUp, ArgumentFrom::kLowerLine},
    PrefixRule{"rmoucl down", LineCommand::kRMouClDown, ArgumentFrom::kLowerLine},
    PrefixRule{"rmoucl up", LineCommand::kRMouClUp, ArgumentFrom::kLowerLine},
    PrefixRule{"mmoucl down", LineCommand::kMMouClDown, ArgumentFrom::kLowerLine},
    PrefixRule{"mmoucl up", LineCommand::kMMouClUp, ArgumentFrom::kLowerLine},
};

// The commands that look at the desktop, tested after those and only on a line with a comma, which would
// otherwise start a program: a line without one keeps its meaning as a key name.
constexpr std::array kDesktopRules{
    PrefixRule{"waitwin", LineCommand::kWaitWindow, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"waitctl", LineCommand::kWaitControl, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"waitpix", LineCommand::kWaitPixel, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"waitimg", LineCommand::kWaitPicture, ArgumentFrom::kOriginalRestTrimmed},
    PrefixRule{"findimg", LineCommand::kFindPicture, ArgumentFrom::kOriginalRestTrimmed},
};

// ToLowerText keeps the UTF-8 length of every character, so O and L line up byte for byte.
std::string_view OriginalAfter(std::string_view o, std::string_view keyword) {
  // The keyword has already matched the start of l, which is as long as o, so the offset cannot
  // pass the end.
  return o.substr(keyword.size());
}

}  // namespace

ScriptLine ClassifyLine(std::string_view o, std::string_view l, std::int32_t lineNumber,
                        const BlockState& blocks, FileSystem& files) {
  using enum LineCommand;
  if (l.empty()) return {kBlank, {}};
  if (l == "<switch>") return {kSwitchOpen, {}};
  if (l == "</switch>") return {kSwitchClose, {}};
  if (l.starts_with("<case")) return {kCaseLabel, o};
  if (l == "<default>") return {kDefaultLabel, {}};
  if (blocks.SwitchDepth != 0 && blocks.SwitchState != SwitchPhase::kRunningCase) return {kSkippedBranch, {}};
  if (l.starts_with("w ")) return {kActivateWindow, TrimSpaces(l.substr(1))};
  if (l == "lock") return {kLock, {}};
  if (l == "unlock") return {kUnlock, {}};
  if (l.starts_with("mf")) return {kSubMacro, TrimSpaces(l.substr(2))};
  if (l.size() >= 2 && IsScriptNumber(l)) return {kWait, l};  // a number is ASCII: bytes are characters
  // The key names ".", "/" and backslash would open the working directory or the root folder.
  if (l != "." && l != "/" && l != "\\") {
    const PathKind kind = files.GetPathKind(l);
    if (kind == PathKind::kFolder) return {kOpenFolder, l};
    if (kind == PathKind::kFile) return {kOpenFile, l};
  }
  if (l.starts_with("http")) return {kOpenUrl, o};
  if (l.starts_with("move")) return {kMoveWindow, TrimSpaces(l.substr(4))};
  if (l.starts_with("rand")) return {kRandom, l.substr(4)};
  if (l == "getclip") return {kGetClip, {}};
  if (l == "getloop") return {kGetLoop, {}};
  if (l.starts_with("<r")) return {kRepeatOpen, l};
  if (l == "</r>") return {kRepeatClose, {}};
  if (l == "<pause>") return {kPause, {}};
  if (l.starts_with("'") && l.size() >= 2)
    return {kComment, {}};  // "'" is one byte: any second byte is a character
  if (l.starts_with("copy")) return {kCopy, OriginalAfter(o, "copy")};
  if (l.starts_with("@") && l.size() >= 2) return {kPaste, OriginalAfter(o, "@")};
  for (const PrefixRule& rule : kPrefixRules) {
    if (!l.starts_with(rule.keyword)) continue;
    if (rule.from == ArgumentFrom::kLowerLine) return {rule.command, l};
    return {rule.command, TrimSpaces(OriginalAfter(o, rule.keyword))};
  }
  if (l.find(',') != std::string_view::npos) {
    for (const PrefixRule& rule : kDesktopRules) {
      if (l.starts_with(rule.keyword)) return {rule.command, TrimSpaces(OriginalAfter(o, rule.keyword))};
    }
    if (CountCharacters(l) >= 2) return {kRunProgram, o};
  }
  if (l.starts_with("loop") && lineNumber == 0) return {kLoopCount, {}};
  return {kKeyName, l};
}

}  // namespace tapwright
