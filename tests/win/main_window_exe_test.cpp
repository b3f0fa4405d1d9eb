// The real program under Wine, driven from outside through its windows as a user would drive it.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "dialog_driver.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::DialogMessage;
using testing::NotepadSession;
using testing::ReadFileBytes;
using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::WindowText;

// Menu command ids of the File and Option menus.
constexpr int kFileSaveAs = 1003;
constexpr int kFileOpen = 1004;
constexpr int kFileOverwrite = 1005;
constexpr int kOptionMouse = 1100;
constexpr int kOptionTop = 1106;

// Screen coordinates, frame included. When the window is null or gone the rectangle stays all
// zero, so a polling caller just sees a wrong size or place and tries again.
RECT WindowRectOf(HWND window) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  return rect;
}

// Types a name into a file dialog of the program and presses its OK button.
bool AnswerFileDialog(HWND dialog, const std::string& path) {
  // If the name cannot be typed, OK is not pressed and the dialog stays open.
  if (!testing::TypeFileName(dialog, Utf8ToWide(path))) return false;
  testing::PressButton(dialog, IDOK);
  return true;
}

// The CR LF belongs to the match, so that a value must end there: "X=1500" is not found in
// "X=15000".
bool HasLine(const std::string& settings, const std::string& line) {
  return settings.find(line + "\r\n") != std::string::npos;
}

TEST(MainWindowExe, OpensItsJapaneseWindowWithTheDefaults) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(WindowText(main), L"Tapwright");
  for (const wchar_t* caption : {L"記録", L"再生", L"クリア", L"保存", L"読込"}) {
    EXPECT_NE(tapwright.Button(caption), nullptr) << WideToUtf8(caption);
  }
  ASSERT_NE(tapwright.EditorEdit(), nullptr);
  EXPECT_EQ(tapwright.EditorText(), L"");
  // 7200 by 6000 twips at the top-left corner, at 96 dots per inch.
  const RECT rect = WindowRectOf(main);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right - rect.left, 480);
  EXPECT_EQ(rect.bottom - rect.top, 400);
  // The menu bar holds its five menus on one line: a window wide enough for any menu bar has its client area
  // no higher up.
  const auto clientOffset = [main] {
    POINT origin = {0, 0};
    ClientToScreen(main, &origin);
    return origin.y - WindowRectOf(main).top;
  };
  const LONG offset = clientOffset();
  SetWindowPos(main, nullptr, 0, 0, 1200, 400, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_TRUE(WaitUntil([&] { return WindowRectOf(main).right == 1200; }, 3000));
  EXPECT_EQ(clientOffset(), offset) << "the menu bar took two lines";
  SetWindowPos(main, nullptr, 0, 0, 480, 400, SWP_NOZORDER | SWP_NOMOVE);
  ASSERT_TRUE(tapwright.Close());
  // Every option off, and the geometry as it was read, written back at exit.
  for (const char* line : {"Mouse=0", "Move=0", "MouCl=0", "RecAct=0", "Time=0", "Top=0", "Tray=0",
                           "TreeIcon=0", "Split=2400", "WinState=0", "X=0", "Y=0", "W=7200", "H=6000"}) {
    EXPECT_TRUE(HasLine(tapwright.Settings(), line)) << line << " in\n" << tapwright.Settings();
  }
}

TEST(MainWindowExe, PlayButtonPlaysTheEditorTextIntoTheWindowInFront) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  ASSERT_NE(tapwright.WaitForVisibleMainWindow(), nullptr);
  tapwright.SetEditorText(L"KEY played\r\nEnter\r\nKEY twice");
  SendMessageW(tapwright.RepeatCountBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2"));
  notepad.Clear();
  ASSERT_TRUE(notepad.Focus());
  // The foreground tracker looks every 250 ms for the window the user works in.
  Sleep(600);
  PostMessageW(tapwright.Button(L"再生"), BM_CLICK, 0, 0);
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"played\r\ntwiceplayed\r\ntwice", 10000)),
            "played\r\ntwiceplayed\r\ntwice");
  EXPECT_TRUE(WaitUntil([&] { return WindowText(tapwright.MainWindow()) == L"Tapwright"; }, 5000));
  ASSERT_TRUE(tapwright.Close());
}

