// The lines of a recording's key and button events, and its timing and window lines, driven through the
// recorder over the fake desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "recorder_fixture.h"
#include "support/script_harness.h"

namespace tapwright {
namespace {

TEST_F(RecorderTest, ShiftAndALetterInOneTickGiveTheirLinesInTheOrderPressed) {
  Start();
  desktop.UserKey(kLeftShift, true);
  desktop.UserKey('A', true);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"LShift Down", "A"}));
  desktop.UserKey('A', false);
  desktop.UserKey(kLeftShift, false);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"LShift Down", "A", "LShift Up"}));
}

struct Stroke {
  std::uint16_t vk;
  bool down;
  std::uint32_t atMs;
};

// A person's typing: each key goes down 90 ms after the one before and is held 120 ms, so it is still down
// when the next goes down (a letter typed twice is let go of in between); Shift goes down 40 ms before its
// character and up 50 ms after the character's press, before that key is let go.
std::vector<Stroke> HumanTyping(testing::FakeDesktop& desktop, std::u32string_view text,
                                std::uint32_t startMs) {
  std::vector<Stroke> strokes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::int16_t key = desktop.KeyForCharacter(text[i]);
    const auto vk = vk::KeyCodeOf(key);
    const bool twice = i + 1 < text.size() && desktop.KeyForCharacter(text[i + 1]) == key;
    const std::uint32_t press = startMs + 90 * static_cast<std::uint32_t>(i) + 40;
    if ((key & 0x100) != 0) {
      strokes.push_back({kLeftShift, true, press - 40});
      strokes.push_back({kLeftShift, false, press + 50});
    }
    strokes.push_back({vk, true, press});
    strokes.push_back({vk, false, press + (twice ? 80 : 120)});
  }
  std::stable_sort(strokes.begin(), strokes.end(),
                   [](const Stroke& a, const Stroke& b) { return a.atMs < b.atMs; });
  return strokes;
}

TEST_F(RecorderTest, TypingWithOverlappingKeysRecordsLinesThatPlayBackTheSameText) {
  struct Case {
    std::u32string text;
    Lines lines;
  };
  const Case cases[] = {
      {U"Ab Cd",
       {"LShift Down", "40", "A", "50", "LShift Up", "40", "B", "90", "Space", "50", "LShift Down", "40", "C",
        "50", "LShift Up", "40", "D"}},
      {U"Hello, World",
       {"LShift Down", "40", "H",  "50", "LShift Up", "40",    "E",  "90",          "L",  "90", "L",
        "90",          "O",  "90", ",",  "90",        "Space", "50", "LShift Down", "40", "W",  "50",
        "LShift Up",   "40", "O",  "90", "R",         "90",    "L",  "90",          "D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    sink.texts.clear();
    desktop.SetNow(1000);
    Start({.time = true});
    std::uint32_t nextTick = desktop.NowMilliseconds() + 50;
    for (const Stroke& stroke : HumanTyping(desktop, c.text, 1000)) {
      for (; nextTick <= stroke.atMs; nextTick += 50) {
        desktop.SetNow(nextTick);
        recorder.OnPollTick();
      }
      desktop.SetNow(stroke.atMs);
      desktop.UserKey(stroke.vk, stroke.down);
    }
    Tick();
    recorder.End();
    EXPECT_EQ(Recorded(), c.lines);

    testing::ScriptHarness replay;
    std::string script;
    for (const std::string& text : sink.texts) script += text;
    replay.Play(script);
    EXPECT_EQ(replay.desktop.TypedText(), c.text);
  }
}

TEST_F(RecorderTest, AHeldModifierRepeatsWithoutFurtherLines) {
  Start();
  for (int i = 0; i < 10; ++i) {
    desktop.UserKey(kLeftControl, true);
    Tick();
  }
  desktop.UserKey('C', true);
  desktop.UserKey('C', true);
  desktop.UserKey('C', false);
  desktop.UserKey(kLeftControl, false);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"LCtrl Down", "C", "LCtrl Up"}));
}

TEST_F(RecorderTest, AKeyHeldForASecondGivesOneLineAndAnotherPressAnother) {
  Start();
  desktop.UserKey('K', true);
  // The system repeats a held key; a repeat is no new press.
  for (int i = 0; i < 20; ++i) {
    desktop.UserKey('K', true);
    Tick();
  }
  EXPECT_EQ(Recorded(), Lines{"K"});
  desktop.UserKey('K', false);
  Tick();
  desktop.UserKey('K', true);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"K", "K"}));
}

