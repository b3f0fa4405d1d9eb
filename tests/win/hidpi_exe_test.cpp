// The real program on a screen scaled to 150 % (144 dots per inch, set in a prefix of this test's own): the
// main window's controls keep their layout at one and a half times the size, the editor's font and gutter
// grow with the scale, and a recording made there plays its clicks back on the very points clicked.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "input_watch.h"
#include "platform/input_device.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "recording_driver.h"
#include "settings/setting_keys.h"
#include "tapwright_session.h"
#include "temp_folder.h"

namespace tapwright {
namespace {

using testing::MoveTo;
using testing::PointText;
using testing::TapwrightExe;
using testing::XdotoolPath;

// The scale the prefix was made with (see tests/win/CMakeLists.txt).
constexpr int kScreenDpi = 144;

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

POINT ClientOrigin(HWND window) {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return origin;
}

// The distance between two lines of the editor's text: the height its font gives a line.
int LinePitch(HWND edit) {
  const LRESULT second = SendMessageW(edit, EM_LINEINDEX, 1, 0);
  const LRESULT first = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
  const LRESULT next = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(second), 0);
  return static_cast<short>(HIWORD(next)) - static_cast<short>(HIWORD(first));
}

// The width of one half-width character of the editor's fixed-pitch font.
int CellWidth(HWND edit) {
  const LRESULT first = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
  const LRESULT second = SendMessageW(edit, EM_POSFROMCHAR, 1, 0);
  return static_cast<short>(LOWORD(second)) - static_cast<short>(LOWORD(first));
}

// Where the text box lies in the editor's surface: the gutter's width and the ruler band's height.
SIZE GutterAndRuler(HWND edit) {
  const RECT text = ScreenRect(edit);
  const POINT surface = ClientOrigin(GetParent(edit));
  return {text.left - surface.x, text.top - surface.y};
}

std::wstring Lines(int count) {
  std::wstring text = L"0123456789";
  for (int n = 2; n <= count; ++n) text += L"\r\nline " + std::to_wstring(n);
  return text;
}

class HighDpiExe : public ::testing::Test {
 protected:
  // Measured in the screen's own pixels, as the program sees them, whatever the system would make of us.
  static void SetUpTestSuite() { SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2); }

  // Starts the copy with this setting.ini and waits until its window shows.
  HWND Start(testing::TapwrightSession& session, const std::string& settings) {
    if (!testing::WriteFileBytes(session.ProgramFile("setting.ini"), settings) || !session.Start({})) {
      ADD_FAILURE() << "Tapwright did not start: error " << session.StartError();
      return nullptr;
    }
    const HWND main = session.WaitForVisibleMainWindow();
    if (DWORD code = 0; main == nullptr) {
      ADD_FAILURE() << "no main window showed"
                    << (session.WaitForExit(0, &code) ? "; the program ended with " + std::to_string(code)
                                                      : "");
    }
    return main;
  }
};

// The window's first size is in twips: a program blind to the scale would make it two thirds as large.
TEST_F(HighDpiExe, TheWindowsFirstSizeIsInInchesOfTheScreen) {
  ASSERT_EQ(GetDpiForSystem(), static_cast<UINT>(kScreenDpi)) << "the prefix is not at 150 %";
  testing::TapwrightSession session(TapwrightExe());
  const HWND main = Start(session, "[Macro]\r\n");
  ASSERT_NE(main, nullptr);
  const RECT window = ScreenRect(main);
  EXPECT_NEAR(window.right - window.left, setting::kW.defaultValue * kScreenDpi / 1440.0, 1.0);
  EXPECT_NEAR(window.bottom - window.top, setting::kH.defaultValue * kScreenDpi / 1440.0, 1.0);
  EXPECT_TRUE(session.Close());
}

