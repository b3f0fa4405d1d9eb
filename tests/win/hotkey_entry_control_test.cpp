// The hotkey entry box on a real window: keys pressed with SendInput into it, its properties, colours,
// layout and focus.
#include "options/win32/hotkey_entry_control.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::WaitUntil;

// RegisterWindowClass gets this name first and CreateWindowExW then looks the class up by it, so
// both calls must use the same constant.
constexpr wchar_t kParentClass[] = L"TapwrightHotkeyEntryTestParent";
constexpr int kBoxId = 120;
constexpr int kButtonId = 121;
// Left, top, right and bottom, not a width and height: MakeBox turns it into a box of 200 by 24
// pixels at (20, 20), which leaves the button at y = 100 uncovered.
constexpr RECT kBoxRect{20, 20, 220, 44};
constexpr COLORREF kWhite = RGB(255, 255, 255);
// A COLORREF keeps blue in its high byte and red in its low one, so a failed check that prints
// this colour in hex shows ffffaa.
constexpr COLORREF kCyan = RGB(170, 255, 255);

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Holds at most 127 characters and the terminating null; a longer text comes back cut, and a
// window without text gives an empty string.
std::wstring TextOf(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return text;
}

// A shown top-level window hosting the boxes as the options dialog does: a control parent with a button
// after the box in the tab order, whose mnemonic Alt+S would take the focus from the box. It counts the
// requests to open its menu and the dialog's OK and Cancel commands, and opens no menu itself.
class Parent {
 public:
  Parent() {
    // The window procedure is a template bound to this class, which is why it needs the friend
    // declaration below to reach HandleMessage. The brush is a system colour index plus one, the
    // form in which a window class takes such a colour.
    RegisterWindowClass(Instance(), kParentClass, BoundWindowProcedure<Parent>, IDC_ARROW,
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Topmost, so that ordinary windows do not cover the box while PixelInside reads its colour
    // from the screen.
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_TOPMOST, kParentClass, L"ホットキーのテスト",
                              WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 320, 160, nullptr, nullptr,
                              Instance(), this);
    button_ = CreateWindowExW(0, L"BUTTON", L"次(&S)", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 20,
                              100, 80, 28, window_, reinterpret_cast<HMENU>(kButtonId), Instance(), nullptr);
  }
  ~Parent() {
    // window_ is already null here if the window went away earlier, since WM_NCDESTROY clears it;
    // this keeps a dead handle from being destroyed again.
    if (window_ != nullptr) DestroyWindow(window_);
  }
  Parent(const Parent&) = delete;
  Parent& operator=(const Parent&) = delete;

  HWND window() const { return window_; }
  HWND button() const { return button_; }
  // Both counters are shared by every test of the suite, as the parent is, so SetUp sets them to
  // zero and the key test does so again for each case.
  int menuRequests = 0;
  int dialogCommands = 0;

 private:
  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND:
        // Notifications from child controls are offered to the controls first; what they take is
        // not counted as a dialog command.
        if (ReflectCommand(wParam, lParam)) return 0;
        // IsDialogMessageW turns Enter into IDOK and Esc into IDCANCEL when the focused control
        // does not claim the key, so a count above zero means that the box let one slip.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ++dialogCommands;
        return 0;
      case WM_SYSCOMMAND:
        // The system uses the low four bits of this wParam itself, so they are masked off before
        // the comparison: 0xF100 and 0xF103 both count as SC_KEYMENU.
        if ((wParam & 0xFFF0) != SC_KEYMENU) break;
        ++menuRequests;
        // Returning here keeps the request from DefWindowProcW, which would start a modal menu
        // loop and hold up the test.
        return 0;
      case WM_INITMENU:
      case WM_ENTERMENULOOP: ++menuRequests; break;
      // The last message a window gets; the handle is invalid afterwards.
      case WM_NCDESTROY: window_ = nullptr; break;
      default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  HWND button_ = nullptr;
};

// How the host runs its messages: a plain loop, or a dialog's with the dialog keys first.
enum class Loop { kPlain, kDialog };

class HotkeyEntryControlTest : public ::testing::Test {
 protected:
  // The parent lasts the whole run: Wine takes seconds to destroy a top-level window that was shown.
  static void SetUpTestSuite() {
    // The bar classes include the tooltip class that the tooltip test creates its window from.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    parent_ = std::make_unique<Parent>();
  }
  static void TearDownTestSuite() { parent_.reset(); }

