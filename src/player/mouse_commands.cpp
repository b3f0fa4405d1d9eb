#include "player/mouse_commands.h"

#include <cmath>
#include <string>

#include "script/script_error.h"
#include "script/script_number.h"

namespace tapwright {
namespace {

constexpr std::int32_t kNotch = 120;
// The amount follows "wheel" and one separator.
constexpr std::size_t kWheelAmountStart = 6;

}  // namespace

std::optional<ScreenPoint> ParseLinePosition(std::string_view line) {
  const std::size_t open = line.find('(');
  const std::size_t comma = line.find(',');
  const std::size_t close = line.find(')');
  if (open == std::string_view::npos || comma == std::string_view::npos || close == std::string_view::npos) {
    return std::nullopt;
  }
  if (comma < open || close < comma) {
    throw ScriptError("座標の書き方が正しくありません: 「" + std::string(line) + "」");
  }
  return ScreenPoint{ScriptNumberToInt32(line.substr(open + 1, comma - open - 1)),
                     ScriptNumberToInt32(line.substr(comma + 1, close - comma - 1))};
}

MouseCommands::MouseCommands(Platform& platform, InputModule& input, const PlayerState& player)
    : platform_(platform), input_(input), player_(player) {}

void MouseCommands::MoveCursorScreen(std::string_view line) {
  if (const std::optional<ScreenPoint> p = ParseLinePosition(line)) {
    platform_.input.SetCursorPosition(p->x, p->y);
  }
}

void MouseCommands::MoveCursorClient(std::string_view line) {
  if (const std::optional<ScreenPoint> p = ClientPointOnScreen(line)) {
    platform_.input.SetCursorPosition(p->x, p->y);
  }
}

std::optional<ScreenPoint> MouseCommands::ClientPointOnScreen(std::string_view line) {
  const std::optional<ScreenPoint> p = ParseLinePosition(line);
  if (!p) return std::nullopt;
  WindowSystem& windows = platform_.windows;
  // Without a foreground window the conversion fails and the point is taken as a screen point.
  return windows.ClientToScreen(windows.Foreground(), *p).value_or(*p);
}

void MouseCommands::SendButton(std::optional<ScreenPoint> at, std::uint32_t flag) {
  if (at) {
    platform_.input.SetCursorPosition(at->x, at->y);
    // The button event carries its point as well: Wine answers a cursor move late, and the answer to the
    // line before could otherwise put the cursor back there just before the button.
    input_.QueueMouseEventAt(*at, flag);
  } else {
    input_.QueueMouseEvent(0, 0, flag, false);
  }
  input_.SendMouseQueue();
}

void MouseCommands::ButtonScreen(std::string_view line, std::uint32_t flag) {
  SendButton(ParseLinePosition(line), flag);
}

void MouseCommands::ButtonClient(std::string_view line, std::uint32_t flag) {
  SendButton(ClientPointOnScreen(line), flag);
}

std::optional<WheelTurn> ParseWheelTurn(std::string_view line) {
  const std::string_view text = line.size() > kWheelAmountStart ? line.substr(kWheelAmountStart) : "";
  const std::optional<double> amount = ParseScriptNumber(text);
  if (!amount || text == "0") return std::nullopt;
  WheelTurn turn;
  turn.notches = ToInt32(std::fabs(*amount)) / kNotch;
  turn.remainder = ToInt32(*amount) % kNotch;
  turn.step = *amount > 0 ? kNotch : -kNotch;
  return turn;
}

void MouseCommands::Wheel(std::string_view line) {
  const std::optional<WheelTurn> turn = ParseWheelTurn(line);
  if (!turn) return;
  for (std::int32_t i = 0; i < turn->notches; ++i) {
    // A huge amount would turn for hours: a stop request ends it.
    if (!player_.IsPlaying) return;
    platform_.input.SendWheel(turn->step);
    platform_.events.ProcessPendingEvents();
    platform_.clock.SleepMilliseconds(1);
  }
  platform_.input.SendWheel(turn->remainder);
}

}  // namespace tapwright