TEST_F(RecorderTest, EveryKeyOfATickGivesItsLineInTheOrderPressed) {
  Start();
  desktop.UserKey('Z', true);
  desktop.UserKey('B', true);
  desktop.UserKey('1', true);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"Z", "B", "1"}));
}

TEST_F(RecorderTest, KeysGiveTheirLines) {
  struct Case {
    std::uint16_t vk;
    const char* line;
  };
  const Case cases[] = {{19, "Pause"}, {37, "←"},          {101, "Numpad5"},
                        {28, "変換"},  {226, "BackSlash"}, {kF12, "F12"}};
  Start();
  Lines expected;
  for (const Case& c : cases) {
    desktop.UserKey(c.vk, true);
    Tick();
    desktop.UserKey(c.vk, false);
    Tick();
    expected.push_back(c.line);
  }
  // Keys without a line, and the side-neutral modifiers, whose sides are recorded instead.
  for (std::uint16_t vk : {16, 17, 18, 240, 255, 7}) {
    desktop.UserKey(vk, true);
    Tick();
    desktop.UserKey(vk, false);
  }
  EXPECT_EQ(Recorded(), expected);
}

TEST_F(RecorderTest, TheRecordHotkeysKeyIsNeverRecorded) {
  Start({}, {.ignoredKey = kF11});
  desktop.UserKey(kF11, true);
  Ticks(3);
  desktop.UserKey(kF11, false);
  Tap(kF12);
  Tick();
  EXPECT_EQ(Recorded(), Lines{"F12"});
}

TEST_F(RecorderTest, TheFirstTextIntoAnEmptyEditorStartsWithCrLf) {
  Start();
  desktop.UserKey('A', true);
  Tick();
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], "\r\nA");
}

TEST_F(RecorderTest, ReleasesComeInTheOrderMadeEvenWithinATick) {
  Start();
  for (std::uint16_t vk : {kRightAlt, kRightShift, kLeftControl}) {
    desktop.UserKey(vk, true);
    Tick();
  }
  desktop.UserKey(kRightShift, false);
  desktop.UserKey('Q', true);
  desktop.UserKey(kRightAlt, false);
  desktop.UserKey(kLeftControl, false);
  desktop.UserKey('Q', false);
  Tick();
  EXPECT_EQ(Recorded(),
            (Lines{"RAlt Down", "RShift Down", "LCtrl Down", "RShift Up", "Q", "RAlt Up", "LCtrl Up"}));
}

TEST_F(RecorderTest, ATapShorterThanATickIsRecorded) {
  struct Case {
    const char* name;
    std::uint16_t vk;
    Lines lines;
  };
  const Case cases[] = {
      {"a letter", 'T', {"T"}},
      {"a modifier", kLeftShift, {"LShift Down", "LShift Up"}},
      {"a click", kLeftButton, {"LMouse Down (0,0)", "LMouse Up (0,0)"}},
  };
  for (const Case& c : cases) {
    sink.texts.clear();
    Start({.clicks = true});
    Tick();
    if (c.vk == kLeftButton) {
      desktop.UserMouseButton(c.vk, true);
      desktop.UserMouseButton(c.vk, false);
    } else {
      Tap(c.vk);
    }
    Ticks(3);
    recorder.End();
    EXPECT_EQ(Recorded(), c.lines) << c.name;
  }
}

TEST_F(RecorderTest, AKeyTypedTwiceWithinATicksGapGivesTwoLines) {
  Start();
  Tick();
  Tap('W');
  Tick();
  Tap('W');
  Tick();
  // Held from before the tick and pressed again since: two presses.
  desktop.UserKey('W', true);
  Tick();
  desktop.UserKey('W', false);
  desktop.UserKey('W', true);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"W", "W", "W", "W"}));
}

