// The capture tool on the real desktop: Wine's notepad and its Find dialog under the pointer, the user's
// Alt+click made by xdotool, the captured line read back from a script editor of our own.
#include <windows.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "child_process.h"
#include "dialog_driver.h"
#include "editing/capture_text.h"
#include "editing/picture_capture.h"
#include "editing/win32/capture_window.h"
#include "editing/win32/input_box.h"
#include "input/input_chain.h"
#include "notepad_session.h"
#include "picture_window.h"
#include "platform/picture_files.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"
#include "settings/program_paths.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright {
namespace {

using testing::NotepadSession;
using testing::WaitUntil;

std::wstring xdotool;

constexpr wchar_t kHostClass[] = L"TapwrightCaptureTestHost";
// One word, so xdotool finds the window by it.
constexpr wchar_t kHostTitle[] = L"TapwrightCaptureHost";
constexpr DWORD kStepTimeoutMs = 5000;
// Where the Find dialog is put, clear of the tool, which shows at the top right of the screen.
constexpr POINT kDialogPlace{100, 380};

std::wstring TextOf(HWND window) {
  std::wstring text(1024, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

POINT CenterOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::wstring At(POINT point) { return std::to_wstring(point.x) + L" " + std::to_wstring(point.y); }

// What an in-process playback left behind.
struct Played {
  PlayerState state;
  BlockState blocks;
  std::string Failure() const { return state.Failure ? state.Failure->reason : ""; }
};

bool Xdotool(const std::wstring& arguments) { return testing::StartXdotool(xdotool, arguments); }

// Holds Alt and the left button for longer than the tool's 50 ms tick, and lets go of the button elsewhere,
// so a button under the pointer that got the press would stay unclicked.
bool AltClickAt(POINT point, POINT releaseAt = {20, 1000}) {
  return Xdotool(L"mousemove " + At(point) +
                 L" sleep 0.3 keydown alt sleep 0.2 mousedown 1 sleep 0.4 mousemove " + At(releaseAt) +
                 L" sleep 0.2 mouseup 1 sleep 0.1 keyup alt");
}

HWND CaptureToolWindow() {
  const HWND tool = FindWindowW(kCaptureWindowClass, nullptr);
  return tool != nullptr && IsWindowVisible(tool) ? tool : nullptr;
}

std::wstring Box(HWND tool, int id) { return TextOf(GetDlgItem(tool, id)); }

class CaptureToolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    notepad_ = std::make_unique<NotepadSession>();
    RegisterWindowClass(GetModuleHandleW(nullptr), kHostClass, DefWindowProcW, nullptr,
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Kept for the whole run: Wine takes seconds to destroy a shown top-level window.
    host_ = CreateWindowExW(0, kHostClass, kHostTitle, WS_POPUP | WS_VISIBLE, 700, 600, 520, 320, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  static void TearDownTestSuite() { notepad_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(notepad_->ready()) << "notepad did not show its window";
    ASSERT_NE(host_, nullptr);
    editor_ = std::make_unique<ScriptEditor>();
    ASSERT_TRUE(editor_->Create(host_, 101, 10, 10, 500, 300));
    if (dialog_ == nullptr || !IsWindow(dialog_)) dialog_ = notepad_->OpenFindDialog();
    ASSERT_NE(dialog_, nullptr) << "the Find dialog did not show";
    SetWindowPos(dialog_, HWND_TOP, kDialogPlace.x, kDialogPlace.y, 0, 0, SWP_NOSIZE);
    findBox_ = FindWindowExW(dialog_, nullptr, L"Edit", nullptr);
    cancel_ = GetDlgItem(dialog_, IDCANCEL);
    ASSERT_NE(findBox_, nullptr);
    ASSERT_NE(cancel_, nullptr);
  }

  void TearDown() override {
    DestroyWindow(editor_->Window());
    editor_.reset();
  }

  // Shows the tool in mode and runs steps on a thread of their own while it is open; returns what the
  // editor holds afterwards. A tool still open once the steps are done is closed, so the run goes on.
  std::string Capture(CaptureMode mode, const std::function<void(HWND tool)>& steps) {
    closedByTest_ = false;
    std::thread driver([&] {
      HWND tool = nullptr;
      if (!WaitUntil([&] { return (tool = CaptureToolWindow()) != nullptr; }, kStepTimeoutMs)) return;
      steps(tool);
      if (!WaitUntil([&] { return !IsWindow(tool); }, kStepTimeoutMs)) {
        closedByTest_ = true;
        PostMessageW(tool, WM_CLOSE, 0, 0);
      }
    });
    ShowCaptureTool(system_.platform(), chain_, host_, *editor_, mode);
    driver.join();
    EXPECT_EQ(CaptureToolWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(host_)) << "the owner is usable again";
    return editor_->Text();
  }

  inline static std::unique_ptr<NotepadSession> notepad_;
  inline static HWND host_ = nullptr;
  inline static HWND dialog_ = nullptr;
  Win32Platform system_;
  Platform& platform_ = system_.platform();
  InputChain chain_{platform_.hooks, platform_.input, platform_.clock};
  std::unique_ptr<ScriptEditor> editor_;
  HWND findBox_ = nullptr;
  HWND cancel_ = nullptr;
  std::atomic<bool> closedByTest_ = false;
};

TEST_F(CaptureToolTest, SetTextCaptureOfTheFindBoxNamesItByTheDialogsTitle) {
  SendMessageW(findBox_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"探す語 word"));
  editor_->SetText("line1\r\nline2\r\nline3");
  editor_->SetSelStart(7);  // the start of the second line
  std::wstring shownClass;
  const std::string text = Capture(CaptureMode::kSetText, [&](HWND tool) {
    EXPECT_EQ(TextOf(tool), L"Alt+左クリックで取得します(Escで停止)");
    ASSERT_TRUE(AltClickAt(CenterOf(findBox_)));
  });
  EXPECT_FALSE(closedByTest_) << "the Alt+click did not end the tool";
  // On a line of its own after the caret's line.
  EXPECT_EQ(text,
            "line1\r\nline2\r\nST 探す語 word,#32770+" + WideToUtf8(TextOf(dialog_)) + ",Edit\r\nline3");
  SendMessageW(editor_->hText(), EM_UNDO, 0, 0);
  EXPECT_EQ(editor_->Text(), text) << "the insertion leaves nothing to undo";
}

// The text of the message a message box shows: its static control that holds text, not its icon.
std::string MessageOf(HWND box) {
  for (HWND child = FindWindowExW(box, nullptr, L"Static", nullptr); child != nullptr;
       child = FindWindowExW(box, child, L"Static", nullptr)) {
    if (const std::wstring text = TextOf(child); !text.empty()) return WideToUtf8(text);
  }
  return {};
}

TEST_F(CaptureToolTest, ASetTextLineThatCannotWorkIsInsertedAndTheUserIsTold) {
  const std::wstring title = TextOf(dialog_);
  struct Case {
    const wchar_t* boxText;
    std::wstring dialogTitle;
    std::string expected;
    std::string_view warning;
  };
  const Case cases[] = {
      // The player would take "a" as the text and "b" as the window.
      {L"a,b", title, "ST a,b,#32770+" + WideToUtf8(title) + ",Edit\r\n", kCommaInSetTextWarning},
      // Only the first line of a title goes into the line, and it names no window.
      {L"x", title + L"\r\nC:\\windows\\system32\\winver.exe",
       "ST x,#32770+" + WideToUtf8(title) + ",Edit\r\n", kUnreachableControlWarning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    SendMessageW(findBox_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.boxText));
    SendMessageW(dialog_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.dialogTitle.c_str()));
    editor_->SetText("");
    testing::DialogDriver answer([](testing::DialogDriver& driver) {
      const HWND box = driver.WaitForNewDialog(kStepTimeoutMs * 2);
      if (box == nullptr) return;
      driver.Note(MessageOf(box));
      testing::PressButton(box, IDOK);
    });
    const std::string text =
        Capture(CaptureMode::kSetText, [&](HWND) { ASSERT_TRUE(AltClickAt(CenterOf(findBox_))); });
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(answer.Log(), std::vector<std::string>{std::string(c.warning)});
  }
  SendMessageW(dialog_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
}

TEST_F(CaptureToolTest, GetTextCaptureAnsweredNoGivesTheScreenPosition) {
  const POINT point = CenterOf(findBox_);
  testing::DialogDriver answer([](testing::DialogDriver& driver) {
    const HWND question = driver.WaitForNewDialog(kStepTimeoutMs);
    if (question == nullptr) return;
    driver.Note(testing::TextOfWindow(question));
    testing::PressButton(question, IDNO);
  });
  const std::string text = Capture(CaptureMode::kGetText, [&](HWND) { ASSERT_TRUE(AltClickAt(point)); });
  EXPECT_EQ(text, "GT(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")\r\n");
  EXPECT_EQ(answer.Log(), std::vector<std::string>{"Tapwright"});
}

TEST_F(CaptureToolTest, PushButtonCaptureOfCancelClicksNothingAndPlaysBackAsAClickThatClosesTheDialog) {
  const POINT onCancel = CenterOf(cancel_);
  // Pressed and released on the button: a click that reached the dialog would close it.
  const std::string text =
      Capture(CaptureMode::kPushButton, [&](HWND) { ASSERT_TRUE(AltClickAt(onCancel, onCancel)); });
  EXPECT_EQ(text, "BC " + std::to_string(reinterpret_cast<std::uintptr_t>(cancel_)) + "\r\n");
  // Time for notepad's thread to act on a click it got.
  Sleep(500);
  ASSERT_TRUE(IsWindow(dialog_)) << "the capturing click pressed the button";
  PlayerState state;
  BlockState blocks;
  ScriptPlayer(system_.platform(), state, blocks).PlayOnce(text);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog_); }, kStepTimeoutMs)) << "the dialog stayed open";
}

