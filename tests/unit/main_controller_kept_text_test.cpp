// The editor's text kept beside setting.ini: when it is written, what the next start shows, and what the
// status bar says of the current file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/kept_text.h"
#include "main_controller_fixture.h"
#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

using testing::FakeDesktop;
using testing::FakeMainView;

constexpr std::string_view kKeptFile = "C:\\Tapwright\\KeptText.txt";
constexpr std::string_view kMacroA = "C:\\Tapwright\\Macro\\a.txt";
constexpr std::string_view kStartMacro = "C:\\Tapwright\\Macro\\start.txt";
using vk::kF8;

// One run of the program over the test's desktop: its window and its controller, told of every edit as
// the real editor tells.
struct ProgramRun {
  // The handler captures this, so a run must stay at one address for its whole life; Start
  // therefore hands it out in a unique_ptr. The window goes into the shared desktop, so a later
  // run adds a second one beside it.
  explicit ProgramRun(FakeDesktop& desktop) : controller(desktop.platform(), view) {
    view.mainWindow = desktop.windows.Add({.className = "TapwrightMain", .text = "Tapwright"});
    view.onEditorChanged = [this] { controller.OnEditorChanged(); };
  }
  // The current file, as the overwrite save names it; "" when it would open the save dialog instead.
  std::string CurrentFile() {
    // Answering no lets the question be read without the overwrite going through, so asking for
    // the current file leaves the macro on disk as it was. The answer stays no for the rest of the
    // run.
    view.confirmAnswer = false;
    // The view's call log grows over the whole run, so only a higher count shows that this save
    // asked something.
    const std::size_t asked = view.CallsStartingWith("ConfirmOkCancel ").size();
    controller.OnFileMenuItem(FileMenuItem::kOverwriteSave);
    const std::vector<std::string> questions = view.CallsStartingWith("ConfirmOkCancel ");
    if (questions.size() == asked) return "";
    // The question carries the path after its first line break: from
    // "...\r\nC:\\Tapwright\\Macro\\a.txt" the two skipped characters leave the bare path. A
    // change to the wording that adds an earlier line break would break this.
    return questions.back().substr(questions.back().find("\r\n") + 2);
  }
  void OpenByDrop(std::string_view path) { controller.OnDrop({std::string(path)}, std::nullopt); }

  // Declared before the controller, which holds on to it: members are built in this order and
  // destroyed in reverse, so the window outlives its controller.
  FakeMainView view;
  MainController controller;
};

// Unlike MainControllerTest, this fixture owns no controller. Files, clock and windows live in the
// desktop, and each test starts as many runs over it as it needs, which is how one run's kept text
// reaches the next.
class KeptTextTest : public ::testing::Test {
 public:
  KeptTextTest() {
    desktop.AddFolder("C:\\Tapwright");
    desktop.AddFolder("C:\\Tapwright\\Macro");
    desktop.AddFile(std::string(kMacroA), "KEY a\r\n");
  }

  void Settings(std::string lines) { desktop.AddFile(std::string(kIni), "[Macro]\r\n" + lines); }
  std::optional<KeptText> Kept() { return ReadKeptText(desktop, kKeptFile); }
  void KeepBeforeStart(const KeptText& kept) {
    // ASSERT_TRUE returns from this helper only: a failed write is reported, but the calling test
    // goes on.
    ASSERT_TRUE(WriteKeptText(desktop, kKeptFile, kept).succeeded);
  }
  // A run of the program, started with these arguments.
  std::unique_ptr<ProgramRun> Start(std::string_view arguments = "", bool keepsRunning = true) {
    auto run = std::make_unique<ProgramRun>(desktop);
    // EXPECT, not ASSERT, because the fatal form cannot be used in a function that returns a
    // value.
    EXPECT_EQ(run->controller.Start(arguments).keepRunning, keepsRunning) << arguments;
    return run;
  }

  FakeDesktop desktop;
};

