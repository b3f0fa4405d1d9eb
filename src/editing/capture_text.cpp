#include "editing/capture_text.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/window_helpers.h"
#include "script/control_path.h"
#include "text/split_text.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFieldSeparator = " / ";

std::string Number(std::int64_t value) { return std::to_string(value); }

// The waits the capture tool writes give the screen up to 10 seconds; a colour is taken exactly, a picture
// with the small tolerance that survives a repaint's smoothing.
constexpr std::string_view kCapturedWaitMs = "10000";
constexpr std::string_view kCapturedPictureTolerance = "16";

// RRGGBB, upper case, as the WaitPix line reads it.
std::string ColourHex(std::uint32_t colour) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex(6, '0');
  for (int i = 5; i >= 0; --i, colour >>= 4) hex[static_cast<std::size_t>(i)] = kDigits[colour & 0xF];
  return hex;
}

// A value that holds line breaks stays on the IP line: each break becomes the two characters \n, which the
// player turns back into CR LF. A lone CR or LF counts as a break too, or it would end the line early.
std::string EscapeLineBreaks(std::string_view value) {
  std::string escaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char ch = value[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
      escaped += "\\n";
    } else {
      escaped += ch;
    }
  }
  return escaped;
}

std::string Lower(const std::optional<std::string>& text) {
  return text ? ToLowerText(*text) : std::string();
}

// The entry an element adds to the field list, in the group its tag puts it: inputs, then selection lists,
// then text areas. An element whose members cannot be read adds nothing.
struct FormFields {
  std::vector<std::string> inputs;
  std::vector<std::string> selects;
  std::vector<std::string> textAreas;

  void Add(HtmlElement& element) {
    const std::string tag = Lower(element.TagName());
    if (tag == "input") {
      AddInput(element);
    } else if (tag == "select") {
      const std::optional<std::string> name = element.Name();
      const std::optional<std::string> value = element.Value();
      if (name && value) selects.push_back(Entry(*name, EscapeLineBreaks(*value)));
    } else if (tag == "textarea") {
      const std::optional<std::string> name = element.Name();
      const std::optional<std::string> value = element.Value();
      if (name && value && !value->empty()) textAreas.push_back(Entry(*name, EscapeLineBreaks(*value)));
    }
  }

  void AddInput(HtmlElement& element) {
    const std::string type = Lower(element.Type());
    const bool text = type == "text" || type == "password";
    if (!text && type != "checkbox") return;
    const std::optional<std::string> name = element.Name();
    const std::optional<std::string> value = element.Value();
    if (!name || !value || value->empty()) return;
    if (text) {
      // A page's script may put line breaks even into a one-line field.
      inputs.push_back(Entry(*name, EscapeLineBreaks(*value)));
      return;
    }
    const std::optional<bool> checked = element.Checked();
    if (checked) inputs.push_back(Entry(*name, *checked ? "-1" : "0"));
  }

  // A name is the page's own text too; the player matches it whole, so a line break can only be cut.
  static std::string Entry(std::string_view name, std::string_view value) {
    return std::string(FirstLine(name)) + "=" + std::string(value);
  }

  std::string Joined() const {
    std::string list;
    for (const std::vector<std::string>* group : {&inputs, &selects, &textAreas}) {
      for (const std::string& entry : *group) {
        if (!list.empty()) list += kFieldSeparator;
        list += entry;
      }
    }
    return list;
  }
};

std::string FieldList(HtmlDocument& document) {
  FormFields fields;
  const std::int32_t count = document.AllLength().value_or(0);
  for (std::int32_t i = 0; i < count; ++i) {
    if (const std::unique_ptr<HtmlElement> element = document.AllItem(i)) fields.Add(*element);
  }
  return fields.Joined();
}

// What follows "W " on the line that brings the window forward.
std::string WindowLineTarget(WindowSystem& windows, WindowHandle window) {
  return std::string(FirstLine(GetWindowClass(windows, window))) + "," +
         std::string(FirstLine(GetControlText(windows, window)));
}

bool AddressesByPath(CaptureMode mode, GetTextAddress address) {
  switch (mode) {
    case CaptureMode::kGetText: return address == GetTextAddress::kControlPath;
    case CaptureMode::kSetText:
    case CaptureMode::kAddText:
    case CaptureMode::kBackgroundClick:
    case CaptureMode::kFillForm: return true;
    default: return false;
  }
}

}  // namespace

