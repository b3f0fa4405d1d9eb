#include "player/script_check.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include "player/block_commands.h"
#include "player/flow_commands.h"
#include "player/mouse_commands.h"
#include "player/screen_command_fields.h"
#include "player/screen_commands.h"
#include "player/script_line.h"
#include "player/sub_macro.h"
#include "player/window_commands.h"
#include "script/key_names.h"
#include "script/script_error.h"
#include "script/script_number.h"
#include "settings/program_paths.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// What the player does not stop at, but what leaves a block or a call doing nothing of what the line says.
constexpr std::string_view kUnclosedRepeat = "<r> に対応する </r> がありません";
constexpr std::string_view kUnclosedSwitch = "<Switch> に対応する </Switch> がありません";
constexpr std::string_view kRepeatAcrossBranches = "<r> と </r> が <Switch> の分岐をまたいでいます";
constexpr std::string_view kLabelOutsideSwitch = "<Switch> の外にあるため、何もしません";
constexpr std::string_view kMissingSubMacro = "サブマクロがありません: ";
// Legal, but seldom what the writer meant.
constexpr std::string_view kRepeatWithoutCount = "回数が数ではないため、繰り返しになりません";

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// The file system of one check, asked once per distinct path: a script names the same paths on many lines.
class CachedPathKinds final : public FileSystem {
 public:
  explicit CachedPathKinds(FileSystem& files) : files_(files) {}

  PathKind GetPathKind(std::string_view path) override {
    if (const auto found = kinds_.find(path); found != kinds_.end()) return found->second;
    const PathKind kind = files_.GetPathKind(path);
    kinds_.emplace(std::string(path), kind);
    return kind;
  }
  bool IsReadOnly(std::string_view path) override { return files_.IsReadOnly(path); }
  std::optional<std::string> ReadFileBytes(std::string_view path) override {
    return files_.ReadFileBytes(path);
  }
  WriteOutcome ReplaceFileBytes(std::string_view path, std::string_view bytes) override {
    return files_.ReplaceFileBytes(path, bytes);
  }
  WriteOutcome CreateFolder(std::string_view path) override { return files_.CreateFolder(path); }
  std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder) override {
    return files_.ListFolder(folder);
  }

 private:
  FileSystem& files_;
  TextMap<PathKind> kinds_;
};

// The key a word's first character names, as a key cap shows it.
std::string FirstLetterReason(std::string_view o) {
  std::size_t end = 0;
  NextCharacter(o, end);
  std::string letter(o.substr(0, end));
  if (letter.size() == 1 && letter[0] >= 'a' && letter[0] <= 'z')
    letter[0] = static_cast<char>(letter[0] - 'a' + 'A');
  return "先頭の文字「" + letter + "」のキーだけを押します";
}

class Checker {
 public:
  explicit Checker(const ScriptCheckContext& context) : context_(context), files_(context.Files()) {}

  void Check(std::string_view script, std::vector<LineFinding>& findings) {
    Blocks blocks;
    std::string lower;
    std::int32_t lineNumber = 0;
    for (bool more = true; more; ++lineNumber) {
      const std::size_t end = script.find("\r\n");
      more = end != std::string_view::npos;
      const std::string_view o = TrimSpaces(script.substr(0, end));
      if (more) script.remove_prefix(end + 2);
      lower.clear();
      AppendLowerText(lower, o);
      try {
        CheckLine(o, lower, lineNumber, blocks, findings);
      } catch (const ScriptError& error) {
        findings.push_back({lineNumber, LineVerdict::kFails, error.what()});
      }
    }
    for (const OpenRepeat& repeat : blocks.repeats)
      findings.push_back({repeat.line, LineVerdict::kFails, std::string(kUnclosedRepeat)});
    for (const std::int32_t line : blocks.switches)
      findings.push_back({line, LineVerdict::kFails, std::string(kUnclosedSwitch)});
    if (!blocks.repeats.empty() || !blocks.switches.empty() || blocks.markedEarlierLines) {
      std::stable_sort(findings.begin(), findings.end(),
                       [](const LineFinding& a, const LineFinding& b) { return a.line < b.line; });
      // One finding a line: a </Switch> two blocks run across is marked once.
      findings.erase(std::unique(findings.begin(), findings.end(),
                                 [](const LineFinding& a, const LineFinding& b) { return a.line == b.line; }),
                     findings.end());
    }
  }