TEST_F(KeptTextTest, WhatTheEditorHeldComesBackWithItsFileAfterACloseALogOffOrACrash) {
  struct Case {
    const char* name;
    std::function<void(ProgramRun&)> end;
  };
  const Case cases[] = {
      {"closed", [](ProgramRun& run) { run.controller.OnClose(); }},
      {"the session ended", [](ProgramRun& run) { run.controller.OnEndSession(); }},
      // Nothing of the program runs after a crash: what the quiet after the last edit wrote is all there is.
      {"crashed", [this](ProgramRun&) { desktop.RunFor(3100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the text kept by the previous case would be restored into the first run, and
    // the dropped file would no longer be the only source of what the editor shows.
    desktop.RemovePath(kKeptFile);
    const auto first = Start();
    first->OpenByDrop(kMacroA);
    // What code page 932 cannot hold is kept as it is.
    first->view.Type("KEY 𠮷 😀\r\n");
    c.end(*first);

    // The first run is still alive here and, in the crash case, was never told to close, so only
    // what is already on disk can bring the text back.
    const auto next = Start();
    EXPECT_EQ(next->view.editorText, "KEY a\r\nKEY 𠮷 😀\r\n");
    EXPECT_EQ(next->view.fileStatusText, "a.txt（変更あり）");
    EXPECT_EQ(next->CurrentFile(), kMacroA);
  }
}

TEST_F(KeptTextTest, TheStartUpMacroGivesWayOnlyToATextNothingElseHolds) {
  struct Case {
    const char* name;
    std::optional<KeptText> kept;
    bool startMacro;
    std::string editor;
    std::string currentFile;
    std::string fileStatus;
  };
  // The text goes one line beyond what a.txt holds, while savedA below equals the file exactly.
  // That difference is what the first and third cases turn on.
  const KeptText unsavedOfA{.text = "KEY a\r\nKEY b", .file = std::string(kMacroA), .unsaved = true};
  const KeptText savedA{.text = "KEY a\r\n", .file = std::string(kMacroA), .unsaved = false};
  const KeptText unsavedNew{.text = "KEY new", .file = "", .unsaved = true};
  const Case cases[] = {
      {"an unsaved text wins", unsavedOfA, true, "KEY a\r\nKEY b", std::string(kMacroA), "a.txt（変更あり）"},
      {"a new text never saved wins", unsavedNew, true, "KEY new", "", "無題（変更あり）"},
      // The file holds it: nothing is lost by showing the start-up macro, as its Part says.
      {"a saved text gives way", savedA, true, "KEY s\r\n", "", "無題"},
      {"a saved text without a start-up macro", savedA, false, "KEY a\r\n", std::string(kMacroA), "a.txt"},
      {"nothing kept", std::nullopt, true, "KEY s\r\n", "", "無題"},
      {"nothing at all", std::nullopt, false, "", "", "無題"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.RemovePath(kKeptFile);
    if (c.kept) KeepBeforeStart(*c.kept);
    desktop.RemovePath(kStartMacro);
    if (c.startMacro) desktop.AddFile(std::string(kStartMacro), "KEY s\r\n");
    // The setting names the start-up macro in every case, so the cases without one cover a
    // configured file that is missing, not an absent setting.
    Settings("DefMacro=" + std::string(kStartMacro) + "\r\n");
    const auto run = Start();
    EXPECT_EQ(run->view.editorText, c.editor);
    EXPECT_EQ(run->view.fileStatusText, c.fileStatus);
    EXPECT_EQ(run->CurrentFile(), c.currentFile);
  }
}

// The status comes from comparing the kept text with the file at start-up, not from the stored
// unsaved flag alone: an unsaved "KEY b" whose file now also holds "KEY b" shows as unchanged, and
// a saved text whose file is gone shows as changed.
TEST_F(KeptTextTest, AKeptTextIsMatchedAgainstWhatItsFileHoldsNow) {
  struct Case {
    const char* name;
    KeptText kept;
    std::optional<std::string> fileBytes;
    std::string editor;
    std::string fileStatus;
  };
  const Case cases[] = {
      // Changed on disk since it was saved: the file's text is the newer one.
      {"saved, the file changed since",
       {"KEY a\r\n", std::string(kMacroA), false},
       "KEY other\r\n",
       "KEY other\r\n",
       "a.txt"},
      {"saved, the file gone",
       {"KEY a\r\n", std::string(kMacroA), false},
       std::nullopt,
       "KEY a\r\n",
       "a.txt（変更あり）"},
      {"unsaved, the file saved elsewhere since",
       {"KEY b\r\n", std::string(kMacroA), true},
       "KEY b\r\n",
       "KEY b\r\n",
       "a.txt"},
      {"unsaved, the file gone",
       {"KEY b\r\n", std::string(kMacroA), true},
       std::nullopt,
       "KEY b\r\n",
       "a.txt（変更あり）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeepBeforeStart(c.kept);
    // The fixture's constructor created a.txt, so it has to go first; a case without bytes then
    // really starts with the file missing.
    desktop.RemovePath(kMacroA);
    if (c.fileBytes) desktop.AddFile(std::string(kMacroA), *c.fileBytes);
    const auto run = Start();
    EXPECT_EQ(run->view.editorText, c.editor);
    EXPECT_EQ(run->view.fileStatusText, c.fileStatus);
    EXPECT_EQ(run->CurrentFile(), kMacroA) << "the overwrite save knows the file";
  }
}

TEST_F(KeptTextTest, ACommandLineRunAndARecStartLeaveTheKeptTextForTheNextStart) {
  const KeptText kept{.text = "KEY mine", .file = "", .unsaved = true};
  KeepBeforeStart(kept);
  desktop.AddFile("C:\\m.txt", "KEY m\r\n");
  {
    // The playback is over when Start returns, hence keepRunning false and the "m" already typed
    // on the next line.
    const auto played = Start("C:\\m.txt", false);
    EXPECT_EQ(desktop.TypedText(), U"m");
    played->controller.OnClose();
  }
  {
    const auto recording = Start("/rec");
    EXPECT_EQ(recording->view.editorText, "") << "the recording starts in an empty editor";
    desktop.windows.foreground = desktop.windows.Add({.className = "Notepad", .visible = true});
    desktop.UserKey('A', true);
    desktop.RunFor(100);
    desktop.UserKey('A', false);
    // Longer than the quiet time after which an ordinary run keeps its text, so a recording that
    // wrongly kept its own would be caught below.
    desktop.RunFor(3200);
    recording->controller.OnClose();
    // Shows that a recording really took place; otherwise the kept text could have survived merely
    // because nothing happened.
    EXPECT_TRUE(desktop.ReadFileBytes("C:\\Tapwright\\Macro\\Rec.txt"));
  }
  EXPECT_EQ(Kept(), kept);
  EXPECT_EQ(Start()->view.editorText, "KEY mine");
}

TEST_F(KeptTextTest, TheTextIsKeptAFewSecondsAfterTheLastChangeNotOnEveryKey) {
  const auto run = Start();
  // Counted from here because the start may write files of its own.
  const int writesAtStart = desktop.writeCount;
  for (char key : std::string_view("KEY abc")) {
    run->view.Type(std::string(1, key));
    desktop.RunFor(1000);
  }
  EXPECT_EQ(desktop.writeCount, writesAtStart) << "each key put the keeping off";
  // With the 1000 ms after the last key this makes 3100 ms of quiet. The earlier gaps of 1000 ms
  // were too short, so seven keys lead to a single write.
  desktop.RunFor(2100);
  EXPECT_EQ(desktop.writeCount, writesAtStart + 1);
  EXPECT_EQ(Kept(), (KeptText{.text = "KEY abc", .file = "", .unsaved = true}));
  // Nothing changed since: nothing more is written, not at the exit either.
  desktop.RunFor(10000);
  run->controller.OnClose();
  // One write for the kept text and one for the settings at the exit; a third would mean the
  // unchanged text was written again.
  EXPECT_EQ(desktop.writeCount, writesAtStart + 2) << "the settings, once";
  EXPECT_EQ(Kept()->text, "KEY abc");
}

TEST_F(KeptTextTest, NothingIsKeptWhileAPlaybackShowsAMacroInTheEditor) {
  desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n5000\r\nKEY n\r\n");
  Settings("Hotkey=" + std::to_string(kF8) + "|0|F8|C:\\Tapwright\\Macro\\m.txt\r\n");
  const auto run = Start();
  run->view.Type("KEY mine");
  std::vector<std::optional<KeptText>> seen;
  // Undisturbed, the text would be kept by 3100 ms, so the look at 3500 would find it. The macro
  // starts at 1000 and waits 5000 ms, so the first two looks fall within the playback and the one
  // at 6500 soon after it, before a new quiet time is over.
  for (std::uint32_t at : {3500u, 5000u, 6500u}) {
    desktop.At(desktop.NowMilliseconds() + at, [&] { seen.push_back(Kept()); });
  }
  desktop.At(desktop.NowMilliseconds() + 1000, [&] { desktop.hotkeys.Press(0, kF8); });
  // Reaches the hotkey press at 1000 ms; the macro plays to its end inside that press, so "mn" is
  // complete when this returns.
  desktop.RunFor(1100);
  EXPECT_EQ(desktop.TypedText(), U"mn");
  EXPECT_EQ(run->view.editorText, "KEY mine");
  // Kept a few seconds after the editor had the user's text back, never before.
  desktop.RunFor(3100);
  EXPECT_EQ(seen, (std::vector<std::optional<KeptText>>{std::nullopt, std::nullopt, std::nullopt}));
  EXPECT_EQ(Kept(), (KeptText{.text = "KEY mine", .file = "", .unsaved = true}));
}

TEST_F(KeptTextTest, TheStatusBarNamesTheCurrentFileAndSaysWhenTheTextDiffersFromIt) {
  desktop.AddFile("C:\\Tapwright\\Macro\\bare.txt", "KEY b");
  const auto run = Start();
  FakeMainView& view = run->view;
  struct Step {
    const char* name;
    std::function<void()> act;
    std::string status;
  };
  // The steps build on each other in one run, so their order matters: "changed back", for
  // instance, needs a.txt open from two steps earlier.
  const Step steps[] = {
      {"started empty", [] {}, "無題"},
      {"typed", [&] { view.Type("KEY x"); }, "無題（変更あり）"},
      {"opened", [&] { run->OpenByDrop(kMacroA); }, "a.txt"},
      {"changed", [&] { view.Type("KEY y"); }, "a.txt（変更あり）"},
      {"changed back", [&] { view.SetEditorText("KEY a\r\n"); }, "a.txt"},
      // Saving adds the line break the file lacks: nothing the user typed differs from it.
      {"a file without its last line break", [&] { run->OpenByDrop("C:\\Tapwright\\Macro\\bare.txt"); },
       "bare.txt"},
      {"saved as another file",
       [&] {
         view.Type("\r\nKEY z");
         // Queued before the button is pressed, since the dialog takes its answer during the save.
         desktop.dialogs.saveAnswers.push_back(SaveDialogResult{"C:\\Tapwright\\Macro\\b.txt", 1});
         run->controller.OnButton(MainButton::kSave);
       },
       "b.txt"},
      {"cleared", [&] { run->controller.OnButton(MainButton::kClear); }, "無題"},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(view.fileStatusText, step.status) << step.name;
  }
}

TEST_F(KeptTextTest, ATextThatCannotBeKeptIsSaidBesideTheOtherMessages) {
  // Taken before the start, so that the hotkey message is already in the status bar when the
  // failed write adds its line. The test expects both, hotkeys first.
  desktop.hotkeys.TakeByOtherProgram(kHotkeyAlt, 122);
  desktop.FailWritesTo(std::string(kKeptFile), "アクセスが拒否されました。");
  const auto run = Start();
  run->view.Type("KEY a");
  desktop.RunFor(3100);
  EXPECT_EQ(run->view.statusText,
            "使えないホットキー: 表示・非表示（このキーの組み合わせは、ほかのプログラムが使っています）\r\n"
            "編集中のテキストを保存できません（アクセスが拒否されました。）");
}

}  // namespace
}  // namespace tapwright