TEST(MainWindowExe, SavesThroughTheDialogAndOverwritesAfterAsking) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  ASSERT_NE(tapwright.WaitForVisibleMainWindow(), nullptr);
  tapwright.SetEditorText(L"KEY 保存のテスト\r\n500");
  tapwright.Command(kFileSaveAs);
  const HWND dialog = tapwright.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  const std::string target = tapwright.ProgramFile("Macro\\朝の作業");
  ASSERT_TRUE(AnswerFileDialog(dialog, target));
  // With no Linkage set the text-file filter comes first, so ".txt" is added.
  const std::string saved = target + ".txt";
  ASSERT_TRUE(WaitUntil([&] { return !ReadFileBytes(saved).empty(); }, 10000));
  // "KEY 保存のテスト" in code page 932, then the final CR LF the format adds.
  EXPECT_EQ(ReadFileBytes(saved), "KEY \x95\xdb\x91\xb6\x82\xcc\x83\x65\x83\x58\x83\x67\r\n500\r\n");

  tapwright.SetEditorText(L"KEY 上書き");
  tapwright.Command(kFileOverwrite);
  const HWND question = tapwright.WaitForDialog();
  ASSERT_NE(question, nullptr);
  EXPECT_NE(DialogMessage(question).find(L"上書き保存しますか？"), std::wstring::npos)
      << WideToUtf8(DialogMessage(question));
  EXPECT_NE(DialogMessage(question).find(Utf8ToWide(saved)), std::wstring::npos);
  PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(saved) == "KEY \x8f\xe3\x8f\x91\x82\xab\r\n"; }, 10000))
      << ReadFileBytes(saved);
  ASSERT_TRUE(tapwright.Close());
}

TEST(MainWindowExe, KeepsItsGeometryAndOptionsForTheNextStart) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  SetWindowPos(main, nullptr, 100, 50, 600, 450, SWP_NOZORDER);
  tapwright.Command(kOptionMouse);
  tapwright.Command(kOptionTop);
  // A drag that ends 40 pixels right of the press moves the splitter by the mouse's x on it.
  const HWND splitter = tapwright.Splitter();
  ASSERT_NE(splitter, nullptr);
  SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 10));
  SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 10));
  SendMessageW(splitter, WM_LBUTTONUP, 0, MAKELPARAM(40, 10));
  ASSERT_TRUE(tapwright.Close());

  // 2400 twips and 40 pixels of 15 twips.
  const char* const expected[] = {"Mouse=-1", "Move=0", "Top=-1", "Tray=0", "WinState=0",
                                  "X=1500",   "Y=750",  "W=9000", "H=6750", "Split=3000"};
  for (const char* line : expected)
    EXPECT_TRUE(HasLine(tapwright.Settings(), line)) << line << " in\n" << tapwright.Settings();

  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  const RECT rect = WindowRectOf(main);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right - rect.left, 600);
  EXPECT_EQ(rect.bottom - rect.top, 450);
  // 3000 twips at 96 dots per inch.
  POINT splitterAt = {WindowRectOf(tapwright.Splitter()).left, 0};
  ScreenToClient(main, &splitterAt);
  EXPECT_EQ(splitterAt.x, 200);

  ShowWindow(main, SW_MAXIMIZE);
  ASSERT_TRUE(WaitUntil([&] { return IsZoomed(main) != 0; }, 5000));
  ASSERT_TRUE(tapwright.Close());
  // The options came back from the file (they are written again as they were), and a maximised exit keeps
  // the last normal geometry.
  for (const char* line : {"Mouse=-1", "Top=-1", "Split=3000", "WinState=2", "X=1500", "W=9000"}) {
    EXPECT_TRUE(HasLine(tapwright.Settings(), line)) << line << " in\n" << tapwright.Settings();
  }

  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return IsZoomed(main) != 0; }, 5000));
  ShowWindow(main, SW_RESTORE);
  EXPECT_TRUE(WaitUntil([&] { return WindowRectOf(main).right - WindowRectOf(main).left == 600; }, 5000))
      << "restored to the saved normal size";
  ASSERT_TRUE(tapwright.Close());
}

