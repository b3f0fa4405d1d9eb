// Prints what the live script check costs the typing under Wine: the real main window and controller in this
// process with a 100,000-line script in the editor, characters posted to the editor's text box by a thread
// of the bench's in a user's rhythm (words, then a pause long enough for a check to start), each timed until
// it is in the text. Blocks with the check on and off take turns, so that a machine that gets busier or
// quieter blurs both alike. Off, the bench's timers hold back the check's timer: no text is taken and no
// check runs. Also how long one check of that script takes, on the worker and called directly. Figures only.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench_clock.h"
#include "editing/live_check.h"
#include "in_process_main_window.h"
#include "platform/win32/wide_text.h"
#include "player/script_check.h"
#include "shell/main_commands.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

using testing::NowMs;

constexpr int kScriptLines = 100000;
constexpr int kBlocks = 20;
constexpr int kWordsPerBlock = 4;
constexpr int kLettersPerWord = 5;
// A quick typist's rhythm within a word.
constexpr double kLetterGapMs = 110;
constexpr int kDirectChecks = 5;

// The real timers, except that the check's timer can be held back.
class HoldingTimers final : public Timers {
 public:
  explicit HoldingTimers(Timers& real) : real_(real) {}
  void SetHandler(std::function<void(int id)> handler) override { real_.SetHandler(std::move(handler)); }
  bool Start(int id, std::uint32_t periodMs) override {
    if (holdCheck_ && id == kLiveCheckTimer) return true;
    return real_.Start(id, periodMs);
  }
  void Stop(int id) override { real_.Stop(id); }
  bool IsRunning(int id) const override { return real_.IsRunning(id); }
  void HoldCheck(bool hold) {
    holdCheck_ = hold;
    if (hold) real_.Stop(kLiveCheckTimer);
  }

 private:
  Timers& real_;
  bool holdCheck_ = false;
};

// The real workers, timing each work and counting those that run.
class TimedWorkers final : public Workers {
 public:
  explicit TimedWorkers(Workers& real) : real_(real) {}
  std::unique_ptr<Worker> Start(std::function<void()> work) override {
    ++running_;
    return real_.Start([this, work = std::move(work)] {
      const double start = NowMs();
      work();
      const double took = NowMs() - start;
      {
        const std::lock_guard lock(mutex_);
        times_.push_back(took);
      }
      --running_;
    });
  }
  int Running() const { return running_; }
  std::vector<double> Times() {
    const std::lock_guard lock(mutex_);
    return times_;
  }

