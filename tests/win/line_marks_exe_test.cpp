// The script check in the real program under Wine: a script typed by the user's keys from xdotool gets its
// red and yellow marks in the gutter, read off the screen, and with 「再生前に検査」 on 再生 refuses it.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editing/win32/editor_paint.h"
#include "input_watch.h"
#include "platform/win32/ui/gdi_object.h"
#include "program_test_main.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::WindowText;
using testing::XdotoolPath;

// What the user types: a word that presses only its first letter, a good line, a key name that fails; then
// a new line, so the caret's marker stands beside none of them.
constexpr const wchar_t* kTypedKeys = L"key --delay 80 E n t r Return K E Y space a Return f x Return";
const std::wstring kTypedScript = L"Entr\r\nKEY a\r\nfx\r\n";

// The colours on the screen one pixel into the marks' slot before the editor's text box, at the middle of
// each 0-based line, as the text box places its lines.
std::vector<COLORREF> GutterColours(HWND edit, const std::vector<int>& lines) {
  RECT box{};
  GetWindowRect(edit, &box);
  const auto lineTop = [&](int line) {
    const LRESULT start = SendMessageW(edit, EM_LINEINDEX, line, 0);
    const LRESULT packed = SendMessageW(edit, EM_POSFROMCHAR, start, 0);
    POINT at{0, static_cast<short>(HIWORD(packed))};
    ClientToScreen(edit, &at);
    return at.y;
  };
  const int lineHeight = lineTop(1) - lineTop(0);
  const int x = box.left - 4;
  const WindowDc screen(nullptr);
  std::vector<COLORREF> colours;
  for (const int line : lines) {
    const int y = lineTop(line) + lineHeight / 2;
    // One pixel through a bitmap of the screen's: GetPixel of a screen DC is not read back everywhere.
    const MemoryDc memory(screen.get());
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB};
    void* bits = nullptr;
    const GdiObject<HBITMAP> bitmap(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, 1, 1, screen.get(), x, y, SRCCOPY);
    GdiFlush();
    DWORD pixel = 0;
    std::memcpy(&pixel, bits, sizeof pixel);
    colours.push_back(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
  }
  return colours;
}

std::string Numbers(const std::vector<COLORREF>& colours) {
  std::string text;
  for (const COLORREF colour : colours) text += " " + std::to_string(colour);
  return text;
}

struct LineMarksSession {
  // Starts the program on this setting.ini and types the script into its editor, which has the focus.
  void StartAndType(const std::string& settings) {
    ASSERT_TRUE(testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"), settings));
    ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
    main = tapwright.WaitForVisibleMainWindow();
    ASSERT_NE(main, nullptr);
    edit = tapwright.EditorEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(testing::StartXdotool(
        XdotoolPath(),
        L"search --onlyvisible --classname tapwright.exe windowfocus --sync " + std::wstring(kTypedKeys)));
    ASSERT_TRUE(WaitUntil([&] { return tapwright.EditorText() == kTypedScript; }, 30000))
        << "the editor holds: " << WindowText(edit).size() << " characters";
  }

  TapwrightSession tapwright{TapwrightExe()};
  HWND main = nullptr;
  HWND edit = nullptr;
};

TEST(LineMarksExe, ATypedScriptGetsARedAndAYellowMarkBesideItsMistakenLinesAndNoneBesideTheGoodOne) {
  LineMarksSession session;
  session.StartAndType("[Macro]\r\n");
  if (::testing::Test::HasFatalFailure()) return;
  const std::vector<COLORREF> expected = {kDoubtfulMarkColour, kSurfaceColour, kFailsMarkColour};
  std::vector<COLORREF> seen;
  // The check runs a short quiet time after the last key; under load it may take a while longer.
  EXPECT_TRUE(WaitUntil(
      [&] {
        seen = GutterColours(session.edit, {0, 1, 2});
        return seen == expected;
      },
      20000))
      << "seen:" << Numbers(seen) << ", expected:" << Numbers(expected);
  EXPECT_TRUE(session.tapwright.Close());
}

// Keys the program sent meanwhile: xdotool's are the user's own, not injected.
int InjectedKeys(testing::InputWatch& watch) {
  int injected = 0;
  for (const testing::SeenKey& key : watch.Keys()) injected += key.event.injected ? 1 : 0;
  return injected;
}

// 再生 ends at the failing line either way, with the same title and that line selected; only with the option
// off have the lines before it played.
TEST(LineMarksExe, WithCheckBeforePlayOnPlayRefusesTheScriptAndNamesTheFailingLine) {
  for (const bool checkBeforePlay : {true, false}) {
    SCOPED_TRACE(checkBeforePlay ? "CheckBeforePlay=1" : "CheckBeforePlay=0");
    LineMarksSession session;
    session.StartAndType(std::string("[Macro]\r\nCheckBeforePlay=") + (checkBeforePlay ? "1" : "0") + "\r\n");
    if (::testing::Test::HasFatalFailure()) return;
    const HWND play = session.tapwright.Button(L"再生");
    ASSERT_NE(play, nullptr);
    testing::InputWatch watch(true, false);
    ASSERT_TRUE(watch.ready());
    RECT rect{};
    GetWindowRect(play, &rect);
    // The user's click on 再生 as soon as the text is in: the check at the start does not wait for the marks.
    ASSERT_TRUE(testing::StartXdotool(
        XdotoolPath(), L"search --onlyvisible --classname tapwright.exe windowfocus --sync mousemove " +
                           std::to_wstring((rect.left + rect.right) / 2) + L" " +
                           std::to_wstring((rect.top + rect.bottom) / 2) + L" click 1"));
    const std::wstring failed = L"Tapwright - 3 行目: キー名が正しくありません: 「fx」";
    EXPECT_TRUE(WaitUntil([&] { return WindowText(session.main) == failed; }, 20000))
        << WindowText(session.main).size();
    // What a playback types comes before the title of its failure.
    if (checkBeforePlay) {
      EXPECT_EQ(InjectedKeys(watch), 0) << "the refused script played its first lines";
    } else {
      EXPECT_GT(InjectedKeys(watch), 0) << "without the option the lines before the failing one play";
    }
    const auto selection = static_cast<DWORD>(SendMessageW(session.edit, EM_GETSEL, 0, 0));
    EXPECT_EQ(SendMessageW(session.edit, EM_LINEFROMCHAR, LOWORD(selection), 0), 2);
    EXPECT_EQ(HIWORD(selection), SendMessageW(session.edit, EM_LINEINDEX, 3, 0))
        << "the whole line with its break";
    EXPECT_TRUE(session.tapwright.Close());
  }
}

}  // namespace
}  // namespace tapwright