TEST(MainWindowExe, AMaximisedStartKeepsASplitterWiderThanTheNormalWindow) {
  TapwrightSession tapwright(TapwrightExe());
  // The normal window is 5000 twips wide: a 4500-twip pane fits only the maximised one.
  ASSERT_TRUE(testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"),
                                      "[Macro]\r\nWinState=2\r\nW=5000\r\nH=6000\r\nSplit=4500\r\n"));
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return IsZoomed(main) != 0; }, 5000));
  // 4500 twips at 96 dots per inch.
  EXPECT_TRUE(WaitUntil(
      [&] {
        POINT splitterAt = {WindowRectOf(tapwright.Splitter()).left, 0};
        ScreenToClient(main, &splitterAt);
        return splitterAt.x == 300;
      },
      3000));
  ASSERT_TRUE(tapwright.Close());
  EXPECT_TRUE(HasLine(tapwright.Settings(), "Split=4500")) << tapwright.Settings();
}

TEST(MainWindowExe, StartsWhateverTheSettingsFileHolds) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"),
                                      "[Macro]\r\nWinState=7\r\nW=abc\r\nH=-5\r\nSplit=99999999999\r\n"
                                      "Hotkey=65|2||116|x|F5|C:\\a.txt\r\nAuto=\x81\r\nFontSize=0\r\n"
                                      "TextMode=9\r\nDefMacro=C:\\nowhere\\none.tpw\r\n\xff\xfe\x00garbage"));
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(IsZoomed(main));
  EXPECT_EQ(tapwright.EditorText(), L"");
  ASSERT_TRUE(tapwright.Close());
}

// The screen is 1280 by 1024 pixels, and 96 dots per inch make 15 twips a pixel.
TEST(MainWindowExe, ASavedRectangleHalfOffTheScreenOpensWholeOnIt) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"),
                                      "[Macro]\r\nX=15000\r\nY=12000\r\nW=9000\r\nH=6750\r\n"));
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  MONITORINFO monitor = {sizeof monitor};
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT work = monitor.rcWork;
  const RECT rect = WindowRectOf(main);
  EXPECT_EQ(rect.right - rect.left, 600);
  EXPECT_EQ(rect.bottom - rect.top, 450);
  EXPECT_EQ(rect.right, work.right) << "moved in as far as it had to, no farther";
  EXPECT_EQ(rect.bottom, work.bottom);
  ASSERT_TRUE(tapwright.Close());
  // Where it is now, at the size it was read at.
  for (const std::string& line : {"X=" + std::to_string(15 * rect.left), "Y=" + std::to_string(15 * rect.top),
                                  std::string("W=9000"), std::string("H=6750")}) {
    EXPECT_TRUE(HasLine(tapwright.Settings(), line)) << line << " in\n" << tapwright.Settings();
  }
}