TEST_F(CaptureToolTest, EscFreezesTheBoxesAndEnterResumes) {
  const std::string text = Capture(CaptureMode::kPushButton, [&](HWND tool) {
    ASSERT_TRUE(Xdotool(L"mousemove " + At(CenterOf(findBox_))));
    ASSERT_TRUE(WaitUntil([&] { return Box(tool, kCaptureChildClassBox) == L"Edit"; }, kStepTimeoutMs));
    const std::wstring handle = std::to_wstring(reinterpret_cast<std::uintptr_t>(findBox_));
    EXPECT_EQ(Box(tool, kCaptureChildHandleBox), handle);
    EXPECT_EQ(Box(tool, kCaptureRootClassBox), L"#32770");
    EXPECT_EQ(Box(tool, kCaptureRootCaptionBox), TextOf(dialog_));
    EXPECT_EQ(Box(tool, kCaptureRootHandleBox), std::to_wstring(reinterpret_cast<std::uintptr_t>(dialog_)));

    // A tap far shorter than the tool's tick, to our own window, where an Esc let through harms nothing.
    ASSERT_TRUE(
        Xdotool(L"search --onlyvisible --name TapwrightCaptureHost windowfocus --sync keydown Escape sleep "
                L"0.01 keyup Escape"));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(tool) == L"停止(Enterで再開)"; }, kStepTimeoutMs));
    // Stopped: the boxes stay as they are while the pointer rests on another control.
    const POINT onCancel = CenterOf(cancel_);
    ASSERT_TRUE(Xdotool(L"mousemove " + At(onCancel)));
    EXPECT_TRUE(WaitUntil(
        [&] {
          POINT cursor{};
          return GetCursorPos(&cursor) && cursor.x == onCancel.x && cursor.y == onCancel.y;
        },
        kStepTimeoutMs))
        << "the pointer did not reach the Cancel button";
    Sleep(500);
    EXPECT_EQ(Box(tool, kCaptureChildClassBox), L"Edit");
    EXPECT_EQ(Box(tool, kCaptureChildHandleBox), handle);

    ASSERT_TRUE(
        Xdotool(L"search --onlyvisible --name TapwrightCaptureHost windowfocus --sync keydown Return "
                L"sleep 0.01 keyup Return"));
    EXPECT_TRUE(
        WaitUntil([&] { return TextOf(tool) == L"Alt+左クリックで取得します(Escで停止)"; }, kStepTimeoutMs));
    EXPECT_TRUE(WaitUntil([&] { return Box(tool, kCaptureChildClassBox) == L"Button"; }, kStepTimeoutMs))
        << "the boxes follow the pointer again";
  });
  EXPECT_TRUE(closedByTest_);
  EXPECT_EQ(text, "") << "a tool closed without a capture inserts nothing";
}

