// Modal windows of the main window: every one holds the program alike (only show/hide acts under it, and
// what the schedule has due runs once after it), except the box at a playback's end, which holds nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main_controller_fixture.h"
#include "options/schedule.h"
#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

using testing::FakeMainView;

// Opens the program's modal windows one after another and, while each is up, presses keys, clicks
// and lets scheduled times pass, to check what is held back and what still acts. DialogsWithAUser
// wraps the fake file dialogs and calls back while the chosen one shows; boxes and the options
// dialog do the same through callbacks of the fake view. ModalWindowTest builds its own controller
// over that wrapped platform, and StartProgram replaces it with a fresh one at a fixed time of
// day. The callbacks run nested inside the controller call that opened the window, so the clock
// moves on before that call returns.
constexpr std::int64_t kNine = 20'000 * kSecondsPerDay + 9 * 3600;
using vk::kF11;
constexpr std::string_view kMacro = "C:\\Tapwright\\Macro\\m.txt";
constexpr std::string_view kScheduled = "C:\\Tapwright\\Macro\\s.txt";

// The common dialogs with a user in front of them: while the chosen one shows, whileOpen runs, as the
// dialog's own message loop would run what arrives meanwhile.
class DialogsWithAUser final : public FileDialogs {
 public:
  enum class Kind { kNone, kOpen, kSave, kReplace, kShell };
  explicit DialogsWithAUser(FileDialogs& dialogs) : dialogs_(dialogs) {}

  std::string ShowOpenDialog(WindowHandle owner, std::string_view title, const DialogFilter& filter,
                             std::int32_t filterIndex, std::string_view initialFolder) override {
    // Runs before the inner dialog is asked, so the controller is still waiting for its answer
    // while whileOpen acts.
    Shows(Kind::kOpen);
    return dialogs_.ShowOpenDialog(owner, title, filter, filterIndex, initialFolder);
  }
  std::optional<SaveDialogResult> ShowSaveDialogRaw(WindowHandle owner, std::string_view title,
                                                    const DialogFilter& filter, std::int32_t filterIndex,
                                                    std::string_view initialFolder) override {
    Shows(Kind::kSave);
    return dialogs_.ShowSaveDialogRaw(owner, title, filter, filterIndex, initialFolder);
  }
  bool ConfirmReplace(WindowHandle owner, std::string_view title, std::string_view path) override {
    Shows(Kind::kReplace);
    return dialogs_.ConfirmReplace(owner, title, path);
  }
  std::string ShowFolderDialog(WindowHandle owner, std::string_view title) override {
    // Passed straight on: no Kind stands for the folder dialog, so whileOpen never runs under it.
    return dialogs_.ShowFolderDialog(owner, title);
  }
  std::int32_t ShellFileOperation(WindowHandle owner, std::string_view from, std::string_view to,
                                  std::int32_t operation) override {
    Shows(Kind::kShell);
    return dialogs_.ShellFileOperation(owner, from, to, operation);
  }

  // With kNone nothing is held, since no method reports that kind.
  Kind held = Kind::kNone;
  std::function<void()> whileOpen;

 private:
  // Only the chosen kind calls back. With kReplace held, the save dialog that comes first passes
  // without running whileOpen, and the question after it does.
  void Shows(Kind kind) {
    if (kind == held && whileOpen) whileOpen();
  }

  FileDialogs& dialogs_;
};

// The members are given by position, so their order here must be the one Platform takes them in.
// Only the dialogs differ from the platform passed in.
Platform WithDialogs(Platform platform, FileDialogs& dialogs) {
  return {platform.clock,    platform.events,    platform.input,  platform.files,     platform.codec,
          platform.windows,  platform.clipboard, platform.shell,  platform.processes, platform.html,
          dialogs,           platform.hotkeys,   platform.timers, platform.tray,      platform.hooks,
          platform.registry, platform.screen,    platform.workers};
}