// A position no screen reaches and a size no window can have: the window opens whole, at its default size.
TEST(MainWindowExe, AHugePositionOrATinySizeOpensAWholeWindow) {
  const char* const files[] = {"[Macro]\r\nY=2147483647\r\n", "[Macro]\r\nX=-2147483648\r\nW=1\r\nH=1\r\n"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    TapwrightSession tapwright(TapwrightExe());
    ASSERT_TRUE(testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"), file));
    ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
    const HWND main = tapwright.WaitForVisibleMainWindow();
    ASSERT_NE(main, nullptr);
    const RECT rect = WindowRectOf(main);
    EXPECT_EQ(rect.right - rect.left, 480);
    EXPECT_EQ(rect.bottom - rect.top, 400);
    EXPECT_GE(rect.left, 0);
    EXPECT_GE(rect.top, 0);
    EXPECT_LE(rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    ASSERT_TRUE(tapwright.Close());
    EXPECT_TRUE(HasLine(tapwright.Settings(), "W=7200")) << tapwright.Settings();
    EXPECT_TRUE(HasLine(tapwright.Settings(), "H=6000")) << tapwright.Settings();
  }
}

// Notepad's "Unicode": the values are read, and the exit writes the file back as UTF-16 LE, one section.
TEST(MainWindowExe, ReadsAUtf16SettingsFileAndKeepsItsForm) {
  TapwrightSession tapwright(TapwrightExe());
  const std::wstring text = L"[Macro]\r\nW=9000\r\nH=6750\r\nMouse=-1\r\nDefMacro=C:\\朝.tpw\r\n";
  ASSERT_TRUE(testing::WriteFileBytes(
      tapwright.ProgramFile("setting.ini"),
      "\xFF\xFE" + std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t))));
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  const RECT rect = WindowRectOf(main);
  EXPECT_EQ(rect.right - rect.left, 600);
  EXPECT_EQ(rect.bottom - rect.top, 450);
  ASSERT_TRUE(tapwright.Close());
  const std::string bytes = ReadFileBytes(tapwright.ProgramFile("setting.ini"));
  ASSERT_TRUE(bytes.starts_with("\xFF\xFE") && bytes.size() % 2 == 0) << bytes;
  const std::wstring saved(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
  EXPECT_EQ(saved.find(L"[Macro]"), saved.rfind(L"[Macro]")) << WideToUtf8(saved);
  for (const wchar_t* line :
       {L"W=9000\r\n", L"H=6750\r\n", L"Mouse=-1\r\n", L"DefMacro=C:\\朝.tpw\r\n", L"Top=0\r\n"}) {
    EXPECT_NE(saved.find(line), std::wstring::npos) << WideToUtf8(line) << " in\n" << WideToUtf8(saved);
  }
}

TEST(MainWindowExe, KeepsItsSettingsWhenWindowsEndsTheSession) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  tapwright.Command(kOptionMouse);
  SendMessageW(main, WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(HasLine(tapwright.Settings(), "Mouse=-1")) << tapwright.Settings();
}

TEST(MainWindowExe, ASecondCopyEndsSilentlyAndLeavesTheFirstAlone) {
  TapwrightSession first(TapwrightExe());
  ASSERT_TRUE(first.Start({})) << first.StartError();
  ASSERT_NE(first.WaitForVisibleMainWindow(), nullptr);
  TapwrightSession second(TapwrightExe());
  ASSERT_TRUE(second.Start({}));
  DWORD exitCode = 1;
  ASSERT_TRUE(second.WaitForExit(10000, &exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_TRUE(testing::WindowsOfProcess(second.ProcessId(), L"#32770").empty());
  EXPECT_TRUE(IsWindowVisible(first.MainWindow()));
  ASSERT_TRUE(first.Close());
}

// What a copy of the program that is ending holds, held by this test: the mark of a copy that lives, without
// the one of a copy that runs.
class EndingCopy {
 public:
  EndingCopy() : alive_(CreateMutexW(nullptr, TRUE, L"Local\\Tapwright.Alive")) {}
  ~EndingCopy() { Go(); }
  EndingCopy(const EndingCopy&) = delete;
  EndingCopy& operator=(const EndingCopy&) = delete;

  void Go() {
    if (alive_ == nullptr) return;
    ReleaseMutex(alive_);
    CloseHandle(alive_);
    alive_ = nullptr;
  }

 private:
  HANDLE alive_;
};

TEST(MainWindowExe, ACopyStartedWhileAnotherIsEndingWaitsForItAndThenStarts) {
  {
    EndingCopy ending;
    TapwrightSession second(TapwrightExe());
    ASSERT_TRUE(second.Start({})) << second.StartError();
    EXPECT_EQ(second.WaitForVisibleMainWindow(1500), nullptr) << "started while the other was still there";
    EXPECT_FALSE(second.WaitForExit(0));
    ending.Go();
    EXPECT_NE(second.WaitForVisibleMainWindow(5000), nullptr);
    ASSERT_TRUE(second.Close());
  }
  {
    // One that never finishes ending: after the wait the copy gives up and says so in its exit status.
    const EndingCopy stuck;
    TapwrightSession second(TapwrightExe());
    ASSERT_TRUE(second.Start({})) << second.StartError();
    DWORD exitCode = 0;
    ASSERT_TRUE(second.WaitForExit(15000, &exitCode));
    EXPECT_EQ(exitCode, 5u);
    EXPECT_EQ(second.WaitForVisibleMainWindow(0), nullptr);
  }
}

TEST(MainWindowExe, ACopyStartedRightAfterTheFirstWasClosedStarts) {
  TapwrightSession first(TapwrightExe());
  ASSERT_TRUE(first.Start({})) << first.StartError();
  const HWND main = first.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  TapwrightSession second(TapwrightExe());
  // Returns once the first has begun to end.
  SendMessageTimeoutW(main, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 10000, nullptr);
  ASSERT_TRUE(second.Start({})) << second.StartError();
  EXPECT_NE(second.WaitForVisibleMainWindow(10000), nullptr);
  EXPECT_TRUE(first.WaitForExit(10000));
  ASSERT_TRUE(second.Close());
}

TEST(MainWindowExe, StartsHiddenOrMinimisedWhenAsked) {
  {
    TapwrightSession tapwright(TapwrightExe());
    ASSERT_TRUE(tapwright.Start({"/H"}));
    const HWND main = tapwright.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    // Start-up has finished once the splitter has its place.
    Sleep(1000);
    EXPECT_FALSE(IsWindowVisible(main));
    ASSERT_TRUE(tapwright.Close());
  }
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({"/m"}));
  const HWND main = tapwright.WaitForMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(main) != 0; }, 5000));
  ASSERT_TRUE(tapwright.Close());
  // A start minimised still saves the geometry it had in the normal state before.
  EXPECT_NE(tapwright.Settings().find("WinState=1\r\n"), std::string::npos) << tapwright.Settings();
}