// A picture of the test's own on the screen, captured by the new modes and found again by the player.
class ScreenCaptureTest : public CaptureToolTest {
 protected:
  // Clear of the tool at the top right, the Find dialog and the editor's window.
  static constexpr POINT kTopLeft{700, 420};
  // The name the test gives the picture, which no user file has.
  static constexpr std::string_view kName = "取り込みの試験";

  void SetUp() override {
    CaptureToolTest::SetUp();
    ASSERT_TRUE(picture_.ready());
    picture_.ShowAfter(0);
    ASSERT_TRUE(WaitUntil([&] { return picture_.ShownAt().has_value(); }, kStepTimeoutMs));
    const std::string programFolder = platform_.processes.ProgramFolder();
    macroFolder_ = MacroDirFor(programFolder);
    pictureFolder_ = PictureFolderFor(programFolder);
    hadMacroFolder_ = platform_.files.GetPathKind(macroFolder_) == PathKind::kFolder;
    hadPictureFolder_ = platform_.files.GetPathKind(pictureFolder_) == PathKind::kFolder;
    file_ = PictureFilePath(pictureFolder_, kName);
    ASSERT_EQ(platform_.files.GetPathKind(file_), PathKind::kMissing);
  }
  void TearDown() override {
    picture_.Hide();
    // The program's folder is the build's: only what the test made goes.
    DeleteFileW(Utf8ToWide(file_).c_str());
    if (!hadPictureFolder_) RemoveDirectoryW(Utf8ToWide(pictureFolder_).c_str());
    if (!hadMacroFolder_) RemoveDirectoryW(Utf8ToWide(macroFolder_).c_str());
    CaptureToolTest::TearDown();
  }