// The program at 9:00:00 with F8 for m.txt, ScrollLock as the Pause/Resume key and s.txt scheduled; the
// editor shows the user's script.
class ModalWindowTest : public MainControllerTest {
 public:
  ModalWindowTest() {
    desktop.AddFile(std::string(kMacro), "KEY m");
    desktop.AddFile(std::string(kScheduled), "KEY s");
    // The length is given because the text holds zero bytes: without it the string would end after
    // the G, at 4 bytes instead of 6.
    desktop.AddFile("C:\\Tapwright\\Macro\\picture.png", std::string("\x89PNG\0\0", 6));
    program_ = std::make_unique<MainController>(platform_, window);
  }

  void StartProgram(const std::string& schedule, const std::string& more = "") {
    // The settings go through the CP932 encoder because the schedule words are Japanese.
    desktop.AddFile(std::string(kIni),
                    desktop.codec
                        .EncodeCp932("[Macro]\r\nHotkey=" + std::to_string(kF8) + "|0|F8|" +
                                     std::string(kMacro) + "\r\nHotkeyStop=" + std::to_string(kScrollLock) +
                                     "\r\nAuto=" + schedule + "\r\n" + more)
                        .value());
    // kNine adds 9 * 3600 = 32,400 seconds to a whole number of days, so the clock reads 9:00:00
    // and a schedule for 9:00:03 is due three seconds on.
    desktop.SetLocalTime(kNine);
    // Taken before the program starts, so time spent in Start counts towards the seconds given to
    // RunUntil.
    startMs_ = desktop.NowMilliseconds();
    // The one going takes its handlers off the desktop: it goes before the next one comes.
    program_.reset();
    program_ = std::make_unique<MainController>(platform_, window);
    ASSERT_TRUE(program_->Start("").keepRunning);
    window.SetEditorText("KEY e");
    window.visible = true;
  }
  MainController& program() { return *program_; }
  // Moves the clock to a moment counted from StartProgram, not by a span. The signed difference
  // survives a wrap of the 32-bit clock, and a moment already past returns at once, which matters
  // when a nested call has carried the clock further.
  void RunUntil(double secondsAfterStart) {
    const std::uint32_t end = startMs_ + static_cast<std::uint32_t>(secondsAfterStart * 1000);
    while (static_cast<std::int32_t>(end - desktop.NowMilliseconds()) > 0) desktop.RunFor(1);
  }
  // Gives the middle of a row, so that the click does not fall on a border: row 2 gives two and a
  // half row heights.
  static std::int32_t RowY(std::int32_t row) {
    return row * FakeMainView::kTreeRowTwips + FakeMainView::kTreeRowTwips / 2;
  }
  std::int32_t RowOf(std::string_view text) const {
    for (std::size_t i = 0; i < window.treeNodes.size(); ++i) {
      if (window.treeNodes[i].text == text) return static_cast<std::int32_t>(i);
    }
    // Marks the test as failed but lets it go on, with the first row as the answer.
    ADD_FAILURE() << "no node " << text;
    return 0;
  }

  // Declared ahead of platform_ and program_ because members are built in this order and destroyed
  // in reverse: the platform needs the wrapper, and the controller must go before the dialogs and
  // the window it works with.
  DialogsWithAUser dialogs{desktop.dialogs};
  FakeMainView window;

 private:
  Platform platform_ = WithDialogs(desktop.platform(), dialogs);
  std::unique_ptr<MainController> program_;
  std::uint32_t startMs_ = 0;
};