 private:
  Workers& real_;
  std::atomic<int> running_{0};
  std::mutex mutex_;
  std::vector<double> times_;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Worst(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// A script of the lines a recording and a user write, with a word that presses only its first letter and a
// line that fails now and then.
std::string Script(int lines) {
  const char* const kinds[] = {
      "KEY abc", "120",      "LMouse Down (1234,567)", "LMouse Up", "Enter", "<r 3>", "Tab",
      "</r>",    "W メモ帳", "MousePos(200,300)"};
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += i % 997 == 996 ? "fx" : i % 499 == 498 ? "Entr" : kinds[i % std::size(kinds)];
    text += "\r\n";
  }
  return text;
}

class LiveCheckBench : public testing::InProcessMainWindow {
 protected:
  void SetUp() override {
    timersInstead_ = &timers_;
    workersInstead_ = &workers_;
    InProcessMainWindow::SetUp();
    ShowWindow(window_->hwnd(), SW_SHOWNOACTIVATE);
    testing::Pump();
  }
  // Runs the window's messages until the time has come, or done holds after a message.
  void PumpUntil(double untilMs, const std::function<bool()>& done = nullptr) {
    while (NowMs() < untilMs) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        const bool tick =
            message.message == WM_TIMER && message.wParam == static_cast<WPARAM>(kLiveCheckTimer);
        const double start = NowMs();
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (tick) tickMs_.push_back(NowMs() - start);
        if (done && done()) return;
      }
    }
  }
  int TextLength() const { return GetWindowTextLengthW(editor_); }
  // One block of words typed at the end of the text; the latency of each character, from its post to the
  // message after which it is in the text.
  std::vector<double> TypeBlock(int block) {
    // When each character is due, from the block's start: the pause after a word lands its next letters at
    // another moment of the check that the pause started.
    std::vector<double> due;
    double at = 0;
    for (int word = 0; word < kWordsPerBlock; ++word) {
      for (int letter = 0; letter < kLettersPerWord; ++letter) {
        due.push_back(at);
        at += kLetterGapMs;
      }
      at += LiveCheck::kQuietMs + ((block * kWordsPerBlock + word) * 61) % 400;
    }
    std::vector<double> posted(due.size(), 0);
    std::mutex postedMutex;
    const int base = TextLength();
    const double start = NowMs() + 50;
    std::thread typist([&] {
      for (std::size_t i = 0; i < due.size(); ++i) {
        while (NowMs() < start + due[i]) Sleep(1);
        {
          const std::lock_guard lock(postedMutex);
          posted[i] = NowMs();
        }
        PostMessageW(editor_, WM_CHAR, L'a' + static_cast<int>(i % 26), 1);
      }
    });
    std::vector<double> latencies;
    std::size_t seen = 0;
    PumpUntil(start + at + 30000, [&] {
      const int length = TextLength();
      const double now = NowMs();
      const std::lock_guard lock(postedMutex);
      while (seen < due.size() && length > base + static_cast<int>(seen))
        latencies.push_back(now - posted[seen++]);
      return seen == due.size();
    });
    typist.join();
    return latencies;
  }
  // Lets a check that the last word started run to its end and its marks come in.
  void Settle() {
    PumpUntil(NowMs() + LiveCheck::kQuietMs + 100);
    PumpUntil(NowMs() + 30000, [&] { return workers_.Running() == 0; });
    PumpUntil(NowMs() + 2 * LiveCheck::kPollMs + 20);
  }

  // The check's ticks on this thread: taking the text for a check, collecting its marks.
  std::vector<double> tickMs_;
  HoldingTimers timers_{system_.platform().timers};
  TimedWorkers workers_{system_.platform().workers};
};

TEST_F(LiveCheckBench, KeystrokeLatencyWithALongScriptCheckOnAndOff) {
  const std::string script = Script(kScriptLines);
  window_->SetEditorText(script);
  testing::Pump();
  // Typing goes on at the end of the text.
  const int end = TextLength();
  SendMessageW(editor_, EM_SETSEL, end, end);
  Settle();
  const std::size_t checksBefore = workers_.Times().size();
  tickMs_.clear();

  std::vector<double> on;
  std::vector<double> off;
  for (int block = 0; block < kBlocks; ++block) {
    const bool checking = block % 2 == 0;
    timers_.HoldCheck(!checking);
    const std::vector<double> latencies = TypeBlock(block);
    (checking ? on : off).insert((checking ? on : off).end(), latencies.begin(), latencies.end());
    Settle();
  }
  timers_.HoldCheck(false);
  const std::vector<double> workerTimes = workers_.Times();

  std::string text = script;
  ReplaceTabsWithSpaces(text);
  const ScriptCheckContext context = ScriptCheckContext::For(*platform_);
  std::vector<double> direct;
  std::size_t findings = 0;
  for (int i = 0; i < kDirectChecks; ++i) {
    const double start = NowMs();
    findings = CheckScript(text, context).size();
    direct.push_back(NowMs() - start);
  }

  std::printf(
      "keystroke latency with %d lines in the editor, from the post of WM_CHAR until the character is "
      "in the text (ms):\n",
      kScriptLines);
  std::printf("  check on:  %3zu keystrokes, median %7.2f, worst %7.2f\n", on.size(), Median(on), Worst(on));
  std::printf("  check off: %3zu keystrokes, median %7.2f, worst %7.2f\n", off.size(), Median(off),
              Worst(off));
  std::printf("  checks run while typing: %zu (worker time median %.1f ms, worst %.1f ms)\n",
              workerTimes.size() - checksBefore, Median(workerTimes), Worst(workerTimes));
  std::printf("  the check's timer ticks on the window's thread: %zu, median %.2f ms, worst %.2f ms\n",
              tickMs_.size(), Median(tickMs_), Worst(tickMs_));
  std::printf("one check of the script called directly (%zu findings): median %.1f ms, worst %.1f ms of %d\n",
              findings, Median(direct), Worst(direct), kDirectChecks);
  std::fflush(stdout);
}

}  // namespace
}  // namespace tapwright
