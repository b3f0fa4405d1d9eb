// Prints what one recorded line costs to append to the script editor under Wine, next to what the bare text
// box costs for the same append. Figures only; it never fails on time.
#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <string>

#include "bench_clock.h"
#include "editing/win32/script_editor.h"
#include "platform/win32/ui/window_class.h"

namespace {

constexpr int kAppends = 200;
constexpr wchar_t kHostClass[] = L"TapwrightEditorBenchHost";
constexpr char kLine[] = "LMouse Down (123,456)\r\n";
constexpr wchar_t kWideLine[] = L"LMouse Down (123,456)\r\n";

double NowUs() { return tapwright::testing::NowMs() * 1000.0; }

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::wstring Lines(int count) {
  std::wstring text;
  for (int i = 0; i < count; ++i) text += kWideLine;
  return text;
}

struct Figures {
  double appendUs = 0;
  double paintUs = 0;
};

// Appends kAppends lines, each followed by the repaint a message loop would do, and times both parts.
template <typename Append>
Figures Measure(Append append) {
  Figures figures;
  for (int i = 0; i < kAppends; ++i) {
    const double start = NowUs();
    append();
    const double appended = NowUs();
    Pump();
    figures.appendUs += appended - start;
    figures.paintUs += NowUs() - appended;
  }
  figures.appendUs /= kAppends;
  figures.paintUs /= kAppends;
  return figures;
}

// Hidden, the text box skips Wine's drawing of its scroll bars, which dominates a visible append.
HWND MakeHost(bool visible) {
  return CreateWindowExW(0, kHostClass, L"bench", WS_POPUP | (visible ? WS_VISIBLE : 0), 40, 40, 660, 420,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

Figures EditorAppends(int lines, bool visible) {
  const HWND host = MakeHost(visible);
  Figures figures;
  {
    tapwright::ScriptEditor editor;
    editor.Create(host, 1, 10, 10, 640, 400);
    SetWindowTextW(editor.hText(), Lines(lines).c_str());
    editor.CaretToEnd();
    editor.AddText("");
    Pump();
    figures = Measure([&] {
      editor.CaretToEnd();
      editor.AddText(kLine);
    });
  }
  DestroyWindow(host);
  Pump();
  return figures;
}

Figures BareTextBoxAppends(int lines, bool visible) {
  const HWND host = MakeHost(visible);
  const HWND box = CreateWindowExW(0, L"Edit", L"",
                                   WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                       ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
                                   50, 26, 600, 384, host, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
  // The editor's own font: drawing Japanese glyphs costs more than the system's fixed font.
  const tapwright::EditorFont font(9, 96, 10);
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font.text()), FALSE);
  SetWindowTextW(box, Lines(lines).c_str());
  Pump();
  const Figures figures = Measure([&] {
    const int end = GetWindowTextLengthW(box);
    SendMessageW(box, EM_SETSEL, end, end);
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kWideLine));
  });
  DestroyWindow(host);
  Pump();
  return figures;
}

}  // namespace

int main() {
  OleInitialize(nullptr);
  tapwright::RegisterWindowClass(GetModuleHandleW(nullptr), kHostClass, DefWindowProcW, nullptr, nullptr);
  std::printf("one line appended at the end, caret at the end; mean of %d appends (us)\n", kAppends);
  for (const bool visible : {true, false}) {
    std::printf("%s window\n", visible ? "shown" : "hidden");
    std::printf("%8s  %22s  %24s\n", "lines", "editor: append + paint", "bare box: append + paint");
    for (const int lines : {1000, 10000, 100000}) {
      const Figures editor = EditorAppends(lines, visible);
      const Figures bare = BareTextBoxAppends(lines, visible);
      std::printf("%8d  %9.1f + %9.1f  %11.1f + %9.1f\n", lines, editor.appendUs, editor.paintUs,
                  bare.appendUs, bare.paintUs);
    }
  }
  OleUninitialize();
  return 0;
}