TEST_F(ModalWindowTest, EveryModalWindowHoldsTheProgramAlikeAndTheScheduleRunsOnceAfterIt) {
  struct Case {
    const char* name;
    // Opens the window; under runs while it is open.
    std::function<void(ModalWindowTest&, const std::function<void()>& under)> open;
    // The options dialog gives up every hotkey, for its hotkey boxes to take the keys the user presses.
    bool hotkeys = true;
  };
  // Wraps an action that leads to a file dialog. kind and act are captured by value because the
  // inner function runs after this call has returned; whileOpen is cleared so that under is not
  // called once its case is over.
  const auto inDialog = [](DialogsWithAUser::Kind kind, std::function<void(ModalWindowTest&)> act) {
    return [kind, act](ModalWindowTest& t, const std::function<void()>& under) {
      t.dialogs.held = kind;
      t.dialogs.whileOpen = under;
      act(t);
      t.dialogs.whileOpen = nullptr;
    };
  };
  const auto inBox = [](std::function<void(ModalWindowTest&)> act) {
    return [act](ModalWindowTest& t, const std::function<void()>& under) {
      // Holding under by reference is enough, as the box opens and closes within act.
      t.window.whileBoxOpen = [&under](const std::string&) { under(); };
      act(t);
      t.window.whileBoxOpen = nullptr;
    };
  };
  const Case cases[] = {
      {"the options dialog",
       [](ModalWindowTest& t, const std::function<void()>& under) {
         t.window.onOptionsDialog = [&under](OptionsDialog&) { under(); };
         t.program().OnOptionItem(OptionItem::kDialog);
         t.window.onOptionsDialog = nullptr;
       },
       false},
      {"a dialog of the command menu",
       [](ModalWindowTest& t, const std::function<void()>& under) {
         // No dialog is shown here: the scope alone puts the controller into the state such a
         // dialog brings.
         const MainController::ModalWindowScope modal(t.program());
         under();
       }},
      {"the save dialog", inDialog(DialogsWithAUser::Kind::kSave,
                                   [](ModalWindowTest& t) { t.program().OnButton(MainButton::kSave); })},
      {"the question whether to replace a file",
       inDialog(DialogsWithAUser::Kind::kReplace,
                [](ModalWindowTest& t) {
                  // The name m with the first filter leads to the m.txt that already exists, which
                  // brings up the question.
                  t.desktop.dialogs.saveAnswers.push_back(SaveDialogResult{"C:\\Tapwright\\Macro\\m", 1});
                  t.program().OnButton(MainButton::kSave);
                })},
      {"the open dialog", inDialog(DialogsWithAUser::Kind::kOpen,
                                   [](ModalWindowTest& t) { t.program().OnButton(MainButton::kOpen); })},
      {"the shell's question before a delete",
       inDialog(DialogsWithAUser::Kind::kShell,
                [](ModalWindowTest& t) {
                  t.program().OnTreeMouseUp(TreeMouseButton::kRight, RowY(t.RowOf("picture.png")));
                  t.program().OnTreeMenuItem(TreeMenuItem::kDelete);
                })},
      {"the overwrite question", inBox([](ModalWindowTest& t) {
         t.program().OnTreeMouseUp(TreeMouseButton::kLeft, RowY(t.RowOf("m.txt")));
         t.window.SetEditorText("KEY e");
         // The answer is no, so m.txt keeps its text.
         t.window.confirmAnswer = false;
         t.program().OnFileMenuItem(FileMenuItem::kOverwriteSave);
       })},
      {"a warning", inBox([](ModalWindowTest& t) {
         t.program().OnTreeMouseUp(TreeMouseButton::kLeft, RowY(t.RowOf("picture.png")));
       })},
      {"a message", inBox([](ModalWindowTest& t) { t.program().OnHelpItem(HelpItem::kVersion); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Typed text adds up over the whole test, and an s left from the case before would spoil the
    // checks for none and for one.
    desktop.sent.clear();
    window.calls.clear();
    StartProgram("毎日,9:00:03," + std::string(kScheduled));
    RunUntil(1);
    bool opened = false;
    c.open(*this, [&] {
      opened = true;
      // Opening the window leaves calls of its own, and the list compared below is exact.
      window.calls.clear();
      for (const std::uint32_t key : {kPause, kScrollLock, kF8, kF11}) desktop.hotkeys.Press(0, key);
      program().OnTray(TrayClick::kRightButtonDown);
      program().OnFileMenuItem(FileMenuItem::kPlay);
      program().OnButton(MainButton::kRecord);
      program().OnTreeMouseUp(TreeMouseButton::kLeft, RowY(RowOf("s.txt")));
      program().OnTreeDoubleClick(RowY(RowOf("s.txt")));
      // Past the scheduled time.
      RunUntil(4);
      EXPECT_EQ(desktop.TypedText(), U"");
      EXPECT_FALSE(program().Recording());
      // Neither the click nor the double click on s.txt may load it over the user's script.
      EXPECT_EQ(window.editorText, "KEY e");
      // Show/hide reaches a window hidden under the modal one, by its key and by the tray icon.
      if (c.hotkeys) {
        // Alt with F11 is the show/hide key. Under the options dialog no hotkey is registered, so
        // the tray icon has to do the hiding there.
        desktop.hotkeys.Press(kHotkeyAlt, kF11);
      } else {
        program().OnTray(TrayClick::kLeftButtonDown);
      }
      EXPECT_FALSE(window.visible);
      program().OnTray(TrayClick::kLeftButtonDown);
      EXPECT_TRUE(window.visible);
      EXPECT_EQ(window.calls,
                (std::vector<std::string>{"Show kHide", "BringToFront", "Show kShow", "BringToFront"}));
    });
    // The checks above sit in a callback, so a window that never opened would skip them all
    // without a failure.
    ASSERT_TRUE(opened);
    // The run was due at second 3, passed while the window was open until second 4, and is made up
    // by second 5. The wait to second 8 shows that it does not come twice.
    RunUntil(5);
    EXPECT_EQ(desktop.TypedText(), U"s") << "the scheduled time runs once when the window has closed";
    RunUntil(8);
    EXPECT_EQ(desktop.TypedText(), U"s");
    program().OnClose();
  }
}

TEST_F(ModalWindowTest, TheEndMessageHoldsNothingAndOneShowsAtATime) {
  StartProgram("インターバル,0:00:02," + std::string(kScheduled), "EndNotifer=2\r\n");
  std::vector<std::string> underTheBox;
  window.whileBoxOpen = [&](const std::string& box) {
    // Just the first box keeps the user away. A later one closes at once, so the clock is not held
    // a second time.
    if (!underTheBox.empty()) return;
    // The playback and what started it are over: the editor has the user's script back.
    underTheBox.push_back(box + (program().Player().IsPlaying ? ", playing" : "") + ", editor " +
                          window.editorText);
    // The first run is at second 2, so the key comes about half a second later, while the box is
    // still up.
    desktop.At(desktop.NowMilliseconds() + 500, [this] { desktop.hotkeys.Press(0, kF8); });
    // The user comes back after five seconds.
    RunUntil(7.5);
  };
  // The first box opens within this call and carries the clock to 7.5, so the loop finds second 3
  // already past and stops. By then s came at 2, m near 2.5, and s at 4 and 6.
  RunUntil(3);
  EXPECT_EQ(underTheBox, (std::vector<std::string>{"ShowMessage 再生が終了しました, editor KEY e"}));
  EXPECT_EQ(desktop.TypedText(), U"smss")
      << "the macro hotkey and the runs of 4 and 6 seconds go on under it";
  EXPECT_EQ(window.mostBoxesOpen, 1);
  EXPECT_EQ(window.CallsStartingWith("ShowMessage").size(), 1u) << "the box stood for the ends under it";
  EXPECT_EQ(window.editorText, "KEY e");
  // The run at second 8 ends after the first box has closed, so it adds one more s and shows a box
  // of its own.
  RunUntil(8.5);
  EXPECT_EQ(desktop.TypedText(), U"smsss");
  EXPECT_EQ(window.CallsStartingWith("ShowMessage").size(), 2u);
}

TEST_F(ModalWindowTest, AMacroOnTheCommandLineShowsItsEndMessageBeforeTheProgramEnds) {
  // Written after the controller was built and before Start, so the setting counts only if Start
  // reads it.
  desktop.AddFile(std::string(kIni), "[Macro]\r\nEndNotifer=2\r\n");
  // The macro, its end message and the decision not to keep running all fall within Start, so the
  // checks need no RunFor.
  EXPECT_FALSE(program().Start(std::string(kMacro)).keepRunning);
  EXPECT_EQ(desktop.TypedText(), U"m");
  EXPECT_EQ(window.CallsStartingWith("ShowMessage"),
            std::vector<std::string>{"ShowMessage 再生が終了しました"});
}

}  // namespace
}  // namespace tapwright
