// The script check as the main window shows it: the gutter's marks, the caret line's reason in the status
// bar, and the option "再生前に検査" that refuses a playback of a script with a line that would fail.
#include <functional>
#include <string>
#include <vector>

#include "main_controller_fixture.h"

namespace tapwright {
namespace {

constexpr std::string_view kBadMacro = "C:\\Tapwright\\Macro\\bad.txt";
// Types a and b, then fails at its third line.
constexpr std::string_view kBadScript = "KEY a\r\nKEY b\r\nfx\r\n";

class CheckTest : public MainControllerTest {
 public:
  CheckTest() {
    desktop.AddFile(std::string(kBadMacro), std::string(kBadScript));
    view.onEditorChanged = [this] { controller.OnEditorChanged(); };
  }
  void SettingsWith(std::string_view checkBeforePlay) {
    Settings("Hotkey=" + std::to_string(kF8) + "|0|F8|" + std::string(kBadMacro) +
             "\r\nCheckBeforePlay=" + std::string(checkBeforePlay) + "\r\n");
  }
  // The title a playback that stopped at the failing line leaves.
  std::string FailedTitle() {
    SettingsWith("0");
    Start();
    view.SetEditorText(kBadScript);
    controller.OnButton(MainButton::kPlay);
    EXPECT_EQ(desktop.TypedText(), U"ab") << "with the option off the script plays up to its failing line";
    return view.title;
  }
  // Lets the quiet time pass and the check, which the fake desktop runs at once, bring its marks in.
  void LetTheCheckRun() { desktop.RunFor(LiveCheck::kQuietMs + LiveCheck::kPollMs); }
};

TEST_F(CheckTest, WithTheOptionOnEveryWayOfStartingRefusesTheScriptAtItsFailingLine) {
  const std::string failedTitle = FailedTitle();
  ASSERT_TRUE(failedTitle.starts_with("Tapwright - 3 行目: ")) << failedTitle;
  struct Case {
    const char* name;
    // The editor's script; the per-macro hotkey and the schedule play their file in its place.
    std::string_view editorText;
    std::function<void(CheckTest&, MainController&)> start;
    // More lines of setting.ini.
    std::string settings;
  };
  const Case cases[] = {
      {"Play button", kBadScript, [](CheckTest&, MainController& p) { p.OnButton(MainButton::kPlay); }},
      {"Play/Abort hotkey", kBadScript,
       [](CheckTest& t, MainController&) { t.desktop.hotkeys.Press(0, kPause); }},
      {"Pause/Resume hotkey with nothing paused", kBadScript,
       [](CheckTest& t, MainController&) { t.desktop.hotkeys.Press(0, kScrollLock); }},
      {"per-macro hotkey", "KEY e", [](CheckTest& t, MainController&) { t.desktop.hotkeys.Press(0, kF8); }},
      // Due two seconds after start-up; the schedule is looked at every 800 ms.
      {"schedule", "KEY e", [](CheckTest& t, MainController&) { t.desktop.RunFor(2900); },
       "Auto=インターバル,0:00:02," + std::string(kBadMacro) + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The option as the options dialog leaves it, read at each start.
    desktop.AddFile(std::string(kIni), desktop.codec
                                           .EncodeCp932("[Macro]\r\nHotkey=" + std::to_string(kF8) +
                                                        "|0|F8|" + std::string(kBadMacro) +
                                                        "\r\nHotkeyStop=" + std::to_string(kScrollLock) +
                                                        "\r\nCheckBeforePlay=1\r\n" + c.settings)
                                           .value());
    controller.OnClose();
    view.calls.clear();
    view.title.clear();
    desktop.sent.clear();
    // A fresh program for each way, so no hotkey or state of the one before is left.
    MainController program(desktop.platform(), view);
    view.onEditorChanged = [&] { program.OnEditorChanged(); };
    ASSERT_TRUE(program.Start("").keepRunning);
    view.SetEditorText(c.editorText);
    view.calls.clear();
    c.start(*this, program);
    EXPECT_TRUE(desktop.sent.empty()) << "the refused script typed something";
    EXPECT_EQ(view.title, failedTitle);
    EXPECT_EQ(view.CallsStartingWith("SelectEditorLine"), std::vector<std::string>{"SelectEditorLine 2"});
    EXPECT_TRUE(view.CallsStartingWith("Lock").empty()) << "the controls were locked for a refused start";
    EXPECT_FALSE(program.Player().IsPlaying);
    program.OnClose();
  }
}

TEST_F(CheckTest, ACommandLineRunOfARefusedScriptEndsAsOneThatFailed) {
  const std::string failedTitle = FailedTitle();
  controller.OnClose();
  SettingsWith("1");
  desktop.sent.clear();
  MainController program(desktop.platform(), view);
  const StartOutcome outcome = program.Start(kBadMacro);
  EXPECT_FALSE(outcome.keepRunning);
  EXPECT_EQ(outcome.exitStatus, kExitScriptFailed);
  EXPECT_EQ("Tapwright - " + outcome.message, failedTitle);
  EXPECT_TRUE(desktop.sent.empty());
}

TEST_F(CheckTest, WithTheOptionOffOrAFineScriptThePlaybackStartsAsAlways) {
  SettingsWith("1");
  Start();
  view.SetEditorText("KEY a\r\nKEY b\r\n");
  controller.OnButton(MainButton::kPlay);
  EXPECT_EQ(desktop.TypedText(), U"ab");
  EXPECT_EQ(view.title, "Tapwright");
}

TEST_F(CheckTest, TheGutterGetsTheMarksAndTheStatusBarTheCaretLinesReason) {
  SettingsWith("0");
  Start();
  view.SetEditorText("KEY a\r\nfx\r\nKEY b\r\n");
  controller.OnEditorCaretLine(1);
  EXPECT_TRUE(view.lineMarks.empty()) << "marks before the quiet time";
  desktop.RunFor(LiveCheck::kQuietMs - 1);
  EXPECT_TRUE(view.lineMarks.empty()) << "marks before the quiet time";
  LetTheCheckRun();
  EXPECT_EQ(desktop.workers.started, 1);
  ASSERT_FALSE(view.lineMarks.empty());
  const LineMark* mark = MarkOfLine(view.lineMarks, 1);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->kind, LineMarkKind::kFails);
  EXPECT_EQ(view.lineStatusText, "2 行目: " + mark->reason);
  EXPECT_FALSE(mark->reason.empty());
  // Another line has no mark: the bar's part goes.
  controller.OnEditorCaretLine(0);
  EXPECT_EQ(view.lineStatusText, "");
  controller.OnEditorCaretLine(1);
  EXPECT_EQ(view.lineStatusText, "2 行目: " + mark->reason);
  // The mended line loses its mark once the check of the new text is in.
  view.SetEditorText("KEY a\r\nKEY f\r\nKEY b\r\n");
  LetTheCheckRun();
  EXPECT_TRUE(view.lineMarks.empty());
  EXPECT_EQ(view.lineStatusText, "");
}

}  // namespace
}  // namespace tapwright