 private:
  // Lines of a switch block run or are skipped together in stretches: a region ends at each label, at an
  // inner <Switch> and, inside an outer switch, at an inner </Switch> (after which the player runs the outer
  // block's lines). A <r> in another region than its </r> can be skipped while the </r> runs; and when both
  // run, the </r> goes back into a switch block already closed, whose </Switch> then closes nothing.
  struct OpenRepeat {
    std::int32_t line = 0;
    std::size_t depth = 0;
    std::int32_t region = 0;
    // The first </Switch> after the <r> that closed the switch block the <r> is in.
    std::optional<std::int32_t> closedSwitch;
  };
  struct Blocks {
    std::vector<OpenRepeat> repeats;
    std::vector<std::int32_t> switches;
    // The regions the current line is in, outermost first: the script's own, then one per open switch.
    std::vector<std::int32_t> regions{0};
    std::int32_t lastRegion = 0;
    bool markedEarlierLines = false;
  };

  void CheckLine(std::string_view o, std::string_view l, std::int32_t lineNumber, Blocks& blocks,
                 std::vector<LineFinding>& findings) {
    using enum LineCommand;
    const ScriptLine line = ClassifyLine(o, l, lineNumber, everyBranch_, files_);
    const std::string_view arg = line.argument;
    switch (line.command) {
      case kSwitchOpen:
        blocks.switches.push_back(lineNumber);
        blocks.regions.push_back(++blocks.lastRegion);
        break;
      case kSwitchClose:
        if (blocks.switches.empty()) throw ScriptError(std::string(kStraySwitchCloseReason));
        for (auto repeat = blocks.repeats.rbegin();
             repeat != blocks.repeats.rend() && repeat->depth >= blocks.regions.size() - 1; ++repeat) {
          if (!repeat->closedSwitch) repeat->closedSwitch = lineNumber;
        }
        blocks.switches.pop_back();
        blocks.regions.pop_back();
        if (blocks.regions.size() > 1) blocks.regions.back() = ++blocks.lastRegion;
        break;
      case kCaseLabel:
      case kDefaultLabel:
        if (blocks.switches.empty()) {
          findings.push_back({lineNumber, LineVerdict::kFails, std::string(kLabelOutsideSwitch)});
        } else {
          blocks.regions.back() = ++blocks.lastRegion;
        }
        break;
      case kRepeatOpen:
        if (ParseRepeatCount(arg)) {
          blocks.repeats.push_back({lineNumber, blocks.regions.size() - 1, blocks.regions.back()});
        } else {
          findings.push_back({lineNumber, LineVerdict::kDoubtful, std::string(kRepeatWithoutCount)});
        }
        break;
      case kRepeatClose: {
        if (blocks.repeats.empty()) throw ScriptError(std::string(kStrayRepeatCloseReason));
        const OpenRepeat opened = blocks.repeats.back();
        blocks.repeats.pop_back();
        // Lines outside every switch block always run; inside one, a branch of a switch nested in it runs on
        // its own, even when the branch around that switch is skipped.
        if (opened.depth == 0 ||
            (opened.depth == blocks.regions.size() - 1 && blocks.regions.back() == opened.region)) {
          break;
        }
        if (opened.closedSwitch) {
          findings.push_back({*opened.closedSwitch, LineVerdict::kFails, std::string(kRepeatAcrossBranches)});
          blocks.markedEarlierLines = true;
        }
        findings.push_back({lineNumber, LineVerdict::kFails, std::string(kRepeatAcrossBranches)});
        break;
      }
      case kSubMacro:
        if (std::optional<std::string> reason = SubMacroReason(arg)) {
          findings.push_back({lineNumber, LineVerdict::kFails, std::move(*reason)});
        }
        break;
      case kWait: ScriptNumberToInt32(arg); break;
      case kRandom: ParseRandomBound(arg); break;
      case kGetText: ParseTextPoint(arg); break;
      case kMousePos:
      case kMouClPos:
      case kLMouseDown:
      case kLMouseUp:
      case kRMouseDown:
      case kRMouseUp:
      case kMMouseDown:
      case kMMouseUp:
      case kLMouClDown:
      case kLMouClUp:
      case kRMouClDown:
      case kRMouClUp:
      case kMMouClDown:
      case kMMouClUp: ParseLinePosition(arg); break;
      case kWheel: ParseWheelTurn(arg); break;
      case kWaitWindow: ParseWindowWait(arg); break;
      case kWaitControl: ParseControlWait(arg); break;
      case kWaitPixel: ParsePixelWait(arg); break;
      case kWaitPicture: CheckPicture(ParsePictureWait(arg).path); break;
      case kFindPicture: CheckPicture(ParsePictureLook(arg).path); break;
      case kKeyName:
        // A word that names no key presses its first character's key; a single character is meant so.
        if (!NamedKeyCode(arg) && CountCharacters(arg) >= 2) {
          findings.push_back({lineNumber, LineVerdict::kDoubtful, FirstLetterReason(o)});
        }
        break;
      default: break;
    }
  }

