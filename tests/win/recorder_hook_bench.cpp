// Prints what the program's mouse hook costs per event while a recording with movement recording runs, with
// 1,000, 10,000 and 100,000 lines in the editor: the real main window and controller in this process, and
// one untagged relative move at a time from SendInput. Two hooks of the bench sit around the program's: the
// one installed before the recording starts is called after the program's hook, the one installed after it
// before. Under Wine SendInput returns once every low-level hook has had the event. The poll ticks, which
// bring the recorded lines into the editor, are timed apart. Figures only; nothing fails on time.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "in_process_main_window.h"
#include "platform/win32/wide_text.h"
#include "shell/main_commands.h"
#include "shell/win32/main_menus.h"

namespace tapwright {
namespace {

using testing::NowMs;

constexpr int kWarmUpEvents = 50;
constexpr int kEvents = 1000;
// About a mouse's report rate, so that the poll ticks come between the events as they do for a user.
constexpr double kEventPeriodMs = 2;
constexpr int kEditorSizes[] = {1000, 10000, 100000};
constexpr int kBatchLines = 10;
constexpr int kAppendRounds = 20;
// How long the recording runs without events first, for the cost of a tick that has no line to add.
constexpr double kIdleMs = 1000;

// When the bench's hooks last saw an injected move: the outer one is called before the program's hook, the
// inner one after it.
double outerSeenMs = 0;
double innerSeenMs = 0;

LRESULT CALLBACK OuterHook(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && message == WM_MOUSEMOVE &&
      (reinterpret_cast<const MSLLHOOKSTRUCT*>(data)->flags & LLMHF_INJECTED) != 0) {
    outerSeenMs = NowMs();
  }
  return CallNextHookEx(nullptr, code, message, data);
}

LRESULT CALLBACK InnerHook(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && message == WM_MOUSEMOVE &&
      (reinterpret_cast<const MSLLHOOKSTRUCT*>(data)->flags & LLMHF_INJECTED) != 0) {
    innerSeenMs = NowMs();
  }
  return CallNextHookEx(nullptr, code, message, data);
}

struct Figures {
  // From the SendInput call: to its return, and to the inner hook.
  std::vector<double> returnedUs;
  std::vector<double> handledUs;
  // Between the outer and the inner hook: the program's hook and the chain's step to the next.
  std::vector<double> betweenUs;
  std::vector<double> pollTickMs;
  // Events the inner hook did not see, and events it saw before the outer one.
  int unseen = 0;
  int outOfOrder = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

bool IsPollTick(const MSG& message) {
  wchar_t className[32] = {};
  return message.message == WM_TIMER && message.wParam == static_cast<WPARAM>(kPollTimer) &&
         GetClassNameW(message.hwnd, className, 32) > 0 &&
         lstrcmpW(className, L"TapwrightServiceWindow") == 0;
}

// Runs the window's messages until the time has come, timing the poll ticks among them.
void PumpUntil(double untilMs, Figures& figures) {
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      const bool tick = IsPollTick(message);
      const double start = NowMs();
      TranslateMessage(&message);
      DispatchMessageW(&message);
      if (tick) figures.pollTickMs.push_back(NowMs() - start);
    }
  } while (NowMs() < untilMs);
}

Figures SendMoves() {
  Figures figures;
  for (int i = 0; i < kWarmUpEvents + kEvents; ++i) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = i % 2 == 0 ? 1 : -1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    input.mi.dwExtraInfo = 0;
    outerSeenMs = 0;
    innerSeenMs = 0;
    const double start = NowMs();
    SendInput(1, &input, sizeof input);
    const double returned = NowMs();
    // Where SendInput does not wait for the hooks, they run in the messages that follow.
    PumpUntil(start + kEventPeriodMs, figures);
    if (i < kWarmUpEvents) continue;
    figures.returnedUs.push_back((returned - start) * 1000);
    if (innerSeenMs == 0) {
      ++figures.unseen;
      continue;
    }
    figures.handledUs.push_back((innerSeenMs - start) * 1000);
    if (outerSeenMs == 0 || outerSeenMs > innerSeenMs) {
      ++figures.outOfOrder;
      continue;
    }
    figures.betweenUs.push_back((innerSeenMs - outerSeenMs) * 1000);
  }
  return figures;
}

