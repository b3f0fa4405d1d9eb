#include "player/block_commands.h"

#include <limits>
#include <optional>
#include <string>

#include "script/script_error.h"
#include "script/script_number.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// The text between a keyword's first `skip` bytes and the line's last character.
std::string_view Enclosed(std::string_view line, std::size_t skip) {
  if (line.size() <= skip) return {};
  // The loop steps back over UTF-8 continuation bytes to the lead byte, so a closing character of
  // several bytes is cut off whole. "<Case 2>" with skip 5 gives "2".
  std::size_t last = line.size() - 1;
  while (last > skip && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
  return TrimSpaces(line.substr(skip, last - skip));
}

}  // namespace

bool CaseMatches(const SwitchValueType& value, std::string_view label) {
  if (std::holds_alternative<std::monostate>(value)) return label.empty();
  if (const auto* text = std::get_if<std::string>(&value)) return *text == label;
  const std::int32_t number = std::get<std::int32_t>(value);
  if (label == std::to_string(number)) return true;
  // For the number 2 the text check above accepts "2"; "2.0" fails it and is compared by value
  // here.
  const std::optional<double> written = ParseScriptNumber(label);
  return written && *written == static_cast<double>(number);
}

BlockCommands::BlockCommands(PlayerState& player, BlockState& blocks) : player_(player), blocks_(blocks) {}

void BlockCommands::SwitchOpen() {
  ++blocks_.SwitchDepth;
  blocks_.SwitchState = SwitchPhase::kNoCaseMatched;
}

void BlockCommands::SwitchClose() {
  // Closing a block that is not open would leave the depth below 0, which skips every later line.
  if (blocks_.SwitchDepth <= 0) throw ScriptError(std::string(kStraySwitchCloseReason));
  --blocks_.SwitchDepth;
  blocks_.SwitchState = blocks_.SwitchDepth > 0 ? SwitchPhase::kRunningCase : SwitchPhase::kNoCaseMatched;
}

void BlockCommands::CaseLabel(std::string_view o) {
  if (blocks_.SwitchDepth <= 0) return;
  // The label that ends a running branch is not compared itself, so one branch does not run on
  // into the next: for the value 2, "<Case 2>" starts the branch and "<Case 3>" sets kCaseOver.
  if (blocks_.SwitchState == SwitchPhase::kRunningCase) {
    blocks_.SwitchState = SwitchPhase::kCaseOver;
    return;
  }
  if (CaseMatches(blocks_.SwitchValue, Enclosed(o, 5))) blocks_.SwitchState = SwitchPhase::kRunningCase;
}

void BlockCommands::DefaultLabel() {
  if (blocks_.SwitchDepth <= 0) return;
  blocks_.SwitchState = blocks_.SwitchState == SwitchPhase::kNoCaseMatched ? SwitchPhase::kRunningCase
                                                                           : SwitchPhase::kNoCaseMatched;
}

std::optional<std::int32_t> ParseRepeatCount(std::string_view l) {
  const std::string_view count = Enclosed(l, 2);
  if (!IsScriptNumber(count)) return std::nullopt;
  const std::int32_t n = ScriptNumberToInt32(count);
  if (n == std::numeric_limits<std::int32_t>::min()) {
    throw ScriptError("繰り返し回数が範囲を超えています: 「" + std::string(count) + "」");
  }
  return n;
}

void BlockCommands::RepeatOpen(std::string_view l) {
  const std::optional<std::int32_t> n = ParseRepeatCount(l);
  if (!n) return;
  blocks_.RepeatCounts.push_back(*n - 1);
  blocks_.RepeatLines.push_back(player_.CurrentLine);
}

void BlockCommands::RepeatClose() {
  std::int32_t& remaining = blocks_.RepeatCounts.back();
  if (remaining != 0) {
    // A block opened with 0 or less counts down without end; at the bottom of the range it stops, as it
    // cannot count further.
    if (remaining == std::numeric_limits<std::int32_t>::min()) {
      throw ScriptError("<r> の繰り返しが数えられる回数を超えました");
    }
    --remaining;
    player_.CurrentLine = blocks_.RepeatLines.back();
    return;
  }
  if (blocks_.RepeatCounts.size() == 1) throw ScriptError(std::string(kStrayRepeatCloseReason));
  blocks_.RepeatCounts.pop_back();
  blocks_.RepeatLines.pop_back();
}

}  // namespace tapwright
