#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_chain.h"
#include "platform/virtual_keys.h"
#include "recorder/recorder.h"
#include "support/fake_desktop.h"

namespace tapwright {

// Keeps every text the recorder appends, one entry per call.
class CollectingSink final : public RecordingSink {
 public:
  void AppendRecordedText(std::string_view text) override { texts.emplace_back(text); }
  // Every line appended, in order; the CR LF in front of each is what separates them.
  std::vector<std::string> Lines() const {
    std::string all;
    for (const std::string& text : texts) all += text;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < all.size()) {
      EXPECT_EQ(all.compare(start, 2, "\r\n"), 0) << "no CR LF in front of a line in: " << all;
      start += 2;
      const std::size_t end = all.find("\r\n", start);
      lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
      start = end == std::string::npos ? all.size() : end;
    }
    return lines;
  }
  std::vector<std::string> texts;
};

using vk::kF11;
using vk::kF12;
using vk::kLeftAlt;
using vk::kLeftButton;
using vk::kLeftControl;
using vk::kLeftShift;
using vk::kRightAlt;
using vk::kRightButton;
using vk::kRightShift;
inline constexpr std::int64_t kCounterTicksPerMs = 10'000;

// The recorder over the fake desktop, the program's main window and notepad in front, driven as the poll
// timer and the user would.
class RecorderTest : public ::testing::Test {
 public:
  RecorderTest() { desktop.windows.foreground = notepad; }

  void Start(RecordingOptions options = {}, RecordingKeys keys = {}) { recorder.Start(keys, options); }
  // 50 ms pass, then the chain checks its hooks and the poll ticks.
  void Tick() {
    desktop.SleepMilliseconds(50);
    chain.OnHealthTick();
    recorder.OnPollTick();
  }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) Tick();
  }
  void Tap(std::uint16_t vk) {
    desktop.UserKey(vk, true);
    desktop.UserKey(vk, false);
  }
  std::vector<std::string> Recorded() const { return sink.Lines(); }

  testing::FakeDesktop desktop;
  CollectingSink sink;
  WindowHandle mainWindow =
      desktop.windows.Add({.className = "TapwrightMain", .text = "Tapwright", .thread = 1, .process = 1});
  // Its client area starts at (108, 130) on the screen.
  WindowHandle notepad = desktop.windows.Add({.className = "Notepad",
                                              .text = "無題 - メモ帳",
                                              .rect = {100, 100, 700, 500},
                                              .clientOffset = {8, 30}});
  InputChain chain{desktop.hooks, desktop, desktop};
  Recorder recorder{desktop.platform(), chain, sink, [this] { return mainWindow; }};
};

using Lines = std::vector<std::string>;

}  // namespace tapwright