void Print(const char* what, const Figures& figures) {
  std::printf("%s:\n", what);
  std::printf("  SendInput until it returns        median %7.1f us, worst %8.1f us\n",
              Median(figures.returnedUs), Worst(figures.returnedUs));
  std::printf("  SendInput until the hooks are done median %7.1f us, worst %8.1f us\n",
              Median(figures.handledUs), Worst(figures.handledUs));
  std::printf("  outer to inner bench hook         median %7.1f us, worst %8.1f us\n",
              Median(figures.betweenUs), Worst(figures.betweenUs));
  std::printf("  events %d, unseen by the inner hook %d, inner before outer %d\n", kEvents, figures.unseen,
              figures.outOfOrder);
  if (!figures.pollTickMs.empty()) {
    std::printf("  poll ticks %zu: median %.2f ms, worst %.2f ms\n", figures.pollTickMs.size(),
                Median(figures.pollTickMs), Worst(figures.pollTickMs));
  }
}

std::wstring EditorLines(int count) {
  std::wstring text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += L"\r\n";
    text += L"MousePos(" + std::to_wstring(100 + i % 900) + L"," + std::to_wstring(100 + i % 700) + L")";
  }
  return text;
}

class RecorderHookBench : public testing::InProcessMainWindow {
 protected:
  void SetUp() override {
    InProcessMainWindow::SetUp();
    ShowWindow(window_->hwnd(), SW_SHOWNOACTIVATE);
    testing::Pump();
    SetCursorPos(640, 512);
  }
  // The File menu's first item starts a recording and ends it, as the Record button does.
  void ToggleRecording() {
    SendMessageW(window_->hwnd(), WM_COMMAND, kFileItemBase + static_cast<int>(FileMenuItem::kRecord), 0);
    testing::Pump();
  }
  bool Recording() const { return FindWindowExW(window_->hwnd(), nullptr, L"Button", L"終了") != nullptr; }
  // What the sink of the recorder does with a tick's lines, without the poll around it.
  std::vector<double> AppendTimes() {
    std::string batch;
    for (int i = 0; i < kBatchLines; ++i) batch += "\r\nMousePos(" + std::to_string(200 + i) + ",300)";
    std::vector<double> times;
    for (int round = 0; round < kAppendRounds; ++round) {
      const double start = NowMs();
      window_->AppendEditorText(batch);
      times.push_back(NowMs() - start);
      testing::Pump();
    }
    return times;
  }
  int EditorLineCount() const { return static_cast<int>(SendMessageW(editor_, EM_GETLINECOUNT, 0, 0)); }
};

TEST_F(RecorderHookBench, TheMouseHookPerEventWhileMovementIsRecorded) {
  SendMessageW(window_->hwnd(), WM_COMMAND, kOptionItemBase + static_cast<int>(OptionItem::kMove), 0);
  ASSERT_TRUE(GetMenuState(GetMenu(window_->hwnd()), kOptionItemBase + static_cast<int>(OptionItem::kMove),
                           MF_BYCOMMAND) &
              MF_CHECKED);
  const HHOOK inner = SetWindowsHookExW(WH_MOUSE_LL, InnerHook, GetModuleHandleW(nullptr), 0);
  ASSERT_NE(inner, nullptr);
  const auto withoutRecording = [](const char* what) {
    const HHOOK outer = SetWindowsHookExW(WH_MOUSE_LL, OuterHook, GetModuleHandleW(nullptr), 0);
    if (outer == nullptr) return false;
    Print(what, SendMoves());
    UnhookWindowsHookEx(outer);
    return true;
  };
  ASSERT_TRUE(withoutRecording("no recording, before (the bench's two hooks only)"));
  for (const int size : kEditorSizes) {
    window_->SetEditorText(WideToUtf8(EditorLines(size)));
    testing::Pump();
    ASSERT_EQ(EditorLineCount(), size);
    ToggleRecording();
    ASSERT_TRUE(Recording());
    Figures idle;
    PumpUntil(NowMs() + kIdleMs, idle);
    const HHOOK outer = SetWindowsHookExW(WH_MOUSE_LL, OuterHook, GetModuleHandleW(nullptr), 0);
    ASSERT_NE(outer, nullptr);
    const Figures figures = SendMoves();
    UnhookWindowsHookEx(outer);
    ToggleRecording();
    ASSERT_FALSE(Recording());
    const std::string what = std::to_string(size) + " lines in the editor, recording";
    Print(what.c_str(), figures);
    std::printf("  poll ticks without events %zu: median %.2f ms, worst %.2f ms\n", idle.pollTickMs.size(),
                Median(idle.pollTickMs), Worst(idle.pollTickMs));
    const int recorded = EditorLineCount() - size;
    std::printf("  lines recorded %d, %.1f a poll tick\n", recorded,
                recorded / static_cast<double>(std::max<std::size_t>(figures.pollTickMs.size(), 1)));
    std::printf("  the editor's append of a batch of %d lines, as a tick makes it: median %.2f ms\n",
                kBatchLines, Median(AppendTimes()));
  }
  ASSERT_TRUE(withoutRecording("no recording, after"));
  UnhookWindowsHookEx(inner);
}

}  // namespace
}  // namespace tapwright