  void SetUp() override {
    ASSERT_NE(parent_->window(), nullptr);
    parent_->menuRequests = 0;
    parent_->dialogCommands = 0;
    SetForegroundWindow(parent_->window());
    // SendInput delivers keys to whatever has the focus in the foreground window, so no test may
    // start before the parent is in front. The loop pumps because the activation arrives as
    // messages to this same thread.
    ASSERT_TRUE(WaitUntil(
        [&] {
          Pump(Loop::kPlain);
          return GetForegroundWindow() == parent_->window();
        },
        3000));
  }

  static void Pump(Loop loop) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // A true result means the message was already handled as dialog input; dispatching it as
      // well would process the key twice.
      if (loop == Loop::kDialog && IsDialogMessageW(parent_->window(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // Pumps for a while, for what should not come.
  static void Settle(Loop loop) {
    const DWORD start = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x00000010 is
    // 32 ms.
    while (GetTickCount() - start < 150) {
      Pump(loop);
      Sleep(10);
    }
  }

  // A box in the parent at kBoxRect.
  static std::unique_ptr<HotkeyEntryControl> MakeBox(const HotkeyEntryArgs& args) {
    // The caller owns the box, and its end takes the box off the shared parent before the next
    // case makes another with the same id. A failed Create gives nullptr, which callers must
    // check.
    auto box = std::make_unique<HotkeyEntryControl>();
    if (!box->Create(parent_->window(), args)) return nullptr;
    MoveWindow(box->Window(), kBoxRect.left, kBoxRect.top, kBoxRect.right - kBoxRect.left,
               kBoxRect.bottom - kBoxRect.top, TRUE);
    return box;
  }

  inline static std::unique_ptr<Parent> parent_;
};

// These keys share a scan code with a numeric pad key or with their left-hand twin, and the
// extended flag tells them apart. A chord that uses another key of this kind, such as Home, needs
// it added here.
bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_RCONTROL:
    case VK_RMENU:
    case VK_DELETE:
    case VK_INSERT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: return true;
    default: return false;
  }
}

INPUT KeyStroke(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  // The scan code accompanies the virtual key for code that looks at it; without
  // KEYEVENTF_SCANCODE the virtual key decides which key is pressed.
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

// Presses the keys in order and releases them in the opposite order, as a user presses a combination.
bool PressChord(const std::vector<WORD>& keys) {
  // Ctrl, Alt, F5 becomes six events: Ctrl, Alt and F5 down, then F5, Alt and Ctrl up. They go out
  // in one SendInput call, so that no other input gets in between them.
  std::vector<INPUT> inputs;
  for (const WORD key : keys) inputs.push_back(KeyStroke(key, false));
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) inputs.push_back(KeyStroke(*key, true));
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

struct PressCase {
  const char* what;
  HotkeyEntryMode mode;
  // One combination after the other.
  std::vector<std::vector<WORD>> chords;
  // The expected state after the last chord, text in UTF-8. Modifiers add up as Alt 1, Ctrl 2 and
  // Shift 4, so Alt + Ctrl is 3; the key code is the virtual key, 116 for F5.
  std::string text;
  std::int32_t modifiers;
  std::int32_t keyCode;
};

TEST_F(HotkeyEntryControlTest, PressedKeysAreCapturedAndEatenInEitherLoop) {
  constexpr auto kHotkey = HotkeyEntryMode::kHotkey;
  constexpr auto kSingle = HotkeyEntryMode::kSingleKey;
  // In hotkey mode a lone Delete clears the box, while Ctrl+Delete is captured as 2 and 46. In
  // single-key mode BackSpace clears, the modifiers stay 0, left and right keys have codes of
  // their own, and the first key held wins: left Shift, then A, leaves 160. Alt+S is also the
  // button's mnemonic, so the dialog loop would move the focus if the box did not take it.
  const PressCase cases[] = {
      {"Ctrl+Alt+F5", kHotkey, {{VK_CONTROL, VK_MENU, VK_F5}}, "Alt + Ctrl + F5", 3, 116},
      {"typed letters", kHotkey, {{'A'}, {'B'}}, "B", 0, 66},
      {"Shift and a letter", kHotkey, {{VK_SHIFT, 'Q'}}, "Shift + Q", 4, 81},
      {"Delete alone after a capture", kHotkey, {{VK_CONTROL, 'A'}, {VK_DELETE}}, "", 0, 0},
      {"Ctrl+Delete", kHotkey, {{VK_CONTROL, VK_DELETE}}, "Ctrl + Delete", 2, 46},
      {"Alt and a letter", kHotkey, {{VK_MENU, 'S'}}, "Alt + S", 1, 83},
      {"Alt alone", kHotkey, {{VK_MENU}}, "Alt", 1, 0},
      {"F10", kHotkey, {{VK_F10}}, "F10", 0, 121},
      {"Enter", kHotkey, {{VK_RETURN}}, "Enter", 0, 13},
      {"Esc", kHotkey, {{VK_ESCAPE}}, "Esc", 0, 27},
      {"an arrow", kHotkey, {{VK_DOWN}}, "↓", 0, 40},
      {"Ctrl+Tab", kHotkey, {{VK_CONTROL, VK_TAB}}, "Ctrl + Tab", 2, 9},
      {"the right Ctrl key", kSingle, {{VK_RCONTROL}}, "RCtrl", 0, 163},
      {"A with the left Shift key held", kSingle, {{VK_LSHIFT, 'A'}}, "LShift", 0, 160},
      {"BackSpace after a capture", kSingle, {{'A'}, {VK_BACK}}, "", 0, 0},
  };
  for (const Loop loop : {Loop::kPlain, Loop::kDialog}) {
    for (const PressCase& c : cases) {
      SCOPED_TRACE(std::string(loop == Loop::kDialog ? "dialog loop: " : "plain loop: ") + c.what);
      parent_->menuRequests = 0;
      parent_->dialogCommands = 0;
      const auto box = MakeBox({.mode = c.mode, .id = kBoxId});
      ASSERT_NE(box, nullptr);
      SetFocus(box->EditWindow());
      Pump(loop);
      ASSERT_EQ(GetFocus(), box->EditWindow());
      for (const std::vector<WORD>& chord : c.chords) ASSERT_TRUE(PressChord(chord));
      // The result is ignored on purpose: after a timeout the checks below say which value is
      // wrong.
      WaitUntil(
          [&] {
            Pump(loop);
            return box->Text() == c.text && box->KeyCode() == c.keyCode && box->Modifiers() == c.modifiers;
          },
          3000);
      // The wanted state can be reached while key releases are still queued; the extra pumping
      // shows that they neither alter the capture nor bring a late menu or command.
      Settle(loop);
      EXPECT_EQ(box->Text(), c.text);
      EXPECT_EQ(box->KeyCode(), c.keyCode);
      EXPECT_EQ(box->Modifiers(), c.modifiers);
      // The property and the edit box's own window text are read separately, so one going stale is
      // noticed.
      EXPECT_EQ(WideToUtf8(TextOf(box->EditWindow())), c.text);
      EXPECT_EQ(parent_->menuRequests, 0) << "a menu was asked for";
      EXPECT_EQ(parent_->dialogCommands, 0) << "the dialog took the key";
      EXPECT_EQ(GetFocus(), box->EditWindow());
    }
  }
}

TEST_F(HotkeyEntryControlTest, PlainTabMovesTheFocusInADialog) {
  const auto box = MakeBox({.id = kBoxId});
  ASSERT_NE(box, nullptr);
  SetFocus(box->EditWindow());
  Pump(Loop::kDialog);
  ASSERT_TRUE(PressChord({VK_TAB}));
  // The focus must have reached the button before Shift+Tab is sent; otherwise the box would still
  // be focused and would see the Shift go down.
  EXPECT_TRUE(WaitUntil(
      [&] {
        Pump(Loop::kDialog);
        return GetFocus() == parent_->button();
      },
      3000));
  ASSERT_TRUE(PressChord({VK_SHIFT, VK_TAB}));
  EXPECT_TRUE(WaitUntil(
      [&] {
        Pump(Loop::kDialog);
        return GetFocus() == box->EditWindow();
      },
      3000));
  Settle(Loop::kDialog);
  // Neither Tab was captured; the Shift went down while the button had the focus.
  EXPECT_EQ(box->Text(), "");
  // The releases of Tab and Shift may reach the box after the focus has returned to it, and they
  // must not count as a capture.
  EXPECT_EQ(box->KeyCode(), 0);
}

TEST_F(HotkeyEntryControlTest, PropertyWritesShowThePairAndTextWritesOnlyTheText) {
  const auto box = MakeBox({.id = kBoxId});
  ASSERT_NE(box, nullptr);
  // With no key code yet, the modifiers alone make up the text, with no trailing plus sign.
  box->SetModifiers(3);
  EXPECT_EQ(TextOf(box->EditWindow()), L"Alt + Ctrl");
  box->SetKeyCode(116);
  EXPECT_EQ(TextOf(box->EditWindow()), L"Alt + Ctrl + F5");
  EXPECT_EQ(box->Text(), "Alt + Ctrl + F5");
  // Text and pair are separate: an emptied text leaves 116 and 3 in place.
  box->SetText("");
  EXPECT_EQ(TextOf(box->EditWindow()), L"");
  EXPECT_EQ(box->KeyCode(), 116);
  EXPECT_EQ(box->Modifiers(), 3);
  box->SetText("表示/非表示");
  EXPECT_EQ(box->Text(), "表示/非表示");
  // Characters sent to the box do not enter it either.
  SendMessageW(box->EditWindow(), WM_CHAR, L'x', 1);
  EXPECT_EQ(box->Text(), "表示/非表示");
  // A key code out of range is stored as 0, and the write rebuilds the text from the pair, so the
  // custom text gives way to the modifiers' names.
  box->SetKeyCode(300);
  EXPECT_EQ(box->Text(), "Alt + Ctrl");
  EXPECT_EQ(box->KeyCode(), 0);
  // 16 lies beyond the sum of the three modifier bits, 7, and resets the modifiers to 0 instead of
  // being masked.
  box->SetModifiers(16);
  EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(box->Modifiers(), 0);
}

TEST_F(HotkeyEntryControlTest, TheOneEditBoxFillsTheContainerWithTheGivenAlignment) {
  struct AlignmentCase {
    std::int32_t alignment;
    LONG style;
  };
  // The setting's numbers are not the edit styles' own: 1 is right and 2 is centre, whereas
  // ES_CENTER is 1 and ES_RIGHT is 2. Numbers outside 0 to 2 mean left.
  const AlignmentCase cases[] = {{0, ES_LEFT}, {1, ES_RIGHT}, {2, ES_CENTER}, {3, ES_LEFT}, {5, ES_LEFT}};
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (const AlignmentCase& c : cases) {
    SCOPED_TRACE("alignment " + std::to_string(c.alignment));
    HotkeyEntryControl box;
    ASSERT_TRUE(box.Create(parent_->window(), {.alignment = c.alignment, .id = kBoxId}));
    // A second Create on a live control must fail and leave the first window as it was, which the
    // checks after it rely on.
    EXPECT_FALSE(box.Create(parent_->window(), {.id = kBoxId}));
    EXPECT_EQ(GetParent(box.Window()), parent_->window());
    EXPECT_EQ(GetDlgCtrlID(box.Window()), kBoxId);
    const HWND edit = box.EditWindow();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetWindow(box.Window(), GW_CHILD), edit);
    EXPECT_EQ(GetWindow(edit, GW_HWNDNEXT), nullptr) << "more than one child";
    const LONG style = GetWindowLongW(edit, GWL_STYLE);
    // ES_LEFT is zero, so left alignment shows as neither of the other two bits being set.
    EXPECT_EQ(style & (ES_LEFT | ES_RIGHT | ES_CENTER), c.style);
    EXPECT_NE(style & ES_READONLY, 0);
    // The second size is narrower but taller, so the edit box must follow both dimensions,
    // shrinking as well as growing.
    for (const SIZE size : {SIZE{150, 22}, SIZE{90, 30}}) {
      MoveWindow(box.Window(), 5, 5, size.cx, size.cy, TRUE);
      RECT placed{};
      GetWindowRect(edit, &placed);
      // Brings the screen rectangle into the container's client coordinates; an edit box at (0, 0)
      // with the full outer size also means that the container has no border of its own.
      MapWindowPoints(nullptr, box.Window(), reinterpret_cast<POINT*>(&placed), 2);
      EXPECT_EQ(placed.left, 0);
      EXPECT_EQ(placed.top, 0);
      EXPECT_EQ(placed.right, size.cx);
      EXPECT_EQ(placed.bottom, size.cy);
    }
    box.SetFont(font);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), font);
  }
}