std::string CaptureWarning(WindowSystem& windows, CaptureMode mode, const CaptureTarget& target,
                           GetTextAddress address) {
  std::string warning;
  if (mode == CaptureMode::kActivateWindow && windows.Foreground() != 0) {
    // Read back as the player reads a W line: the class up to the first ",", the title after it. A window
    // of the same class and title found first still comes forward, as the user would expect.
    const std::string line = WindowLineTarget(windows, windows.Foreground());
    const std::size_t comma = line.find(',');
    if (windows.FindTopLevel(std::string_view(line).substr(0, comma),
                             std::string_view(line).substr(comma + 1)) == 0) {
      warning = kUnreachableWindowWarning;
    }
  }
  if (mode == CaptureMode::kWaitColour && !target.colour) warning = kUnreadableColourWarning;
  // The player takes an ST line's text up to its first ",".
  if (mode == CaptureMode::kSetText && FirstLine(target.caption).find(',') != std::string_view::npos) {
    warning = kCommaInSetTextWarning;
  }
  if (target.window != 0 && AddressesByPath(mode, address)) {
    // Read back as the player reads it, now, while the control is still there.
    const std::string path = GetControlPath(windows, target.window);
    if (ResolveControlPath(windows, SplitText(path, ",")) != target.window) {
      if (!warning.empty()) warning += "\r\n\r\n";
      warning += kUnreachableControlWarning;
    }
  }
  return warning;
}

std::string FormCaptureText(WindowSystem& windows, HtmlDocuments& html, WindowHandle view) {
  std::string address;
  std::string fields;
  if (const std::unique_ptr<HtmlDocument> document = html.GetHtmlDocument(view)) {
    address = FirstLine(document->Url().value_or(""));
    fields = FieldList(*document);
  }
  std::string text = address;
  text += kLineEnd;
  text += "1000";
  text += kLineEnd;
  text += "IP " + fields + ",0," + GetControlPath(windows, view);
  text += kLineEnd;
  return text;
}

std::string PictureCaptureText(std::string_view scriptPath) {
  return "WaitImg " + std::string(kCapturedWaitMs) + "," + std::string(kCapturedPictureTolerance) + "," +
         std::string(scriptPath) + std::string(kLineEnd);
}

std::string CaptureText(WindowSystem& windows, HtmlDocuments& html, CaptureMode mode,
                        const CaptureTarget& target, GetTextAddress address) {
  const WindowHandle window = target.window;
  std::string text;
  switch (mode) {
    case CaptureMode::kActivateWindow: {
      // The window the Alt+click has just brought forward, not the control under the pointer.
      text = "W " + WindowLineTarget(windows, windows.Foreground());
      break;
    }
    case CaptureMode::kGetText:
      text = address == GetTextAddress::kControlPath
                 ? "GT " + GetControlPath(windows, window)
                 : "GT(" + Number(target.pointer.x) + "," + Number(target.pointer.y) + ")";
      break;
    case CaptureMode::kSetText:
      text = "ST " + std::string(FirstLine(target.caption)) + "," + GetControlPath(windows, window);
      break;
    // The text to add is left for the user to write.
    case CaptureMode::kAddText: text = "AD ," + GetControlPath(windows, window); break;
    case CaptureMode::kPushButton: text = "BC " + std::to_string(window); break;
    case CaptureMode::kBackgroundClick: {
      // Without a window to measure from, the point stays as the screen has it.
      const ScreenPoint client = ScreenToClient(windows, window, target.pointer).value_or(target.pointer);
      text = "CC " + Number(client.x) + "," + Number(client.y) + "," + GetControlPath(windows, window);
      break;
    }
    case CaptureMode::kFillForm: return FormCaptureText(windows, html, window);
    case CaptureMode::kWaitColour:
      if (!target.colour) return {};
      text = "WaitPix " + std::string(kCapturedWaitMs) + "," + Number(target.pointer.x) + "," +
             Number(target.pointer.y) + "," + ColourHex(*target.colour) + ",0";
      break;
    default: return {};
  }
  text += kLineEnd;
  return text;
}

}  // namespace tapwright