// Saved at 96 dpi as 639,299 631x601 pixels, the window would stand at 959,449 947x902 here, half off the
// 1280 by 1024 screen: it opens whole on it, and its size nobody changed is saved as it was read.
TEST_F(HighDpiExe, AWindowSavedAtAnotherScaleOpensWholeOnTheScreen) {
  testing::TapwrightSession session(TapwrightExe());
  const HWND main = Start(session, "[Macro]\r\nX=9585\r\nY=4485\r\nW=9465\r\nH=9015\r\n");
  ASSERT_NE(main, nullptr);
  const RECT window = ScreenRect(main);
  EXPECT_EQ(window.right - window.left, 947);
  EXPECT_EQ(window.bottom - window.top, 902);
  EXPECT_GE(window.left, 0);
  EXPECT_GE(window.top, 0);
  EXPECT_LE(window.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(window.bottom, GetSystemMetrics(SM_CYSCREEN));
  ASSERT_TRUE(session.Close());
  for (const char* line : {"W=9465\r\n", "H=9015\r\n"}) {
    EXPECT_NE(session.Settings().find(line), std::string::npos) << line << " in\n" << session.Settings();
  }
}

// Each size as the program has it at 96 dpi (twips divided by 15); at 144 dpi it is one and a half times
// that, within the pixel that rounding may cost.
struct ScaledSize {
  const char* what;
  double pixelsAt96;
  std::function<int()> measure;
};

TEST_F(HighDpiExe, TheMainWindowsControlsAreOneAndAHalfTimesTheirSize) {
  testing::TapwrightSession session(TapwrightExe());
  const HWND main = Start(session, "[Macro]\r\n");
  ASSERT_NE(main, nullptr);
  const HWND record = session.Button(L"記録");
  const HWND load = session.Button(L"読込");
  const HWND box = session.RepeatCountBox();
  const HWND edit = session.EditorEdit();
  ASSERT_TRUE(record != nullptr && load != nullptr && box != nullptr && edit != nullptr);
  const HWND spin = FindWindowExW(GetParent(box), nullptr, UPDOWN_CLASSW, nullptr);
  const HWND tree = FindWindowExW(main, nullptr, WC_TREEVIEWW, nullptr);
  ASSERT_TRUE(spin != nullptr && tree != nullptr);
  session.SetEditorText(L"a\r\nb");
  const POINT client = ClientOrigin(main);
  auto height = [](HWND window) {
    return static_cast<int>(ScreenRect(window).bottom - ScreenRect(window).top);
  };
  auto width = [](HWND window) {
    return static_cast<int>(ScreenRect(window).right - ScreenRect(window).left);
  };

  const ScaledSize sizes[] = {
      {"a main button's height", 375 / 15.0, [&] { return height(record); }},
      {"a main button's width, the left pane's", setting::kSplit.defaultValue / 15.0,
       [&] { return width(record); }},
      {"from the first main button to the fifth", 1440 / 15.0,
       [&] { return static_cast<int>(ScreenRect(load).top - ScreenRect(record).top); }},
      {"the tree's top", 1815 / 15.0, [&] { return static_cast<int>(ScreenRect(tree).top - client.y); }},
      {"a number box's height", 345 / 15.0, [&] { return height(box); }},
      {"the spin box's width", 16, [&] { return width(spin); }},
      {"the splitter's width", 30 / 15.0, [&] { return width(session.Splitter()); }},
      {"the gutter's width for a few lines", 40, [&] { return static_cast<int>(GutterAndRuler(edit).cx); }},
      {"the ruler's height", 16, [&] { return static_cast<int>(GutterAndRuler(edit).cy); }},
  };
  for (const ScaledSize& size : sizes) {
    const int measured = size.measure();
    std::printf("%s: %d pixels at %d dpi, %.1f at 96\n", size.what, measured, kScreenDpi, size.pixelsAt96);
    EXPECT_NEAR(measured, size.pixelsAt96 * kScreenDpi / 96, 1.0) << size.what;
  }
  // The box still shows its four digits beside the spin box.
  EXPECT_GE(ScreenRect(spin).left - ScreenRect(box).left, 4 * CellWidth(edit)) << "box and spin box overlap";
  // 9 points are an eighth of an inch: at this scale the lines of text are at least 18 pixels apart.
  EXPECT_GE(LinePitch(edit), MulDiv(9, kScreenDpi, 72));
  EXPECT_TRUE(session.Close());
}

// A larger font needs a wider gutter for the same numbers; both keep the numbers clear of the text.
TEST_F(HighDpiExe, TheGutterGrowsWithTheEditorsFont) {
  constexpr int kLineCount = 120;
  struct Measured {
    int gutter = 0;
    int cell = 0;
    int pitch = 0;
  };
  auto measure = [&](int points) {
    testing::TapwrightSession session(TapwrightExe());
    Measured measured;
    if (Start(session, "[Macro]\r\nFontSize=" + std::to_string(points) + "\r\n") == nullptr) return measured;
    session.SetEditorText(Lines(kLineCount));
    const HWND edit = session.EditorEdit();
    measured = {static_cast<int>(GutterAndRuler(edit).cx), CellWidth(edit), LinePitch(edit)};
    std::printf("%d points: gutter %d, cell %d, line pitch %d pixels\n", points, measured.gutter,
                measured.cell, measured.pitch);
    EXPECT_TRUE(session.Close());
    return measured;
  };
  const Measured small = measure(9);
  const Measured large = measure(24);
  for (const auto& [points, measured] : {std::pair{9, small}, std::pair{24, large}}) {
    SCOPED_TRACE(points);
    EXPECT_GE(measured.pitch, MulDiv(points, kScreenDpi, 72));
    // "120" right-aligned one cell and 3 pixels left of the text, all inside the gutter.
    EXPECT_GE(measured.gutter, 4 * measured.cell + 3);
  }
  EXPECT_GT(large.cell, small.cell);
  EXPECT_GT(large.gutter, small.gutter);
}

// The points are screen pixels throughout: xdotool's, the recorded ones and where the playback clicks. With
// the waits a recording of time puts between the lines: played back to back, a click may still meet Wine's
// late echo of the pointer's previous move, whatever the scale.
TEST_F(HighDpiExe, RecordedClicksAreTheScreenPointsAndPlayBackOnThem) {
  testing::RecordingDriver user(TapwrightExe(), XdotoolPath());
  ASSERT_TRUE(user.Start("[Macro]\r\nMouse=-1\r\nTime=-1\r\n")) << user.failure();
  RECT text{};
  ASSERT_TRUE(GetClientRect(user.notepad().edit(), &text));
  const POINT points[] = {user.OnNotepadText(text.right / 8, text.bottom / 6),
                          user.OnNotepadText(text.right * 3 / 4, text.bottom * 2 / 3)};
  for (const POINT& point : points) {
    ASSERT_EQ(WindowFromPoint(point), user.notepad().edit())
        << PointText(point) << " is not on notepad's text";
  }
  ASSERT_TRUE(user.StartRecording()) << user.failure();
  std::wstring clicks;
  for (const POINT& point : points) {
    clicks += MoveTo(point) + L"sleep 0.1 mousedown 1 sleep 0.08 mouseup 1 sleep 0.15 ";
  }
  ASSERT_TRUE(user.FinishRecording(clicks, 1500)) << user.failure();
  std::vector<std::string> expected = {""};
  for (const POINT& point : points) {
    expected.push_back("LMouse Down (" + PointText(point) + ")");
    expected.push_back("LMouse Up (" + PointText(point) + ")");
  }
  std::vector<std::string> lines = user.EditorLines();
  std::erase_if(lines, testing::IsWaitLine);
  ASSERT_EQ(lines, expected) << WideToUtf8(user.tapwright().EditorText());

  testing::InputWatch watch(false, true);
  ASSERT_TRUE(watch.ready());
  ASSERT_TRUE(user.PlayIntoNotepad()) << user.failure();
  ASSERT_TRUE(user.WaitForPlaybackEnd(10000)) << user.failure();
  std::vector<std::string> played;
  for (const testing::SeenMouse& seen : watch.Mouse()) {
    if (seen.event.action == MouseHookAction::kLeftDown && IsOwnInput(seen.event.extraInfo)) {
      played.push_back(std::to_string(seen.event.point.x) + "," + std::to_string(seen.event.point.y));
    }
  }
  EXPECT_EQ(played, (std::vector<std::string>{PointText(points[0]), PointText(points[1])}));
  POINT cursor{};
  ASSERT_TRUE(GetCursorPos(&cursor));
  EXPECT_EQ(PointText(cursor), PointText(points[1]));
  EXPECT_TRUE(user.tapwright().Close());
}

}  // namespace
}  // namespace tapwright
