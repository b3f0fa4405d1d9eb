// The lines that wait for the desktop, played in this process on the real system: a notepad that starts
// later, its Find dialog, and a picture a window of the test's shows after a delay.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "desktop_suite.h"
#include "picture_window.h"
#include "platform/picture_files.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::NotepadSession;
using testing::PictureWindow;
using testing::TempFolder;
using testing::WaitUntil;

// What one play left behind. Failure() gives "" when no line failed, so a test that compares it
// with "" prints the reason when it does not match.
struct Played {
  PlayerState state;
  DWORD elapsedMs = 0;
  std::string Failure() const { return state.Failure ? state.Failure->reason : ""; }
};

// Each play starts with a new PlayerState, but the block state is the caller's, so a test can read
// afterwards what FindImg left in SwitchValue.
Played PlayOn(Win32Platform& system, BlockState& blocks, std::string_view script) {
  Played played;
  const DWORD start = GetTickCount();
  ScriptPlayer(system.platform(), played.state, blocks).PlayOnce(script);
  // Unsigned subtraction, so the difference stays right even if the tick count wraps to 0 during
  // the play.
  played.elapsedMs = GetTickCount() - start;
  return played;
}

// No notepad of its own: the one it waits for starts while the line waits.
class WaitWinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowW(L"Notepad", nullptr), nullptr) << "another notepad would be found at once";
  }
  Win32Platform system_;
  BlockState blocks_;
};

TEST_F(WaitWinTest, ANotepadStartedASecondLaterIsWaitedForAndTypedInto) {
  std::unique_ptr<NotepadSession> notepad;
  // PlayOnce blocks this thread, so notepad has to be started from another one. The pointer is
  // read only after the join.
  std::thread starter([&] {
    Sleep(1000);
    notepad = std::make_unique<NotepadSession>();
  });
  const Played played = PlayOn(system_, blocks_, "WaitWin 20000,Notepad\r\nKEY Waited for");
  starter.join();
  ASSERT_TRUE(notepad && notepad->ready()) << "notepad did not start";
  EXPECT_EQ(played.Failure(), "");
  EXPECT_GE(played.elapsedMs, 1000u);
  // The script has no line of its own to activate notepad: WaitWin has to have brought it to the
  // front for KEY to reach it.
  EXPECT_EQ(GetForegroundWindow(), notepad->window());
  EXPECT_EQ(notepad->WaitForText(L"Waited for"), L"Waited for");
}

TEST_F(WaitWinTest, AWindowThatNeverComesFailsTheLineWhenTheTimeIsUp) {
  const Played played = PlayOn(system_, blocks_, "WaitWin 1500,Notepad,来ないウィンドウ\r\nKEY x");
  EXPECT_EQ(played.Failure(), "ウィンドウが現れませんでした: Notepad,来ないウィンドウ");
  // Still on the first line, counted from 0: the failed wait ended the play before KEY x.
  EXPECT_EQ(played.state.CurrentLine, 0);
  EXPECT_GE(played.elapsedMs, 1500u);
  // The upper bound catches a wait that runs well past its 1500 ms.
  EXPECT_LT(played.elapsedMs, 3000u);
}

// Opens the Find dialog once in SetUp just to learn its title and closes it again, so that each
// test begins with the path known and the control absent.
class WaitCtlTest : public testing::ScriptSuite {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ScriptSuite::SetUp());
    // The dialog's title, in the prefix's language, read from the dialog itself.
    const HWND dialog = notepad_->OpenFindDialog();
    ASSERT_NE(dialog, nullptr) << "notepad's Find dialog did not open";
    wchar_t title[256] = L"";
    GetWindowTextW(dialog, title, 256);
    // Window class, "+", title, then the control's class after a comma: a dialog titled Find gives
    // "#32770+Find,Edit".
    path_ = "#32770+" + WideToUtf8(title) + ",Edit";
    Close(dialog);
  }
  void TearDown() override {
    // Notepad is shared by the whole suite, so a dialog left open would already be there for the
    // next test's wait.
    if (dialog_ != nullptr) Close(dialog_);
  }
  static void Close(HWND dialog) {
    // Posting returns at once; the wait after it makes sure the dialog is really gone before the
    // test goes on.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000));
  }

  std::string path_;
  HWND dialog_ = nullptr;
};

