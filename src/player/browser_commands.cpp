#include "player/browser_commands.h"

#include <memory>
#include <string>

#include "player/sleipnir_views.h"
#include "script/control_path.h"
#include "script/script_error.h"
#include "script/script_number.h"
#include "text/split_text.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::string_view kViewClass = "Internet Explorer_Server";
constexpr std::uint32_t kPageLookIntervalMs = 10;

std::string Lower(const std::optional<std::string>& text) {
  return text ? ToLowerText(*text) : std::string();
}

std::string WithLineBreaks(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Looks for a backslash followed by the letter n as typed in the script, not for a real line
    // feed. A backslash at the very end, or before another character, is kept.
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += "\r\n";
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

void FillField(HtmlDocument& document, const FormField& field) {
  // A name with one element gives the element itself, which has no length: one element is assumed.
  const std::int32_t count = document.NamedLength(field.name).value_or(1);
  // Elements that share a name get the same value, apart from hidden ones, which keep what the
  // page gave them.
  for (std::int32_t k = 0; k < count; ++k) {
    const std::unique_ptr<HtmlElement> element = document.NamedItem(field.name, k);
    if (element == nullptr) continue;
    const std::string type = Lower(element->Type());
    if (type == "hidden") continue;
    if (type == "checkbox") {
      // A checkbox takes a state, not a text: "1" checks it, "0" clears it, and a value that is
      // neither a number nor true or false leaves it as it was.
      if (const std::optional<bool> checked = ParseTruthValue(field.value)) element->SetChecked(*checked);
      continue;
    }
    element->SetValue(WithLineBreaks(field.value));
  }
}

}  // namespace

std::vector<FormField> ParseFieldList(std::string_view list) {
  // The spaced separator takes precedence so that a value can contain a slash: "path=a/b / n=1"
  // gives "a/b" and "1".
  const std::string_view separator = list.find(" / ") != std::string_view::npos ? " / " : "/";
  std::vector<FormField> fields;
  for (const std::string_view piece : SplitText(list, separator)) {
    const std::size_t equals = piece.find('=');
    if (equals == std::string_view::npos) continue;
    // Splits at the first equals sign, so "q=a=b" has the value "a=b". Both views point into list,
    // which must outlive the returned fields.
    fields.push_back({piece.substr(0, equals), piece.substr(equals + 1)});
  }
  return fields;
}

std::optional<bool> ParseTruthValue(std::string_view text) {
  const std::string lower = ToLowerText(text);
  if (lower == "true") return true;
  if (lower == "false") return false;
  if (const std::optional<double> number = ParseScriptNumber(text)) return *number != 0;
  return std::nullopt;
}

std::uint32_t GetLong(std::int16_t high, std::int16_t low) {
  return (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16) |
         static_cast<std::uint16_t>(low);
}

BrowserCommands::BrowserCommands(Platform& platform, const PlayerState& player)
    : platform_(platform), player_(player) {}

void BrowserCommands::RunBrowserCommand(BrowserCommandKind kind, std::string_view argument) {
  const std::vector<std::string_view> parts = SplitText(argument, ",");
  // Guarantees that the address has at least one element, which FindTarget reads without checking.
  if (parts.size() < 3) return;
  const WindowHandle window = FindTarget(std::span(parts).subspan(2));
  if (window == 0) return;
  switch (kind) {
    case BrowserCommandKind::kLogin: FillLogin(window, parts[0], parts[1]); break;
    case BrowserCommandKind::kFields: FillFields(window, parts[0], parts[1]); break;
    case BrowserCommandKind::kClick: BackgroundClick(window, parts[0], parts[1]); break;
  }
}

WindowHandle BrowserCommands::FindTarget(std::span<const std::string_view> address) {
  WindowSystem& windows = platform_.windows;
  const std::string spec = ToLowerText(address[0]);
  if (spec == "sleipnir") return FindSleipnirView(windows);
  if (spec == "sleipnir2") return FindSleipnir2View(windows);
  // The two names above lead straight to a view; any other spec finds a window first, and the
  // remaining parts are then followed down through its children.
  return FollowChildSteps(windows, FindWindowBySpec(windows, address[0]), address.subspan(1));
}

void BrowserCommands::FillLogin(WindowHandle view, std::string_view user, std::string_view password) {
  if (platform_.windows.ClassOf(view) != kViewClass) return;
  const std::unique_ptr<HtmlDocument> document = platform_.html.GetHtmlDocument(view);
  if (document == nullptr) return;
  const std::int32_t count = document->AllLength().value_or(0);
  // Holds the nearest input element before the password field, which is where the user name goes.
  // The walk ends at the first password field, so later ones are untouched.
  std::unique_ptr<HtmlElement> lastInput;
  for (std::int32_t i = 0; i < count; ++i) {
    std::unique_ptr<HtmlElement> element = document->AllItem(i);
    if (element == nullptr) continue;
    if (Lower(element->Type()) == "password") {
      // An empty user or password leaves its field as the page has it.
      if (!password.empty()) element->SetValue(password);
      if (!user.empty() && lastInput != nullptr) lastInput->SetValue(user);
      return;
    }
    if (Lower(element->TagName()) == "input") lastInput = std::move(element);
  }
}

void BrowserCommands::FillFields(WindowHandle view, std::string_view list, std::string_view form) {
  if (platform_.windows.ClassOf(view) != kViewClass) return;
  const std::unique_ptr<HtmlDocument> document = platform_.html.GetHtmlDocument(view);
  if (document == nullptr) return;
  // Waits before touching any field, and gives up without filling or submitting if playback was
  // stopped meanwhile.
  if (!WaitForPage(*document)) return;
  for (const FormField& field : ParseFieldList(list)) FillField(*document, field);
  if (form.empty()) return;
  try {
    document->SubmitForm(ScriptNumberToInt32(form));
  } catch (const ScriptError&) {
    // A form number that does not convert submits nothing.
  }
}

bool BrowserCommands::WaitForPage(HtmlDocument& document) {
  const std::uint32_t start = platform_.clock.NowMilliseconds();
  // A page that never finishes (a hanging frame, say) is filled as it stands once the bound is reached.
  while (document.ReadyState() != "complete") {
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (platform_.clock.NowMilliseconds() - start >= kPageLoadBoundMs) return true;
    // Pending events are handled during the wait so that a stop request can get through; IsPlaying
    // is looked at after the sleep.
    platform_.events.ProcessPendingEvents();
    platform_.clock.SleepMilliseconds(kPageLookIntervalMs);
    if (!player_.IsPlaying) return false;
  }
  return true;
}

void BrowserCommands::BackgroundClick(WindowHandle window, std::string_view x, std::string_view y) {
  std::uint32_t packed = 0;
  try {
    // y comes first because it fills the upper half: x 10 and y 20 pack to 0x0014000A.
    packed = GetLong(ScriptNumberToInt16(y), ScriptNumberToInt16(x));
  } catch (const ScriptError&) {
    return;  // coordinates that are not 16-bit numbers send nothing
  }
  // Press and release carry the same point, so the target sees a click and not a drag.
  platform_.windows.SendLeftButtonMessage(window, true, packed);
  platform_.windows.SendLeftButtonMessage(window, false, packed);
}

}  // namespace tapwright