// What was recorded becomes the record, whatever the editor shows at the end; a start that recorded nothing
// leaves the earlier record.
TEST(MainWindowExe, SavesWhatWasRecordedAsTheRecordAfterAStartWithRec) {
  struct Case {
    const char* name;
    bool linked;
    bool typeA;
    std::string after;
  };
  const Case cases[] = {
      {"no Linkage", false, true, "\r\nA\r\n"},
      {"Linkage 8", true, true, "\r\nA\r\n"},
      {"nothing recorded", false, false, "KEY old\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapwrightSession tapwright(TapwrightExe());
    const std::string record = tapwright.ProgramFile(c.linked ? "Macro\\Rec.tpw" : "Macro\\Rec.txt");
    if (c.linked) {
      ASSERT_TRUE(testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"), "[Macro]\r\nLinkage=8\r\n"));
    }
    ASSERT_TRUE(testing::WriteFileBytes(record, "KEY old\r\n"));
    ASSERT_TRUE(tapwright.Start({"/rec"}));
    ASSERT_NE(tapwright.WaitForVisibleMainWindow(), nullptr);
    // The recording polls half a second after its start; this program's keys are another program's to it.
    Sleep(800);
    if (c.typeA) {
      INPUT key{};
      key.type = INPUT_KEYBOARD;
      key.ki.wVk = 'A';
      ASSERT_EQ(SendInput(1, &key, sizeof key), 1u);
      Sleep(100);
      key.ki.dwFlags = KEYEVENTF_KEYUP;
      ASSERT_EQ(SendInput(1, &key, sizeof key), 1u);
      ASSERT_TRUE(WaitUntil([&] { return tapwright.EditorText() == L"\r\nA"; }, 5000))
          << WideToUtf8(tapwright.EditorText());
    }
    tapwright.SetEditorText(L"KEY 記録");
    ASSERT_TRUE(tapwright.Close());
    EXPECT_EQ(ReadFileBytes(record), c.after);
  }
}

// Typed into the editor's text box as the keyboard would, at the end of its text.
void TypeAtTheEnd(const TapwrightSession& tapwright, std::wstring_view text) {
  const HWND edit = tapwright.EditorEdit();
  const auto length = static_cast<WPARAM>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
  SendMessageW(edit, EM_SETSEL, length, static_cast<LPARAM>(length));
  for (wchar_t ch : text) SendMessageW(edit, WM_CHAR, ch, 0);
}

std::wstring StatusBarText(HWND main) {
  return WindowText(FindWindowExW(main, nullptr, STATUSCLASSNAMEW, nullptr));
}

// Unsaved text is never lost: a close keeps it, a crash a few seconds after the last key does too, and the
// next start shows it with its file, which the status bar names.
TEST(MainWindowExe, TheUnsavedTextComesBackAfterACloseAndAfterACrash) {
  TapwrightSession tapwright(TapwrightExe());
  const std::string macro = tapwright.ProgramFile("Macro\\挨拶.txt");
  ASSERT_TRUE(testing::WriteFileBytes(macro, "KEY a\r\n"));
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(StatusBarText(main), L"無題");
  tapwright.Command(kFileOpen);
  const HWND dialog = tapwright.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(AnswerFileDialog(dialog, macro));
  ASSERT_TRUE(WaitUntil([&] { return tapwright.EditorText() == L"KEY a\r\n"; }, 10000));
  EXPECT_TRUE(WaitUntil([&] { return StatusBarText(main) == L"挨拶.txt"; }, 5000))
      << WideToUtf8(StatusBarText(main));
  // Hangul: no code page 932 character.
  TypeAtTheEnd(tapwright, L"KEY 한글");
  EXPECT_TRUE(WaitUntil([&] { return StatusBarText(main) == L"挨拶.txt（変更あり）"; }, 5000))
      << WideToUtf8(StatusBarText(main));
  ASSERT_TRUE(tapwright.Close());
  EXPECT_EQ(ReadFileBytes(macro), "KEY a\r\n") << "nothing is saved behind the user's back";

  ASSERT_TRUE(tapwright.Start({}));
  main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(tapwright.EditorText(), L"KEY a\r\nKEY 한글");
  EXPECT_TRUE(WaitUntil([&] { return StatusBarText(main) == L"挨拶.txt（変更あり）"; }, 5000))
      << WideToUtf8(StatusBarText(main));

  // A crash leaves no time for the exit: the keeping a few seconds after the last key is all there is.
  TypeAtTheEnd(tapwright, L"\rKEY b");
  const std::string kept = tapwright.ProgramFile("KeptText.txt");
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(kept).ends_with("KEY b"); }, 10000));
  const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, tapwright.ProcessId());
  ASSERT_NE(process, nullptr);
  ASSERT_TRUE(TerminateProcess(process, 9));
  WaitForSingleObject(process, 5000);
  CloseHandle(process);

  ASSERT_TRUE(tapwright.Start({}));
  main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(tapwright.EditorText(), L"KEY a\r\nKEY 한글\r\nKEY b");
  // The overwrite save knows the file again.
  tapwright.Command(kFileOverwrite);
  const HWND question = tapwright.WaitForDialog();
  ASSERT_NE(question, nullptr);
  EXPECT_NE(DialogMessage(question).find(Utf8ToWide(macro)), std::wstring::npos)
      << WideToUtf8(DialogMessage(question));
  PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  ASSERT_TRUE(tapwright.Close());
}

TEST(MainWindowExe, ClosingDuringAPlaybackEndsItAndReleasesHeldKeys) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  ASSERT_NE(tapwright.WaitForVisibleMainWindow(), nullptr);
  tapwright.SetEditorText(L"Shift Down\r\n20000\r\nKEY never");
  ASSERT_TRUE(notepad.Focus());
  Sleep(600);
  PostMessageW(tapwright.Button(L"再生"), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([] { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }, 5000));
  ASSERT_TRUE(tapwright.Close(10000));
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_NE(tapwright.Settings().find("Split=2400\r\n"), std::string::npos) << tapwright.Settings();
  EXPECT_EQ(notepad.Text(), L"");
}

}  // namespace
}  // namespace tapwright