TEST_F(RecorderTest, HeldKeysAndButtonsOutlastARecordingAndGiveTheirUpLineInTheNext) {
  Start({.clicks = true});
  desktop.UserKey(kLeftShift, true);
  Tick();
  desktop.UserMouseButton(kRightButton, true);
  Tick();
  recorder.End();
  desktop.UserKey(kLeftShift, false);
  desktop.UserMouseButton(kRightButton, false);
  ASSERT_EQ(sink.texts.size(), 2u);
  Start({.clicks = true});
  Tick();
  ASSERT_EQ(sink.texts.size(), 3u);
  EXPECT_EQ(sink.texts[2], "\r\nRMouse Up (0,0)\r\nLShift Up");
  // Held across the end and let go of in the next recording.
  desktop.UserKey(kRightShift, true);
  Tick();
  recorder.End();
  Start();
  desktop.UserKey(kRightShift, false);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"LShift Down", "RMouse Down (0,0)", "RMouse Up (0,0)", "LShift Up",
                               "RShift Down", "RShift Up"}));
}

TEST_F(RecorderTest, TheProgramsOwnInputIsNeverRecorded) {
  Start({.clicks = true, .moves = true});
  const InputRecord keyDown{.type = InputType::kKeyboard, .vk = 'P'};
  const InputRecord shiftDown{.type = InputType::kKeyboard, .vk = kLeftShift};
  const InputRecord moveAndClick{.type = InputType::kMouse,
                                 .dx = 40,
                                 .dy = 60,
                                 .flags = kMouseEventMove | kMouseEventAbsolute | kMouseEventLeftDown};
  const InputRecord own[] = {keyDown, shiftDown, moveAndClick};
  desktop.SendInput(own);
  desktop.SendWheel(120);
  ASSERT_TRUE(desktop.keyDown['P']);
  ASSERT_TRUE(desktop.keyDown[kLeftButton]);
  Ticks(3);
  const InputRecord releases[] = {
      {.type = InputType::kKeyboard, .vk = 'P', .flags = kKeyEventKeyUp},
      {.type = InputType::kKeyboard, .vk = kLeftShift, .flags = kKeyEventKeyUp},
      {.type = InputType::kMouse, .flags = kMouseEventLeftUp},
  };
  desktop.SendInput(releases);
  Ticks(3);
  EXPECT_TRUE(sink.texts.empty());
  // The user's own key in between is recorded as ever.
  desktop.UserKey('U', true);
  Tick();
  EXPECT_EQ(Recorded(), Lines{"U"});
}

// The press point tells the click on the Record button from the user's clicks in other programs: a low-level
// hook sees the press before the click activates its window, and where a click does not activate a window
// (Wine without a window manager) it never does.
TEST_F(RecorderTest, AClickOnAWindowOfTheProgramIsNotRecordedWhicheverWindowIsActive) {
  desktop.windows.At(mainWindow).rect = {800, 600, 1100, 1000};
  const WindowHandle menu =
      desktop.windows.Add({.className = "#32768", .rect = {1100, 600, 1300, 800}, .thread = 1, .process = 1});
  struct Case {
    const char* name;
    ScreenPoint press;
    bool mainWindowActive;
    Lines lines;
  };
  const Case cases[] = {
      {"the Record button", {850, 620}, false, {"A"}},
      {"the Record button, active", {850, 620}, true, {"A"}},
      {"the program's menu", {1150, 650}, false, {"A"}},
      {"notepad", {300, 300}, false, {"LMouse Down (300,300)", "A", "LMouse Up (50,50)"}},
      {"notepad after the main window",
       {300, 300},
       true,
       {"LMouse Down (300,300)", "A", "LMouse Up (50,50)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sink.texts.clear();
    desktop.windows.foreground = c.mainWindowActive ? mainWindow : notepad;
    desktop.UserMouseMove(c.press.x, c.press.y);
    Start({.clicks = true});
    desktop.UserMouseButton(kLeftButton, true);
    desktop.UserKey('A', true);
    // The pointer moves off before the release, which gives its own point.
    desktop.UserMouseMove(50, 50);
    Tick();
    desktop.UserMouseButton(kLeftButton, false);
    desktop.UserKey('A', false);
    Ticks(2);
    recorder.End();
    EXPECT_EQ(Recorded(), c.lines);
  }
  desktop.windows.Destroy(menu);
}

TEST_F(RecorderTest, ClicksAreRecordedWithTheOptionOrWhileTheClickKeyIsHeld) {
  struct Case {
    const char* name;
    bool clicks;
    bool clickKeyHeld;
    Lines lines;
  };
  const Lines clicked = {"LMouse Down (320,240)", "RMouse Down (320,240)", "RMouse Up (320,240)",
                         "LMouse Up (320,240)"};
  const Case cases[] = {
      {"neither", false, false, {}},
      {"the option", true, false, clicked},
      {"the click key", false, true, clicked},
  };
  for (const Case& c : cases) {
    sink.texts.clear();
    Start({.clicks = c.clicks}, {.clickKey = kF12});
    desktop.UserMouseMove(320, 240);
    if (c.clickKeyHeld) {
      EXPECT_EQ(desktop.UserKey(kF12, true), HookVerdict::kSwallow) << c.name;
    }
    desktop.UserMouseButton(kLeftButton, true);
    Tick();
    desktop.UserMouseButton(kRightButton, true);
    Tick();
    desktop.UserMouseButton(kRightButton, false);
    desktop.UserMouseButton(kLeftButton, false);
    Ticks(2);
    // The click key itself gives no line.
    if (c.clickKeyHeld) {
      EXPECT_EQ(desktop.UserKey(kF12, false), HookVerdict::kPass) << c.name;
    }
    Tick();
    recorder.End();
    EXPECT_EQ(Recorded(), c.lines) << c.name;
  }
}

TEST_F(RecorderTest, LettingGoOfTheClickKeyEndsAButtonStillHeld) {
  Start({}, {.clickKey = kF12});
  desktop.UserKey(kF12, true);
  desktop.UserMouseButton(kLeftButton, true);
  Tick();
  desktop.UserKey(kF12, false);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"LMouse Down (0,0)", "LMouse Up (0,0)"}));
  desktop.UserMouseButton(kLeftButton, false);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"LMouse Down (0,0)", "LMouse Up (0,0)"}));
}