TEST_F(HotkeyEntryControlTest, TheTooltipIsOnTheEditBox) {
  const HWND tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0,
                                        0, 0, 0, parent_->window(), nullptr, Instance(), nullptr);
  ASSERT_NE(tooltips, nullptr);
  {
    // A tooltip window without a tooltip text registers no tool.
    HotkeyEntryControl none;
    ASSERT_TRUE(none.Create(parent_->window(), {.id = kBoxId, .tooltips = tooltips}));
    EXPECT_EQ(SendMessageW(tooltips, TTM_GETTOOLCOUNT, 0, 0), 0);
  }
  HotkeyEntryControl box;
  ASSERT_TRUE(box.Create(parent_->window(),
                         {.tooltip = "記録の開始/終了を行うホットキー", .id = kBoxId, .tooltips = tooltips}));
  EXPECT_EQ(SendMessageW(tooltips, TTM_GETTOOLCOUNT, 0, 0), 1);
  wchar_t tip[80] = {};
  TOOLINFOW tool{sizeof tool};
  // A tool is found by the pair of window and id, here the container and the edit box's handle.
  // With either one different the query finds nothing and the buffer stays empty.
  tool.hwnd = box.Window();
  tool.uId = reinterpret_cast<UINT_PTR>(box.EditWindow());
  tool.lpszText = tip;
  SendMessageW(tooltips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(tip, L"記録の開始/終了を行うホットキー");
  DestroyWindow(tooltips);
}

