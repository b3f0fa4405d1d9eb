/*
 * Plays lines that name a file, a web address, a folder or a program with arguments, and checks
 * whether they reach the shell, start a folder window or are taken as key names instead. A shell
 * request holds the main window, what to open and its arguments. After a successful start the
 * script waits, up to a bound, until the new process is idle, so later lines do not run too early.
 */
#include "player/open_commands.h"

#include <gtest/gtest.h>

#include "platform/window_helpers.h"
#include "player/waits.h"
#include "support/script_harness.h"

namespace tapwright {
namespace {

using testing::FakeShell;
using testing::ScriptHarness;

class OpenCommandsTest : public ::testing::Test {
 protected:
  OpenCommandsTest() {
    // The folder with a comma in its name shows that a line is looked up as a path before it is
    // split at a comma.
    h_.desktop.AddFolder("c:\\data");
    h_.desktop.AddFolder("c:\\a,b");
    h_.desktop.AddFile("c:\\data\\memo.txt", "memo");
    h_.player.MainWindow = 0x5000;
  }
  ScriptHarness h_;
  FakeShell& shell_ = h_.desktop.shell;
};

TEST_F(OpenCommandsTest, EachLineOpensWhatItNames) {
  struct Case {
    std::string line;
    std::vector<FakeShell::Request> requests;
  };
  // An existing path is passed on in lower case, while web addresses and program lines keep their
  // letters. The split is at the first comma, so "a,b" stays one argument, and the blanks around
  // both halves are trimmed.
  const Case cases[] = {
      {"C:\\Data\\Memo.txt", {{0x5000, "c:\\data\\memo.txt", "", ""}}},
      {"http://Example.COM/Path?Q=A", {{0x5000, "http://Example.COM/Path?Q=A", "", ""}}},
      {"HTTPS://example.com", {{0x5000, "HTTPS://example.com", "", ""}}},
      {"notepad.exe, C:\\Memo.txt ", {{0x5000, "notepad.exe", "C:\\Memo.txt", ""}}},
      {"notepad.exe,", {{0x5000, "notepad.exe", "", ""}}},
      {" Calc.exe ,a,b", {{0x5000, "Calc.exe", "a,b", ""}}},
      {"notepad.exe", {}},  // a key name: it presses N
      {",", {}},            // one character: the key of that character
  };
  for (const Case& c : cases) {
    shell_.requests.clear();
    h_.Play(c.line);
    EXPECT_EQ(shell_.requests, c.requests) << c.line;
  }
  EXPECT_EQ(h_.desktop.TypedText(), U"n,");
  EXPECT_TRUE(h_.desktop.processes.started.empty());
}

TEST_F(OpenCommandsTest, AFolderOpensInAFolderWindowWithTheTree) {
  h_.Play("C:\\A,B");
  // The quotes keep the comma in the folder's name from being read as the end of explorer's
  // argument.
  EXPECT_EQ(h_.desktop.processes.started, std::vector<std::string>{"explorer.exe /e,\"c:\\a,b\""});
  EXPECT_TRUE(shell_.requests.empty());
}

TEST_F(OpenCommandsTest, TheOneCharacterKeyNamesOpenNothingThoughTheyNameFolders) {
  // The working directory, and the root that "/" names as well as backslash.
  h_.desktop.AddFolder(".");
  h_.desktop.AddFolder("\\");
  h_.Play(".\r\n/\r\n\\");
  EXPECT_TRUE(h_.desktop.processes.started.empty());
  EXPECT_TRUE(shell_.requests.empty());
  std::vector<std::uint16_t> pressed;
  for (const InputRecord& record : h_.desktop.sent) {
    if ((record.flags & kKeyEventKeyUp) == 0) pressed.push_back(record.vk);
  }
  EXPECT_EQ(pressed, (std::vector<std::uint16_t>{110, 111, 220})) << "keypad . and /, the backslash key";
}

TEST_F(OpenCommandsTest, AFolderWindowThatCannotStartIsARunTimeError) {
  // No process comes back, which is an error here, while a failed shell request in the next test
  // lets the script go on.
  h_.desktop.processes.startResult = std::nullopt;
  EXPECT_TRUE(h_.FailsAsLine("c:\\data"));
}

TEST_F(OpenCommandsTest, AShellFailureShowsNothingAndTheScriptGoesOn) {
  shell_.result = {.succeeded = false, .processId = 0};
  h_.Play("notepad.exe,x\r\na");
  EXPECT_EQ(h_.desktop.TypedText(), U"a");
}

TEST_F(OpenCommandsTest, WaitsForTheStartedProgramWithinItsBound) {
  struct Case {
    std::string name;
    std::optional<std::uint32_t> idleAt;  // nullopt: never
    std::uint32_t minMs, maxMs;
  };
  // The upper bounds leave slack for the steps in which the wait checks the process.
  const Case cases[] = {
      {"ready at once", 0, 0, 5},
      {"ready after two seconds", 2000, 2000, 2100},
      {"never ready: the bound", std::nullopt, kProgramIdleBoundMs, kProgramIdleBoundMs + 100},
  };
  for (const Case& c : cases) {
    // A new harness per case, so idle times and elapsed time are counted from a fresh clock.
    ScriptHarness h;
    h.desktop.shell.result = {.succeeded = true, .processId = 77};
    h.windows.SetProcessIdleAt(77, c.idleAt);
    const std::uint32_t elapsed = h.Elapsed("notepad.exe,");
    EXPECT_GE(elapsed, c.minMs) << c.name;
    EXPECT_LE(elapsed, c.maxMs) << c.name;
  }
}

TEST_F(OpenCommandsTest, AStopRequestEndsTheWaitForAProgram) {
  shell_.result = {.succeeded = true, .processId = 77};
  h_.windows.SetProcessIdleAt(77, std::nullopt);
  h_.desktop.At(1000, [this] { h_.player.IsPlaying = false; });
  const std::uint32_t elapsed = h_.Elapsed("notepad.exe,\r\na");
  EXPECT_LE(elapsed, 1100u);
  // The stop ends the whole pass, not just the wait, so the line after it types nothing.
  EXPECT_EQ(h_.desktop.TypedText(), U"");
}

}  // namespace
}  // namespace tapwright