TEST_F(RecorderTest, ClickPointsInClientCoordinatesOfTheWindowInFront) {
  struct Case {
    const char* name;
    bool client;
    bool nothingInFront;
    Lines lines;
  };
  const Case cases[] = {
      {"screen", false, false, {"LMouse Down (50,120)", "LMouse Up (300,200)"}},
      {"client, left of and above the client area",
       true,
       false,
       {"LMouCl Down (-58,-10)", "LMouCl Up (192,70)"}},
      {"client with nothing in front", true, true, {"LMouCl Down (50,120)", "LMouCl Up (300,200)"}},
  };
  for (const Case& c : cases) {
    sink.texts.clear();
    desktop.windows.foreground = c.nothingInFront ? 0 : notepad;
    Start({.clicks = true, .clientCoordinates = c.client});
    desktop.UserMouseMove(50, 120);
    desktop.UserMouseButton(kLeftButton, true);
    Tick();
    desktop.UserMouseMove(300, 200);
    desktop.UserMouseButton(kLeftButton, false);
    Tick();
    recorder.End();
    EXPECT_EQ(Recorded(), c.lines) << c.name;
  }
}

TEST_F(RecorderTest, TimeRecordingPutsTheWaitSinceTheLastLineFirst) {
  desktop.SetNow(1000);
  Start({.time = true});
  desktop.SleepMilliseconds(450);
  desktop.UserKey('A', true);
  Tick();
  desktop.UserKey('A', false);
  Ticks(4);
  desktop.UserKey('B', true);
  Tick();
  // From the start to the press, and from press to press: not from tick to tick.
  EXPECT_EQ(Recorded(), (Lines{"450", "A", "250", "B"}));
}

TEST_F(RecorderTest, TimeSwitchedOnDuringARecordingCountsFromThen) {
  Start();
  Tap('A');
  Tick();
  desktop.SleepMilliseconds(5000);
  recorder.SetOptions({.time = true});
  desktop.SleepMilliseconds(150);
  Tap('B');
  Tick();
  recorder.SetOptions({.time = true});
  Tap('C');
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"A", "150", "B", "50", "C"}));
}

TEST_F(RecorderTest, WaitsCountFromTheLastLineOfEitherSourceAndNeedTenMilliseconds) {
  Start({.moves = true, .time = true});
  const auto moveAt = [&](std::uint32_t ms, std::int64_t extraTicks, std::int32_t x) {
    desktop.SetNow(ms);
    desktop.counterExtra = extraTicks;
    desktop.UserMouseMove(x, x);
  };
  const std::int64_t halfMs = kCounterTicksPerMs / 2;
  moveAt(5, 0, 1);                             // 5 ms: no wait
  moveAt(14, halfMs, 2);                       // 9.5 ms: 10, the even one
  moveAt(25, 0, 3);                            // 10.5 ms: 10, the even one
  moveAt(34, 4 * kCounterTicksPerMs / 10, 4);  // 9.4 ms: none
  desktop.counterExtra = 0;
  desktop.SetNow(50);
  desktop.UserKey('A', true);  // 15.6 ms after the last move
  recorder.OnPollTick();
  EXPECT_EQ(Recorded(), (Lines{"MousePos(1,1)", "10", "MousePos(2,2)", "10", "MousePos(3,3)", "MousePos(4,4)",
                               "16", "A"}));
}

