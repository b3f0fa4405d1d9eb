/*
 * Plays a script line by line, with player_.CurrentLine as the position. Each round trims and
 * lowercases a line, classifies it, passes it to a command family, lets pending events through and
 * steps on. A ScriptError from a line becomes player_.Failure, which ends the run. Sub-macros run
 * through the same loop by recursion and share the player and block state, so the caller's line is
 * saved before the call and put back after it.
 */
#include "player/script_interpreter.h"

#include <string>
#include <vector>

#include "player/sub_macro.h"
#include "player/waits.h"
#include "script/script_error.h"
#include "script/script_number.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// The lines are views into text, which must outlive them. Only "\r\n" separates lines, and there
// is at least one entry: "" gives one empty line, "a\r\n" gives "a" and an empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      return lines;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
}

}  // namespace

ScriptInterpreter::ScriptInterpreter(Platform& platform, PlayerState& player, BlockState& blocks,
                                     CommandFamilies commands)
    : platform_(platform), player_(player), blocks_(blocks), commands_(commands) {}

void ScriptInterpreter::PumpAndSleep(std::uint32_t ms) {
  platform_.events.ProcessPendingEvents();
  platform_.clock.SleepMilliseconds(ms);
}

bool ScriptInterpreter::PlayScriptText(std::string_view text) { return PlayLines(SplitLines(text)); }

bool ScriptInterpreter::PlayLines(const std::vector<std::string_view>& lines) {
  // Signed and wider than CurrentLine, so the comparison below also holds for negative positions,
  // and an empty list would give -1 instead of wrapping round.
  const auto lastLine = static_cast<std::int64_t>(lines.size()) - 1;
  std::string lower;  // local, not a member: a sub-macro runs a nested call while this line's views live
  for (;;) {
    // Tested before IsPlaying, so a script whose last line is done counts as finished even when a
    // stop came during that line. The reset to 0 makes the next run start at the top.
    if (player_.CurrentLine < 0 || player_.CurrentLine > lastLine) {
      player_.CurrentLine = 0;
      return true;
    }
    if (!player_.IsPlaying) return false;
    // Kept aside because the command may change player_.CurrentLine while it runs; a failure has
    // to name the line that was started.
    const std::int32_t lineNumber = player_.CurrentLine;
    const std::string_view o = TrimSpaces(lines[static_cast<std::size_t>(lineNumber)]);
    lower.clear();
    AppendLowerText(lower, o);
    try {
      const ScriptLine line = ClassifyLine(o, lower, lineNumber, blocks_, platform_.files);
      // Leaves without the step below, so CurrentLine still names the line that was cut short.
      if (Execute(line) == Outcome::kEndCall) return false;
    } catch (const ScriptError& error) {
      player_.Failure = ScriptFailure{lineNumber, error.what()};
    }
    // Tested outside the catch because a failure inside a sub-macro arrives without an exception:
    // the nested PlayLines has already caught it and stored it here.
    if (player_.Failure) {
      player_.CurrentLine = lineNumber;
      return false;
    }
    PumpAndSleep(1);
    ++player_.CurrentLine;
  }
}

std::shared_ptr<const ScriptInterpreter::LoadedMacro> ScriptInterpreter::LoadShared(std::string_view path) {
  // The map holds weak references, so a macro that is still running is shared by nested calls of
  // the same path, while one that has ended is loaded from its file again.
  if (const auto found = running_.find(path); found != running_.end()) {
    if (std::shared_ptr<const LoadedMacro> shared = found->second.lock()) return shared;
  }
  std::optional<std::string> text = LoadSubMacro(platform_, path);
  if (!text) return nullptr;
  auto loaded = std::make_shared<LoadedMacro>();
  loaded->text = std::move(*text);
  // Split only after the text is in its final place: moving a short string can move its
  // characters, and views taken earlier would dangle.
  loaded->lines = SplitLines(loaded->text);
  // An expired entry for this path may still be in the map; a plain insert would keep it and the
  // new macro would not be shared.
  running_.insert_or_assign(std::string(path), loaded);
  return loaded;
}

void ScriptInterpreter::RunSubMacro(std::string_view path) {
  // Held until the call ends, because the lines being played point into this macro's text.
  const std::shared_ptr<const LoadedMacro> macro = LoadShared(path);
  if (!macro) return;
  // Counts the calls now running, so a macro that keeps calling itself ends in a ScriptError and
  // does not use up the stack.
  if (subMacroDepth_ >= kSubMacroDepthLimit) {
    throw ScriptError("サブマクロの呼び出しが深すぎます（" + std::to_string(kSubMacroDepthLimit) +
                      " 段まで）");
  }
  // A destructor does the restoring so that it also happens when an exception leaves the call. It
  // must be built before CurrentLine is set to 0, as it stores the caller's line. When the
  // outermost call ends, the depth is 0 again and the map is emptied.
  struct Restore {
    ScriptInterpreter& self;
    std::int32_t line;
    ~Restore() {
      self.player_.CurrentLine = line;
      if (--self.subMacroDepth_ == 0) self.running_.clear();
    }
  } restore{*this, player_.CurrentLine};
  ++subMacroDepth_;
  player_.CurrentLine = 0;
  PlayLines(macro->lines);
  // Where in the macro it failed, said once: the innermost call is the one the user has to look at.
  if (player_.Failure) {
    player_.Failure->reason =
        InSubMacroReason(path, player_.Failure->line, std::move(player_.Failure->reason));
    player_.Failure->line = restore.line;
  }
}