TEST_F(WaitCtlTest, TheFindDialogsEditIsWaitedForUntilItIsThereAndEnabled) {
  std::thread opener([&] {
    Sleep(800);
    dialog_ = notepad_->OpenFindDialog();
  });
  Played played = PlayOn(system_, blocks_, "WaitCtl 15000," + path_);
  opener.join();
  ASSERT_NE(dialog_, nullptr);
  EXPECT_EQ(played.Failure(), "");
  EXPECT_GE(played.elapsedMs, 800u);

  // Disabled, it is not there yet for the line.
  const HWND edit = FindWindowExW(dialog_, nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  // Disabled before the play starts, so the line finds the edit present but not usable until the
  // other thread enables it.
  EnableWindow(edit, FALSE);
  std::thread enabler([&] {
    Sleep(700);
    EnableWindow(edit, TRUE);
  });
  played = PlayOn(system_, blocks_, "WaitCtl 15000," + path_);
  enabler.join();
  EXPECT_EQ(played.Failure(), "");
  EXPECT_GE(played.elapsedMs, 700u);
}

TEST_F(WaitCtlTest, AControlThatNeverComesFailsTheLine) {
  // SetUp closed the dialog that this path names, and nothing opens it again here.
  const Played played = PlayOn(system_, blocks_, "WaitCtl 1000," + path_);
  EXPECT_EQ(played.Failure(), "コントロールが現れませんでした: " + path_);
  EXPECT_GE(played.elapsedMs, 1000u);
}

// A picture that appears 700 ms after the line starts, at a place of its own.
class PictureWaitTest : public ::testing::Test {
 protected:
  static constexpr POINT kTopLeft{700, 420};
  static constexpr UINT kDelayMs = 700;

  void SetUp() override {
    ASSERT_TRUE(window_.ready());
    file_ = folder_.PathOf("絵.png");
    ASSERT_TRUE(WritePngFile(system_.platform().files, system_.platform().screen, file_, picture_).succeeded);
  }
  void TearDown() override { window_.Hide(); }
  // Where the picture's centre is on the screen.
  static POINT Centre(const PixelImage& picture) {
    // Integer division, as in the click test's expectations: the 41x29 picture at (700,420) has
    // its centre at (720,434).
    return {kTopLeft.x + picture.width / 2, kTopLeft.y + picture.height / 2};
  }
  static POINT Cursor() {
    POINT p{};
    GetCursorPos(&p);
    return p;
  }

  Win32Platform system_;
  BlockState blocks_;
  TempFolder folder_;
  const PixelImage picture_ = testing::NoisePicture(41, 29, 26);
  // Built from picture_, which therefore has to be declared before it.
  PictureWindow window_{picture_, kTopLeft};
  std::string file_;
};

TEST_F(PictureWaitTest, WaitImgPutsTheCursorOnThePictureWhereAClickPressesIt) {
  // Parks the cursor away from the picture, so that finding it on the centre later shows that
  // WaitImg moved it.
  SetCursorPos(10, 10);
  window_.ShowAfter(kDelayMs);
  const Played played = PlayOn(system_, blocks_, "WaitImg 15000,0," + file_ + "\r\nLMouse Down\r\nLMouse Up");
  EXPECT_EQ(played.Failure(), "");
  EXPECT_GE(played.elapsedMs, kDelayMs);
  const POINT centre = Centre(picture_);
  EXPECT_EQ(Cursor().x, centre.x);
  EXPECT_EQ(Cursor().y, centre.y);
  ASSERT_TRUE(WaitUntil([&] { return window_.Presses().size() == 1; }, 3000)) << "the click did not arrive";
  // Presses are compared in the picture's own coordinates, (20,14), not in those of the screen.
  EXPECT_EQ(window_.Presses()[0].x, picture_.width / 2);
  EXPECT_EQ(window_.Presses()[0].y, picture_.height / 2);
}

TEST_F(PictureWaitTest, WaitPixSeesOnePixelOfThePictureAppear) {
  const std::int32_t x = 13;
  const std::int32_t y = 21;
  char colour[8];
  // Six digits with leading zeros kept, so 0x00A1B2 becomes "00A1B2"; with the terminator that
  // takes 7 of the 8 bytes.
  std::snprintf(colour, sizeof colour, "%06X", picture_.At(x, y));
  window_.ShowAfter(kDelayMs);
  // The line takes screen coordinates: pixel (13,21) of the picture is (713,441) there.
  const Played played = PlayOn(system_, blocks_,
                               "WaitPix 15000," + std::to_string(kTopLeft.x + x) + "," +
                                   std::to_string(kTopLeft.y + y) + "," + colour + ",0");
  EXPECT_EQ(played.Failure(), "");
  EXPECT_GE(played.elapsedMs, kDelayMs);
}

TEST_F(PictureWaitTest, APictureThatNeverShowsFailsWaitImgAndGivesFindImgZero) {
  Played played = PlayOn(system_, blocks_, "WaitImg 800,0," + file_);
  EXPECT_EQ(played.Failure(), "画像が見つかりませんでした: " + file_);
  played = PlayOn(system_, blocks_, "FindImg 0," + file_);
  EXPECT_EQ(played.Failure(), "");
  // For FindImg a missing picture is a result and not a failure: the play succeeds and leaves the
  // text "0" for the switch block.
  EXPECT_EQ(std::get<std::string>(blocks_.SwitchValue), "0");
}

TEST_F(PictureWaitTest, APieceGrabbedFromTheScreenIsFoundAgain) {
  window_.ShowAfter(0);
  ASSERT_TRUE(WaitUntil([&] { return window_.ShownAt().has_value(); }, 3000));
  Screen& screen = system_.platform().screen;
  // A piece of the window, as a capture would save it.
  const WindowRect piece{kTopLeft.x + 5, kTopLeft.y + 4, kTopLeft.x + 25, kTopLeft.y + 20};
  ScreenGrab grab;
  // Grabs again until the picture's pixels are really on the screen. The width is checked first,
  // so At is not asked about a grab of another width; the piece's corner is the picture's pixel
  // (5,4).
  ASSERT_TRUE(WaitUntil(
      [&] {
        grab = screen.Grab(piece);
        return grab.image.width == 20 && grab.image.At(0, 0) == picture_.At(5, 4);
      },
      3000));
  const std::string captured = folder_.PathOf("取った絵.png");
  ASSERT_TRUE(WritePngFile(system_.platform().files, screen, captured, grab.image).succeeded);
  const Played played = PlayOn(system_, blocks_, "FindImg 0," + captured);
  EXPECT_EQ(played.Failure(), "");
  EXPECT_EQ(std::get<std::string>(blocks_.SwitchValue), "1");
  // The piece is 20x16, so its centre lies (10,8) inside it and the cursor belongs at (715,432).
  EXPECT_EQ(Cursor().x, kTopLeft.x + 5 + 10);
  EXPECT_EQ(Cursor().y, kTopLeft.y + 4 + 8);
}

}  // namespace
}  // namespace tapwright