// The colour the container gives the read-only edit box, and the colour of its brush.
std::pair<COLORREF, COLORREF> ColoursAsked(const HotkeyEntryControl& box) {
  const HDC dc = CreateCompatibleDC(nullptr);
  // A read-only edit box asks its parent for colours with WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT.
  // The brush in the answer stays the control's and is not deleted here.
  const auto brush =
      reinterpret_cast<HBRUSH>(SendMessageW(box.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                            reinterpret_cast<LPARAM>(box.EditWindow())));
  const COLORREF background = GetBkColor(dc);
  DeleteDC(dc);
  LOGBRUSH brushInfo{};
  // CLR_INVALID equals no RGB colour, so a missing brush fails the comparison.
  if (brush == nullptr || GetObjectW(brush, sizeof brushInfo, &brushInfo) == 0)
    return {background, CLR_INVALID};
  return {background, brushInfo.lbColor};
}

// The colour on the screen well inside the box, right of where a short text would stand.
COLORREF PixelInside(const HotkeyEntryControl& box) {
  RECT area{};
  GetClientRect(box.EditWindow(), &area);
  // In a client area of 200 by 24 this is the point (192, 12).
  POINT at{area.right - 8, (area.top + area.bottom) / 2};
  ClientToScreen(box.EditWindow(), &at);
  const HDC screen = GetDC(nullptr);
  const COLORREF pixel = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return pixel;
}

