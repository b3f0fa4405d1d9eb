// The main window and its panel inside this test process, where a test can reach what another process cannot:
// a dropped file list, the colours a control paints with.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <ole2.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "shell/win32/main_window.h"
#include "shell/win32/number_boxes.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::TempFolder;
using testing::WaitUntil;
using testing::WriteFileBytes;

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The real processes area, except that the program lives in a folder of the test's.
class ProgramIn final : public Processes {
 public:
  ProgramIn(Processes& real, std::string folder) : real_(real), folder_(std::move(folder)) {}
  std::optional<std::uint32_t> StartProgram(std::string_view commandLine) override {
    return real_.StartProgram(commandLine);
  }
  std::string ProgramFolder() override { return folder_; }

 private:
  Processes& real_;
  std::string folder_;
};

// A shell drop block as Explorer hands it over: file names in UTF-16, each ended by a NUL, then one more.
HGLOBAL DropBlock(const std::vector<std::wstring>& files) {
  std::wstring names;
  for (const std::wstring& file : files) names += file + L'\0';
  names += L'\0';
  const SIZE_T size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* header = static_cast<DROPFILES*>(GlobalLock(block));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  return block;
}

HWND MultiLineEditOf(HWND window) {
  HWND found = nullptr;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        if (lstrcmpiW(className, L"Edit") == 0 && (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE) != 0) {
          *reinterpret_cast<HWND*>(data) = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

class InProcessMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    OleInitialize(nullptr);
    programs_ = std::make_unique<ProgramIn>(system_.platform().processes, folder_.path());
    platform_ = std::make_unique<Platform>(
        Platform{system_.platform().clock, system_.platform().events, system_.platform().input,
                 system_.platform().files, system_.platform().codec, system_.platform().windows,
                 system_.platform().clipboard, system_.platform().shell, *programs_, system_.platform().html,
                 system_.platform().dialogs, system_.platform().hotkeys, system_.platform().timers,
                 system_.platform().tray, system_.platform().hooks, system_.platform().registry});
    window_ = std::make_unique<MainWindow>(*platform_, GetModuleHandleW(nullptr));
    ASSERT_TRUE(window_->Start("").keepRunning);
    Pump();
    editor_ = MultiLineEditOf(window_->hwnd());
    ASSERT_NE(editor_, nullptr);
  }
  void TearDown() override {
    window_.reset();
    OleUninitialize();
  }

  TempFolder folder_;
  Win32Platform system_;
  std::unique_ptr<ProgramIn> programs_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<MainWindow> window_;
  HWND editor_ = nullptr;
};

TEST_F(InProcessMainWindow, ADroppedMacroFileLoadsAndOtherPathsAreTypedIn) {
  const std::string macro = folder_.PathOf("落とす.TXT");
  // "KEY 落下" in code page 932.
  ASSERT_TRUE(WriteFileBytes(macro, "KEY \x97\x8e\x89\xba\r\n"));
  const std::string other = folder_.PathOf("画像.png");
  ASSERT_TRUE(WriteFileBytes(other, "x"));

  PostMessageW(editor_, WM_DROPFILES,
               reinterpret_cast<WPARAM>(DropBlock({Utf8ToWide(macro), Utf8ToWide(other)})), 0);
  EXPECT_TRUE(WaitUntil(
      [&] {
        Pump();
        return TextOf(editor_) == L"KEY 落下\r\n";
      },
      5000))
      << WideToUtf8(TextOf(editor_));

  SendMessageW(editor_, EM_SETSEL, 0, -1);
  PostMessageW(editor_, WM_DROPFILES, reinterpret_cast<WPARAM>(DropBlock({Utf8ToWide(other)})), 0);
  EXPECT_TRUE(WaitUntil(
      [&] {
        Pump();
        return TextOf(editor_) == Utf8ToWide(other);
      },
      5000))
      << WideToUtf8(TextOf(editor_));
}

TEST_F(InProcessMainWindow, PlaybackLocksTheControlsAndTheTitleCountsDown) {
  SetWindowTextW(editor_, L"loop 2\r\n300");
  const HWND play = FindWindowExW(window_->hwnd(), nullptr, L"Button", L"再生");
  ASSERT_NE(play, nullptr);
  std::vector<std::wstring> titles;
  bool lockedSeen = false;
  // The playback runs inside the click; a timer looks at the window meanwhile.
  struct Watch {
    HWND main;
    HWND play;
    std::vector<std::wstring>* titles;
    bool* locked;
  } watch{window_->hwnd(), play, &titles, &lockedSeen};
  static Watch* current = nullptr;
  current = &watch;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    const std::wstring title = TextOf(current->main);
    if (title == L"Tapwright") return;
    if (current->titles->empty() || current->titles->back() != title) current->titles->push_back(title);
    if (!IsWindowEnabled(current->play)) *current->locked = true;
  });
  SendMessageW(play, BM_CLICK, 0, 0);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(lockedSeen);
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"残り2回", L"残り1回"}));
  EXPECT_EQ(TextOf(window_->hwnd()), L"Tapwright");
  EXPECT_TRUE(IsWindowEnabled(play));
  EXPECT_EQ(GetWindowLongW(editor_, GWL_STYLE) & ES_READONLY, 0);
}

TEST(NumberBoxes, FocusedBoxTurnsCyanAndItsLabelBlue) {
  const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  const HWND tips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, parent, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  {
    NumberBoxes boxes;
    ASSERT_TRUE(boxes.Create(parent, GetModuleHandleW(nullptr), tips));
    boxes.CreateSpinBoxes(GetModuleHandleW(nullptr));
    boxes.AllowDigitsOnly();
    EXPECT_EQ(boxes.Text(kRepeatCountBox), "1");
    EXPECT_EQ(boxes.Text(kIntervalBox), "100");
    const HWND box = boxes.Box(kRepeatCountBox);
    const HWND label = FindWindowExW(boxes.Frame(), nullptr, L"Static", L"ﾙｰﾌﾟ");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(GetWindowLongW(box, GWL_STYLE) & ES_NUMBER, 0);

    const HDC dc = CreateCompatibleDC(nullptr);
    const auto paint = [&](UINT message, HWND control) {
      SendMessageW(boxes.Frame(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    };
    ShowWindow(parent, SW_SHOW);
    SetFocus(box);
    Pump();
    paint(WM_CTLCOLOREDIT, box);
    EXPECT_EQ(GetBkColor(dc), RGB(170, 255, 255));
    paint(WM_CTLCOLORSTATIC, label);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
    // The other box stays white while this one has the focus.
    paint(WM_CTLCOLOREDIT, boxes.Box(kIntervalBox));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));

    SetFocus(boxes.Box(kIntervalBox));
    Pump();
    paint(WM_CTLCOLOREDIT, box);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    paint(WM_CTLCOLORSTATIC, label);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    // A locked box asks for its colours as a static control does.
    boxes.SetLocked(kIntervalBox, true);
    paint(WM_CTLCOLORSTATIC, boxes.Box(kIntervalBox));
    EXPECT_EQ(GetBkColor(dc), RGB(170, 255, 255));
    DeleteDC(dc);
  }
  DestroyWindow(parent);
}

}  // namespace
}  // namespace tapwright