// kEndCall comes only from lines that wait and were ended early; a line that cannot be carried out
// throws instead, and PlayLines records it.
ScriptInterpreter::Outcome ScriptInterpreter::Execute(const ScriptLine& line) {
  using enum LineCommand;
  const std::string_view arg = line.argument;
  BlockCommands& blocks = commands_.blocks;
  FlowCommands& flow = commands_.flow;
  OpenCommands& opens = commands_.opens;
  MouseCommands& mouse = commands_.mouse;
  WindowCommands& windows = commands_.windows;
  switch (line.command) {
    case kBlank:
    case kSkippedBranch:
    case kComment:
    case kLoopCount: break;
    case kSwitchOpen: blocks.SwitchOpen(); break;
    case kSwitchClose: blocks.SwitchClose(); break;
    case kCaseLabel: blocks.CaseLabel(arg); break;
    case kDefaultLabel: blocks.DefaultLabel(); break;
    case kActivateWindow:
      if (!commands_.windowWaits.ActivateWindow(arg)) return Outcome::kEndCall;
      // Without this the next line would start about 1 ms after the window was activated. A wait
      // that was ended early returns before the pause.
      PumpAndSleep(100);
      break;
    case kLock: flow.Lock(); break;
    case kUnlock: flow.Unlock(); break;
    case kSubMacro: RunSubMacro(arg); break;
    case kWait:
      // Text that is not a number throws here, before any waiting, and so fails the line.
      if (!WaitScriptLine(platform_.clock, platform_.events, player_, ScriptNumberToInt32(arg))) {
        return Outcome::kEndCall;
      }
      break;
    case kOpenFolder: opens.OpenFolder(arg); break;
    case kOpenFile: opens.OpenFile(arg); break;
    case kOpenUrl: opens.OpenUrl(arg); break;
    case kMoveWindow: windows.MoveWindowCommand(arg); break;
    case kRandom: flow.Random(arg); break;
    case kGetClip: flow.GetClip(); break;
    case kGetLoop: flow.GetLoop(); break;
    case kRepeatOpen: blocks.RepeatOpen(arg); break;
    case kRepeatClose: blocks.RepeatClose(); break;
    case kPause: flow.Pause(); break;
    case kCopy: flow.Copy(arg); break;
    case kPaste: flow.Paste(arg); break;
    case kButtonClick: windows.ClickButton(arg); break;
    case kSetTextByHandle: windows.SetTextByHandle(arg); break;
    case kAppendText: windows.ControlTextCommand(ControlTextMode::kAppend, arg); break;
    case kFillLogin: commands_.browser.RunBrowserCommand(BrowserCommandKind::kLogin, arg); break;
    case kFillFields: commands_.browser.RunBrowserCommand(BrowserCommandKind::kFields, arg); break;
    case kBackgroundClick: commands_.browser.RunBrowserCommand(BrowserCommandKind::kClick, arg); break;
    case kSetText: windows.ControlTextCommand(ControlTextMode::kSet, arg); break;
    case kGetText: windows.GetText(arg); break;
    case kTypeText: commands_.keys.TypeText(arg); break;
    case kMousePos: mouse.MoveCursorScreen(arg); break;
    case kMouClPos: mouse.MoveCursorClient(arg); break;
    case kLMouseDown: mouse.ButtonScreen(arg, kMouseEventLeftDown); break;
    case kLMouseUp: mouse.ButtonScreen(arg, kMouseEventLeftUp); break;
    case kRMouseDown: mouse.ButtonScreen(arg, kMouseEventRightDown); break;
    case kRMouseUp: mouse.ButtonScreen(arg, kMouseEventRightUp); break;
    case kMMouseDown: mouse.ButtonScreen(arg, kMouseEventMiddleDown); break;
    case kMMouseUp: mouse.ButtonScreen(arg, kMouseEventMiddleUp); break;
    case kWheel: mouse.Wheel(arg); break;
    case kLMouClDown: mouse.ButtonClient(arg, kMouseEventLeftDown); break;
    case kLMouClUp: mouse.ButtonClient(arg, kMouseEventLeftUp); break;
    case kRMouClDown: mouse.ButtonClient(arg, kMouseEventRightDown); break;
    case kRMouClUp: mouse.ButtonClient(arg, kMouseEventRightUp); break;
    case kMMouClDown: mouse.ButtonClient(arg, kMouseEventMiddleDown); break;
    case kMMouClUp: mouse.ButtonClient(arg, kMouseEventMiddleUp); break;
    case kWaitWindow:
      if (!commands_.windowWaits.WaitWindow(arg)) return Outcome::kEndCall;
      PumpAndSleep(100);  // as after a W line
      break;
    case kWaitControl:
      if (!commands_.windowWaits.WaitControl(arg)) return Outcome::kEndCall;
      break;
    case kWaitPixel:
      if (!commands_.screen.WaitPixel(arg)) return Outcome::kEndCall;
      break;
    case kWaitPicture:
      if (!commands_.screen.WaitPicture(arg)) return Outcome::kEndCall;
      break;
    // Has no result to test: a picture that is not found is no failure, and the script reads the
    // answer from SwitchValue.
    case kFindPicture: commands_.screen.FindPictureOnce(arg); break;
    case kRunProgram: opens.RunProgram(arg); break;
    case kKeyName: commands_.keys.PlayKeyLine(arg); break;
  }
  // A command without a case above would also arrive here and pass as a line that does nothing, so
  // a new LineCommand value needs its own case.
  return Outcome::kNextLine;
}

}  // namespace tapwright