TEST_F(HotkeyEntryControlTest, TheBackgroundIsWhiteUntilAColourIsSet) {
  const auto box = MakeBox({.id = kBoxId});
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->BackColor(), kWhite);
  EXPECT_EQ(ColoursAsked(*box), std::make_pair(kWhite, kWhite));
  box->SetBackColor(kCyan);
  EXPECT_EQ(box->BackColor(), kCyan);
  EXPECT_EQ(ColoursAsked(*box), std::make_pair(kCyan, kCyan));
  UpdateWindow(box->EditWindow());
  // The screen may show the painting a little later than UpdateWindow returns, so the pixel is
  // polled.
  EXPECT_TRUE(WaitUntil(
      [&] {
        Pump(Loop::kPlain);
        return PixelInside(*box) == kCyan;
      },
      2000))
      << std::hex << PixelInside(*box);
  box->SetBackColor(kWhite);
  UpdateWindow(box->EditWindow());
  EXPECT_TRUE(WaitUntil(
      [&] {
        Pump(Loop::kPlain);
        return PixelInside(*box) == kWhite;
      },
      2000))
      << std::hex << PixelInside(*box);
}

TEST_F(HotkeyEntryControlTest, TheFocusCallbackHearsTheEditBoxGainAndLoseTheFocus) {
  const auto box = MakeBox({.id = kBoxId});
  ASSERT_NE(box, nullptr);
  // The focus starts elsewhere, and the callback is set after that, so the first thing heard is
  // the box gaining the focus.
  SetFocus(parent_->button());
  Pump(Loop::kPlain);
  std::vector<bool> heard;
  box->onFocusChange = [&](bool focused) { heard.push_back(focused); };
  SetFocus(box->EditWindow());
  Pump(Loop::kPlain);
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  SetFocus(parent_->button());
  Pump(Loop::kPlain);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // The focus given to the container goes on to the edit box.
  SetFocus(box->Window());
  Pump(Loop::kPlain);
  EXPECT_EQ(GetFocus(), box->EditWindow());
  // Passing the focus on is heard as a single gain, with no extra pair for the container.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace tapwright
