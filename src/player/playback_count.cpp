/*
 * Reads a repeat count from a script's first line or from the repeat box, both through one parser
 * that turns unusable text into nullopt.
 */
#include "player/playback_count.h"

#include "script/script_error.h"
#include "script/script_number.h"

namespace tapwright {
namespace {

constexpr std::string_view kLoopKeyword = "loop";
constexpr std::string_view kLineBreak = "\r\n";

std::optional<std::int32_t> CountOf(std::string_view text) {
  const std::optional<double> value = ParseScriptNumber(text);
  if (!value) return std::nullopt;
  // ToInt32 throws for a value outside 32 bits; caught here, 3000000000 ends like text that is no
  // number.
  try {
    return ToInt32(*value);
  } catch (const ScriptError&) {
    return std::nullopt;
  }
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool StartsWithLoopLine(std::string_view script) {
  if (script.size() < kLoopKeyword.size()) return false;
  for (std::size_t i = 0; i < kLoopKeyword.size(); ++i) {
    if (LowerAscii(script[i]) != kLoopKeyword[i]) return false;
  }
  return true;
}

std::optional<std::int32_t> LoopLineCount(std::string_view script) {
  if (!StartsWithLoopLine(script)) return std::nullopt;
  const std::string_view rest = script.substr(kLoopKeyword.size());
  // "loop 3" followed by CR LF leaves " 3" for the parser; a lone LF does not end the line.
  const std::size_t lineEnd = rest.find(kLineBreak);
  if (lineEnd == std::string_view::npos) return std::nullopt;
  return CountOf(rest.substr(0, lineEnd));
}

std::int32_t RepeatBoxCount(std::string_view box) { return CountOf(box).value_or(0); }

}  // namespace tapwright