  void CheckPicture(std::string_view path) {
    const std::string file = PicturePathIn(context_.MacroFolder(), path);
    if (files_.GetPathKind(file) != PathKind::kFile) {
      throw ScriptError(UnreadablePictureReason(file, PictureProblem::kMissing));
    }
  }

  // Why the MF line of path stops or does nothing: no macro there, one that cannot be read, or the first line
  // of the macro that stops, in the words the player gives when a sub-macro fails.
  std::optional<std::string> SubMacroReason(std::string_view path) {
    if (const auto known = subMacros_.find(path); known != subMacros_.end()) return known->second;
    // A macro that calls itself again before its check is done: whether that call ends depends on run time.
    if (std::find(calling_.begin(), calling_.end(), path) != calling_.end()) return std::nullopt;
    std::optional<std::string> reason;
    try {
      const std::optional<std::string> text =
          LoadSubMacroIn(files_, context_.Codec(), context_.MacroFolder(), path);
      if (!text) {
        reason = std::string(kMissingSubMacro) + std::string(path);
      } else {
        calling_.emplace_back(path);
        std::vector<LineFinding> inner;
        Check(*text, inner);
        calling_.pop_back();
        const auto fails = std::find_if(inner.begin(), inner.end(), [](const LineFinding& f) {
          return f.verdict == LineVerdict::kFails;
        });
        if (fails != inner.end()) reason = InSubMacroReason(path, fails->line, fails->reason);
      }
    } catch (const ScriptError& error) {
      reason = error.what();
    }
    subMacros_.emplace(std::string(path), reason);
    return reason;
  }

  const ScriptCheckContext& context_;
  CachedPathKinds files_;
  // Outside any switch block, so no line counts as a branch not taken.
  const BlockState everyBranch_;
  TextMap<std::optional<std::string>> subMacros_;
  std::vector<std::string> calling_;
};

}  // namespace

ScriptCheckContext::ScriptCheckContext(FileSystem& files, TextCodec& codec, std::string macroFolder)
    : files_(&files), codec_(&codec), macroFolder_(std::move(macroFolder)) {}

ScriptCheckContext ScriptCheckContext::For(Platform& platform) {
  return ScriptCheckContext(platform.files, platform.codec, MacroDirFor(platform.processes.ProgramFolder()));
}

std::vector<LineFinding> CheckScript(std::string_view script, const ScriptCheckContext& context) {
  std::vector<LineFinding> findings;
  Checker(context).Check(script, findings);
  return findings;
}

}  // namespace tapwright