  static POINT OnPicture(std::int32_t x, std::int32_t y) { return {kTopLeft.x + x, kTopLeft.y + y}; }
  static POINT Cursor() {
    POINT p{};
    GetCursorPos(&p);
    return p;
  }
  Played Play(std::string_view script) {
    Played played;
    ScriptPlayer(platform_, played.state, played.blocks).PlayOnce(script);
    return played;
  }

  const PixelImage image_ = testing::NoisePicture(60, 40, 91);
  testing::PictureWindow picture_{image_, kTopLeft};
  std::string macroFolder_;
  std::string pictureFolder_;
  std::string file_;
  bool hadMacroFolder_ = false;
  bool hadPictureFolder_ = false;
};

TEST_F(ScreenCaptureTest, TheColourUnderTheAltClickIsWaitedForAndPlaysAtOnce) {
  const POINT point = OnPicture(17, 23);
  const std::string text = Capture(CaptureMode::kWaitColour, [&](HWND) { ASSERT_TRUE(AltClickAt(point)); });
  EXPECT_FALSE(closedByTest_) << "the Alt+click did not end the tool";
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06X", image_.At(17, 23));
  const std::string line =
      "WaitPix 10000," + std::to_string(point.x) + "," + std::to_string(point.y) + "," + colour + ",0";
  EXPECT_EQ(text, line + "\r\n");
  const DWORD start = GetTickCount();
  const Played played = Play(line);
  EXPECT_EQ(played.Failure(), "");
  EXPECT_LT(GetTickCount() - start, 2000u);
}

TEST_F(ScreenCaptureTest, ADraggedPieceIsSavedUnderTheGivenNameAndFoundAgainByThePlayer) {
  std::wstring offered;
  std::atomic<bool> answered = false;
  const std::string text = Capture(CaptureMode::kWaitPicture, [&](HWND tool) {
    EXPECT_EQ(TextOf(tool), L"Alt+ドラッグで範囲を取得します(Escで停止)");
    const POINT from = OnPicture(10, 6);
    const POINT to = OnPicture(40, 30);
    ASSERT_TRUE(Xdotool(L"mousemove " + At(from) + L" sleep 0.3 keydown alt sleep 0.2 mousedown 1 " +
                        L"sleep 0.3 mousemove " + At(OnPicture(25, 18)) + L" sleep 0.3 mousemove " + At(to) +
                        L" sleep 0.3 mouseup 1 sleep 0.1 keyup alt"));
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
          box = FindWindowW(kInputBoxClassName, L"画像の保存");
          return box != nullptr && IsWindowVisible(box);
        },
        kStepTimeoutMs * 2))
        << "no name was asked for";
    const HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
    offered = TextOf(edit);
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Utf8ToWide(kName).c_str()));
    PostMessageW(FindWindowExW(box, nullptr, L"Button", L"OK"), BM_CLICK, 0, 0);
    answered = true;
  });
  ASSERT_TRUE(answered);
  EXPECT_TRUE(offered.starts_with(L"画像")) << WideToUtf8(offered);
  const std::string line = "WaitImg 10000,16,画像\\" + std::string(kName) + ".png";
  EXPECT_EQ(text, line + "\r\n");

  // The file holds the screen inside the rectangle, and none of the frame around it.
  const PictureRead saved = ReadPictureFile(platform_.files, platform_.screen, file_);
  ASSERT_TRUE(saved.ok()) << PictureProblemText(saved.problem);
  ASSERT_EQ(saved.picture.width, 30);
  ASSERT_EQ(saved.picture.height, 24);
  for (std::int32_t y = 0; y < 24; ++y) {
    for (std::int32_t x = 0; x < 30; ++x) {
      ASSERT_EQ(saved.picture.At(x, y), image_.At(10 + x, 6 + y)) << x << "," << y;
    }
  }

  SetCursorPos(10, 10);
  Played played = Play(line);
  EXPECT_EQ(played.Failure(), "");
  EXPECT_EQ(Cursor().x, OnPicture(25, 18).x);
  EXPECT_EQ(Cursor().y, OnPicture(25, 18).y);
  played = Play("FindImg 0,画像\\" + std::string(kName) + ".png");
  EXPECT_EQ(played.Failure(), "");
  EXPECT_EQ(std::get<std::string>(played.blocks.SwitchValue), "1");
}

}  // namespace
}  // namespace tapwright

int main(int argc, char** argv) {
  // The editor's drop target needs OLE on the thread that makes it.
  OleInitialize(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  const std::optional<std::wstring> path = tapwright::testing::PathArgument(argc, argv, "PATH-OF-XDOTOOL");
  if (!path) return 2;
  tapwright::xdotool = *path;
  const int result = RUN_ALL_TESTS();
  OleUninitialize();
  return result;
}