TEST_F(RecorderTest, AWindowLineHasNoWaitAndLeavesTheTimingAlone) {
  Start({.activeWindow = true, .time = true});
  Tick();
  desktop.UserKey('A', true);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"W Notepad,無題 - メモ帳", "50", "A"}));
}

TEST_F(RecorderTest, ActiveWindowRecordingSkipsTheShellAndTheMainWindow) {
  const WindowHandle progman = desktop.windows.Add({.className = "Progman", .text = "Program Manager"});
  const WindowHandle workerW = desktop.windows.Add({.className = "WorkerW"});
  const WindowHandle tray = desktop.windows.Add({.className = "Shell_TrayWnd"});
  const WindowHandle startMenu = desktop.windows.Add({.className = "DV2ControlHost"});
  const WindowHandle label = desktop.windows.Add({.className = "Static", .text = "label"});
  const WindowHandle lowerCase = desktop.windows.Add({.className = "static", .text = "its own"});
  const WindowHandle explorer = desktop.windows.Add({.className = "CabinetWClass", .text = "ドキュメント"});
  struct Step {
    WindowHandle foreground;
    const char* line;
  };
  const Step steps[] = {
      {notepad, "W Notepad,無題 - メモ帳"},
      {notepad, nullptr},
      {progman, nullptr},
      {notepad, "W Notepad,無題 - メモ帳"},  // back from the desktop
      {workerW, nullptr},
      {explorer, "W CabinetWClass,ドキュメント"},
      {mainWindow, nullptr},
      {explorer, nullptr},  // back from the main window
      {tray, nullptr},
      {startMenu, nullptr},
      {label, nullptr},
      {lowerCase, "W static,its own"},  // the classes compare exactly
      {0, nullptr},
      {lowerCase, "W static,its own"},
  };
  Start({.activeWindow = true});
  Lines expected;
  for (const Step& step : steps) {
    desktop.windows.foreground = step.foreground;
    Tick();
    if (step.line != nullptr) expected.push_back(step.line);
    EXPECT_EQ(Recorded(), expected) << step.foreground;
  }
  // Not recording windows: the window in front is not noted either.
  recorder.SetOptions({});
  desktop.windows.foreground = notepad;
  Tick();
  recorder.SetOptions({.activeWindow = true});
  Tick();
  expected.push_back("W Notepad,無題 - メモ帳");
  EXPECT_EQ(Recorded(), expected);
}

TEST_F(RecorderTest, AWindowLineHoldsTheFirstLineOfATitleWithLineBreaks) {
  // A program that sets its own title must not put lines into the recording.
  for (const std::string_view lineBreak : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(lineBreak == "\r\n" ? "CR LF" : lineBreak == "\r" ? "CR" : "LF");
    const std::string title = "reg" + std::string(lineBreak) + "C:\\windows\\system32\\winver.exe";
    const WindowHandle planted = desktop.windows.Add({.className = "RegEdit_RegEdit", .text = title});
    const WindowHandle oddClass =
        desktop.windows.Add({.className = "Odd" + std::string(lineBreak) + "KEY x", .text = "ok"});
    sink.texts.clear();
    Start({.activeWindow = true});
    desktop.windows.foreground = planted;
    Tick();
    desktop.windows.foreground = oddClass;
    Tick();
    recorder.End();
    std::string all;
    for (const std::string& text : sink.texts) all += text;
    EXPECT_EQ(all, "\r\nW RegEdit_RegEdit,reg\r\nW Odd,ok");
  }
}

TEST_F(RecorderTest, AWindowAlreadyRecordedIsNotRecordedAgainInTheNextRecording) {
  Start({.activeWindow = true});
  Tick();
  recorder.End();
  Start({.activeWindow = true});
  Tick();
  EXPECT_EQ(Recorded(), Lines{"W Notepad,無題 - メモ帳"});
}

}  // namespace
}  // namespace tapwright
