// Prints what the script editor costs under Wine with long texts, each next to a bare text box of the same
// size and font doing the same: appending recorded lines at the end of a shown editor, and setting a whole
// long macro into it. Every figure is the call plus the repaint that the message loop does after it, until
// the queue is empty again. Figures only; it never fails on time.
#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_clock.h"
#include "editing/win32/editor_font.h"
#include "editing/win32/script_editor.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"

namespace {

using tapwright::testing::NowMs;

constexpr int kAppendRounds = 31;
constexpr int kReplaceRounds = 7;
constexpr int kLongMacroLines = 100000;
constexpr wchar_t kHostClass[] = L"TapwrightEditorBenchHost";
// Where the editor sits in the host, and where its text box then sits (inside its border, right of the gutter
// of a 6-digit line count and below the ruler).
constexpr RECT kEditorRect{10, 10, 650, 410};
constexpr RECT kBoxRect{58, 28, 648, 408};
// Lines of a recording, one with Japanese text: its glyphs cost more to measure and draw.
const char* const kRecordedLines[] = {"Wait 120", "LMouse Down (1234,567)", "Key a", "WinActivate 窓 メモ帳"};

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// `count` recorded lines joined by CR LF, from the `first` one of kRecordedLines on (round and round),
// without a final line break.
std::string Lines(int count, int first = 0) {
  std::string text;
  for (int i = first; i < first + count; ++i) {
    if (i > first) text += "\r\n";
    text += kRecordedLines[i % std::size(kRecordedLines)];
  }
  return text;
}

// A recording's batch: every line after a CR LF.
std::string Batch(int count, int first) { return "\r\n" + Lines(count, first); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct Figures {
  std::vector<double> call;
  std::vector<double> paint;
  std::vector<double> total;
};

// Times `act` and the message loop's work after it.
template <typename Act>
void TimeOnce(Figures& figures, Act act) {
  const double start = NowMs();
  act();
  const double called = NowMs();
  Pump();
  const double idle = NowMs();
  figures.call.push_back(called - start);
  figures.paint.push_back(idle - called);
  figures.total.push_back(idle - start);
}

// What either control under test must do.
class Subject {
 public:
  virtual ~Subject() = default;
  virtual void SetText(const std::string& text) = 0;
  // As a recording appends: the caret to the end, then the batch as one undoable edit.
  virtual void Append(const std::string& batch) = 0;
  // As a macro is opened: the whole text replaced as one undoable edit, the caret at the start.
  virtual void Replace(const std::string& text) = 0;
};

class EditorSubject : public Subject {
 public:
  explicit EditorSubject(HWND host) {
    editor_.Create(host, 1, kEditorRect.left, kEditorRect.top, kEditorRect.right - kEditorRect.left,
                   kEditorRect.bottom - kEditorRect.top);
  }
  void SetText(const std::string& text) override { editor_.SetText(text); }
  void Append(const std::string& batch) override {
    editor_.CaretToEnd();
    editor_.AddText(batch);
  }
  void Replace(const std::string& text) override { editor_.ReplaceText(text); }

 private:
  tapwright::ScriptEditor editor_;
};

class BareBoxSubject : public Subject {
 public:
  explicit BareBoxSubject(HWND host)
      : box_(CreateWindowExW(0, L"Edit", L"",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                                 ES_AUTOHSCROLL | ES_WANTRETURN,
                             kBoxRect.left, kBoxRect.top, kBoxRect.right - kBoxRect.left,
                             kBoxRect.bottom - kBoxRect.top, host, nullptr, GetModuleHandleW(nullptr),
                             nullptr)) {
    SendMessageW(box_, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(box_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.text()), FALSE);
  }
  ~BareBoxSubject() override { DestroyWindow(box_); }
  void SetText(const std::string& text) override {
    SetWindowTextW(box_, tapwright::Utf8ToWide(text).c_str());
  }
  void Append(const std::string& batch) override {
    const int end = GetWindowTextLengthW(box_);
    SendMessageW(box_, EM_SETSEL, end, end);
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(tapwright::Utf8ToWide(batch).c_str()));
  }
  void Replace(const std::string& text) override {
    SendMessageW(box_, EM_SETSEL, 0, -1);
    SendMessageW(box_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(tapwright::Utf8ToWide(text).c_str()));
    SendMessageW(box_, EM_SETSEL, 0, 0);
    SendMessageW(box_, EM_SCROLLCARET, 0, 0);
  }

 private:
  // The editor's own font: Japanese glyphs cost more than the system's fixed font.
  tapwright::EditorFont font_{9, 96, 10};
  HWND box_;
};

using MakeSubject = std::function<std::unique_ptr<Subject>()>;

Figures Appends(const MakeSubject& make, int lines, int batchLines) {
  const auto subject = make();
  subject->SetText(Lines(lines));
  // The view at the end, as a recording that runs keeps it.
  subject->Append("");
  Pump();
  Figures figures;
  for (int i = 0; i < kAppendRounds; ++i) {
    const std::string batch = Batch(batchLines, lines + i * batchLines);
    TimeOnce(figures, [&] { subject->Append(batch); });
  }
  return figures;
}

// The editor and the bare box take turns, so that a machine that gets busier or quieter blurs both alike.
std::pair<Figures, Figures> Replaces(const MakeSubject& makeEditor, const MakeSubject& makeBare,
                                     const std::string& text) {
  std::pair<Figures, Figures> figures;
  for (int i = 0; i < kReplaceRounds; ++i) {
    for (const auto& [make, into] :
         {std::pair{&makeEditor, &figures.first}, std::pair{&makeBare, &figures.second}}) {
      const std::unique_ptr<Subject> subject = (*make)();
      // The macro that was open before: a short one.
      subject->SetText(Lines(20));
      Pump();
      TimeOnce(*into, [&] { subject->Replace(text); });
    }
  }
  return figures;
}

void PrintAppends(HWND host) {
  std::printf("appending at the end of a shown editor (caret to the end, then AddText): median of %d (ms)\n",
              kAppendRounds);
  std::printf("%7s %5s | %-25s | %-25s\n", "lines", "batch", "editor: call+paint=total",
              "bare box: call+paint=total");
  const MakeSubject editor = [host] { return std::make_unique<EditorSubject>(host); };
  const MakeSubject bare = [host] { return std::make_unique<BareBoxSubject>(host); };
  for (const int lines : {1000, 10000, 100000}) {
    for (const int batch : {1, 20}) {
      const Figures e = Appends(editor, lines, batch);
      const Figures b = Appends(bare, lines, batch);
      std::printf("%7d %5d | %6.2f + %6.2f = %6.2f  | %6.2f + %6.2f = %6.2f\n", lines, batch, Median(e.call),
                  Median(e.paint), Median(e.total), Median(b.call), Median(b.paint), Median(b.total));
      std::fflush(stdout);
    }
  }
}

void PrintReplaces(HWND host) {
  const std::string text = Lines(kLongMacroLines);
  std::printf("setting a %d-line macro over a short one in a shown editor (ReplaceText): median of %d (ms)\n",
              kLongMacroLines, kReplaceRounds);
  std::printf("%-9s %9s %9s %9s\n", "", "call", "paint", "total");
  const auto [e, b] = Replaces([host] { return std::make_unique<EditorSubject>(host); },
                               [host] { return std::make_unique<BareBoxSubject>(host); }, text);
  std::printf("%-9s %9.1f %9.1f %9.1f\n", "editor", Median(e.call), Median(e.paint), Median(e.total));
  std::printf("%-9s %9.1f %9.1f %9.1f\n", "bare box", Median(b.call), Median(b.paint), Median(b.total));
  std::printf("editor's overhead over the bare box: %.1f %%\n",
              100.0 * (Median(e.total) - Median(b.total)) / std::max(Median(b.total), 1e-3));
}

}  // namespace

int main() {
  OleInitialize(nullptr);
  tapwright::RegisterWindowClass(GetModuleHandleW(nullptr), kHostClass, DefWindowProcW, nullptr, nullptr);
  // One window for the whole run: Wine takes seconds to destroy a shown top-level window.
  const HWND host = CreateWindowExW(0, kHostClass, L"bench", WS_POPUP | WS_VISIBLE, 40, 40, 660, 420, nullptr,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
  Pump();
  PrintAppends(host);
  PrintReplaces(host);
  DestroyWindow(host);
  OleUninitialize();
  return 0;
}
