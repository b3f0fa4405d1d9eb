// A playback on its own, with the program's state as flags: the end message waits until nothing it would
// stand in front of runs, and never shows once the program ends.
#include "shell/playback.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/main_commands.h"
#include "support/fake_desktop.h"
#include "support/fake_main_view.h"

namespace tapwright {
namespace {

// The setting EndNotifer's value for a message box.
constexpr std::int32_t kMessageBox = 2;

class PlaybackTest : public ::testing::Test {
 public:
  PlaybackTest() {
    view.editorText = "KEY a";
    desktop.platform().timers.SetHandler([this](int id) {
      if (id == kEndMessageTimer) playback.OnEndMessageTimer();
    });
  }
  ~PlaybackTest() override { desktop.platform().timers.SetHandler(nullptr); }

  std::size_t EndMessages() const { return view.CallsStartingWith("ShowMessage").size(); }

  testing::FakeDesktop desktop;
  testing::FakeMainView view;
  InputChain input{desktop.platform().hooks, desktop.platform().input, desktop.platform().clock};
  ProgramIcon icon{view, desktop.platform().tray};
  bool recording = false;
  bool modalOpen = false;
  std::uint32_t windowWait = 0;
  Playback playback{desktop.platform(),
                    input,
                    {.editor = view, .window = view, .controls = view, .icon = icon},
                    {.press = [](int) {},
                     .readEndNotifier = [] { return kMessageBox; },
                     .readWindowLineWait = [this] { return windowWait; },
                     .keepOnTop = [] { return false; },
                     .recording = [this] { return recording; },
                     .modalOpen = [this] { return modalOpen; },
                     .keys = []() -> const HotkeyTable* { return nullptr; }}};
};

TEST_F(PlaybackTest, TheEndMessageWaitsForWhatHoldsTheProgramAndShowsOnceAfterIt) {
  struct Case {
    const char* name;
    bool PlaybackTest::*hold;
  };
  for (const Case& c :
       {Case{"a recording", &PlaybackTest::recording}, Case{"a modal window", &PlaybackTest::modalOpen}}) {
    SCOPED_TRACE(c.name);
    view.calls.clear();
    playback.Play();
    this->*c.hold = true;
    desktop.RunFor(500);
    EXPECT_EQ(EndMessages(), 0u);
    this->*c.hold = false;
    desktop.RunFor(100);
    EXPECT_EQ(EndMessages(), 1u);
    desktop.RunFor(500);
    EXPECT_EQ(EndMessages(), 1u);
    EXPECT_FALSE(desktop.timers.IsRunning(kEndMessageTimer));
  }
}

TEST_F(PlaybackTest, NoPlaybackStartsDuringARecording) {
  recording = true;
  playback.Play();
  EXPECT_EQ(desktop.TypedText(), U"");
  recording = false;
  playback.Play();
  EXPECT_EQ(desktop.TypedText(), U"a");
}

TEST_F(PlaybackTest, EachPlaybackTakesTheWindowWaitAsTheSettingHoldsItWhenItStarts) {
  struct Case {
    std::uint32_t wait;
    const char* title;
  };
  for (const Case& c : {Case{2000, "電卓"}, Case{0, "メモ帳"}}) {
    SCOPED_TRACE(c.wait);
    windowWait = c.wait;
    view.editorText = std::string("W ") + c.title + "\r\nKEY a";
    desktop.windows.foreground = 0;
    WindowHandle shown = 0;
    desktop.At(desktop.NowMilliseconds() + 600,
               [&] { shown = desktop.windows.Add({.className = "Frame", .text = c.title}); });
    playback.Play();
    EXPECT_EQ(playback.Player().WindowLineWaitMs, c.wait);
    if (c.wait != 0) {
      EXPECT_NE(shown, 0u);
      EXPECT_EQ(desktop.windows.foreground, shown) << "waited for";
    } else {
      EXPECT_EQ(shown, 0u) << "the playback ended before the window came";
      desktop.RunFor(1000);
    }
  }
  EXPECT_EQ(desktop.TypedText(), U"aa");
}

TEST_F(PlaybackTest, AProgramThatEndsShowsNoEndMessage) {
  playback.Play();
  playback.Shutdown();
  desktop.RunFor(500);
  playback.ShowWaitingEndMessage();
  EXPECT_EQ(EndMessages(), 0u);
}

}  // namespace
}  // namespace tapwright
