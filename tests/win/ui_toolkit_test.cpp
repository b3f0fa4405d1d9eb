// The window toolkit on real windows: the procedure patterns, control reflection with the button and a
// wrapper of notifications, the handle, GDI and COM owners.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/com_object.h"
#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/button.h"
#include "platform/win32/ui/control.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/unique_handle.h"
#include "platform/win32/ui/window_class.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::WaitUntil;

// Checks the window toolkit by making real windows, controls, GDI objects and handles and asking
// the system, or a counter, what became of them. Small owner classes stand behind the toolkit's
// procedures and record each message they are handed, so a test can compare what arrived, in what
// order, with what was sent. Sent messages are answered before the call returns; posted messages
// and real mouse input arrive once the test pumps its queue. The window tests need the owner class
// that the suite set-up registers first. The tests on a shown window share one parent, so its
// counter and its button are set afresh for each test, while the handle tests share a static tally
// that is cleared the same way.
constexpr wchar_t kOwnerClass[] = L"TapwrightToolkitTestOwner";
constexpr wchar_t kParentClass[] = L"TapwrightToolkitTestParent";
// A message the owners answer themselves with kAnswer.
constexpr UINT kAskMessage = WM_APP + 7;
// Not 0, because 0 is what the default handling gives for an application message: the result alone
// tells whether an owner answered or the message fell through.
constexpr LRESULT kAnswer = 4242;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// Empties this thread's queue and returns without waiting, so it handles what has arrived and
// nothing later. Callers that expect input still on its way call it in a loop.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// For a window of this process GetWindowTextW sends WM_GETTEXT, so the question passes through the
// very procedure under test. Text beyond 63 characters is cut off, and a window without text gives
// an empty string.
std::wstring TextOf(HWND window) {
  wchar_t text[64] = {};
  GetWindowTextW(window, text, 64);
  return text;
}

// A popup edit control needs no parent and stays hidden without WS_VISIBLE. No parent will destroy
// it either, so the caller has to, or hand it to an owner.
HWND MakeEdit() {
  return CreateWindowExW(0, L"Edit", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, Instance(), nullptr);
}

// Stands behind every pattern at once and records what reaches it; the message in throwOn makes it throw.
class RecordingOwner {
 public:
  struct Seen {
    UINT message = 0;
    // GWLP_USERDATA of the window as the message arrived.
    LONG_PTR boundTo = 0;
  };

  // In order of arrival, so the tests can take front() as the first message and back() as the
  // last.
  std::vector<Seen> seen;
  UINT throwOn = 0;
  // A character the replaced procedure swallows.
  WPARAM swallowed = 0;
  // Declared last and so destroyed first: the control gets its own procedure back while the other
  // members are still there.
  ReplacedWindowProcedure<RecordingOwner> replaced;

  // The owner's address travels as the creation parameter and reaches the window procedure with
  // WM_NCCREATE. The window keeps using that address, so the owner has to outlive it.
  HWND CreateWindowOfClass() {
    return CreateWindowExW(0, kOwnerClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, Instance(), this);
  }
  bool Saw(UINT message) const {
    for (const Seen& s : seen) {
      if (s.message == message) return true;
    }
    return false;
  }

 private:
  // The handlers below are private, and these friend declarations let the toolkit's procedures
  // call them.
  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundSubclassProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR,
                                                            DWORD_PTR) noexcept;
  friend class ReplacedWindowProcedure<RecordingOwner>;

  // True when the owner answers the message itself.
  bool Take(HWND window, UINT message, WPARAM wParam, LRESULT& result) {
    // Recorded before anything can throw or return, so a message whose handler fails still counts
    // as seen. The binding is read here because it is different by the time of WM_NCDESTROY.
    seen.push_back({message, GetWindowLongPtrW(window, GWLP_USERDATA)});
    if (message == throwOn) throw std::runtime_error("the handler failed");
    if (message == kAskMessage) {
      result = kAnswer;
      return true;
    }
    // The test for 0 keeps the default from swallowing a WM_CHAR that carries character 0.
    if (message == WM_CHAR && swallowed != 0 && wParam == swallowed) {
      result = 0;
      return true;
    }
    return false;
  }
  // The three handlers share Take and differ in where an untaken message goes: here to
  // DefWindowProcW, for a subclass to the next procedure in its chain, for a replaced procedure to
  // the one that was there before.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    return Take(window, message, wParam, result) ? result : DefWindowProcW(window, message, wParam, lParam);
  }
  LRESULT HandleSubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR) {
    LRESULT result = 0;
    return Take(window, message, wParam, result) ? result : DefSubclassProc(window, message, wParam, lParam);
  }
  // Goes on to the control's former procedure and not to DefWindowProcW, which knows nothing of an
  // edit control's text: typed characters would otherwise be lost.
  LRESULT HandleReplacedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    return Take(window, message, wParam, result) ? result : replaced.CallPrevious(message, wParam, lParam);
  }
};

class ToolkitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The bar classes include the tooltip control that the caption and tooltip test creates.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // Runs again when ShownParentTest sets up its own suite, so registering a class that is
    // already there has to count as success.
    ASSERT_TRUE(
        RegisterWindowClass(Instance(), kOwnerClass, BoundWindowProcedure<RecordingOwner>, nullptr, nullptr));
  }
};

TEST_F(ToolkitTest, ARegisteredClassStaysAsItWasFirstRegistered) {
  constexpr wchar_t kName[] = L"TapwrightToolkitTestClass";
  const HBRUSH background = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_TRUE(RegisterWindowClass(Instance(), kName, DefWindowProcW, IDC_SIZEWE, background, CS_DBLCLKS));
  // Differs from the first registration in procedure, cursor and brush, so a class that had been
  // overwritten would show in the checks below.
  EXPECT_TRUE(RegisterWindowClass(Instance(), kName, BoundWindowProcedure<RecordingOwner>, nullptr, nullptr));
  WNDCLASSEXW info{sizeof info};
  ASSERT_TRUE(GetClassInfoExW(Instance(), kName, &info));
  EXPECT_EQ(info.lpfnWndProc, DefWindowProcW);
  // System cursors and system colour brushes are shared, so asking again gives the same handle and
  // the two can be compared directly.
  EXPECT_EQ(info.hCursor, LoadCursorW(nullptr, IDC_SIZEWE));
  EXPECT_EQ(info.hbrBackground, background);
  EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));
}

TEST_F(ToolkitTest, ABoundWindowGetsItsMessagesAndIsLetGoAtNcDestroy) {
  RecordingOwner owner;
  const HWND window = owner.CreateWindowOfClass();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(owner.seen.empty());
  // What comes before WM_NCCREATE cannot know its owner yet.
  EXPECT_EQ(owner.seen.front().message, static_cast<UINT>(WM_NCCREATE));
  EXPECT_TRUE(owner.Saw(WM_CREATE));
  EXPECT_EQ(SendMessageW(window, kAskMessage, 0, 0), kAnswer);

  DestroyWindow(window);
  ASSERT_EQ(owner.seen.back().message, static_cast<UINT>(WM_NCDESTROY));
  // The binding is cleared before the handler runs for WM_NCDESTROY, so the owner hears its last
  // message from a window that no longer points to it.
  EXPECT_EQ(owner.seen.back().boundTo, 0) << "still bound while its last message is handled";
  const auto owned = reinterpret_cast<LONG_PTR>(&owner);
  // Leaves out the last entry, WM_NCDESTROY, checked just above. With five messages seen, indexes
  // 0 to 3 are compared; writing i + 1 on the left also keeps an empty list from wrapping the
  // unsigned size.
  for (std::size_t i = 0; i + 1 < owner.seen.size(); ++i) {
    SCOPED_TRACE("message 0x" + std::to_string(owner.seen[i].message));
    EXPECT_EQ(owner.seen[i].boundTo, owned);
  }
}

TEST_F(ToolkitTest, AWindowOfTheClassWithoutOwnerIsHandledTheDefaultWay) {
  const HWND window =
      CreateWindowExW(0, kOwnerClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, Instance(), nullptr);
  // WM_NCCREATE has to be answered with TRUE for creation to succeed, so a window here already
  // shows that the message reached the default handling although there was no owner to bind.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(SendMessageW(window, kAskMessage, 0, 0), 0);
  EXPECT_TRUE(SetWindowTextW(window, L"既定"));
  EXPECT_EQ(TextOf(window), L"既定");
  DestroyWindow(window);
}

// Each pattern binds an owner to a window that takes WM_SETTEXT the default way.
struct PatternCase {
  const char* what;
  // Gives the window bound to the owner, or null when the binding failed.
  std::function<HWND(RecordingOwner&)> bind;
};

TEST_F(ToolkitTest, AThrowingHandlerLeavesTheMessageToTheDefaultHandling) {
  const PatternCase cases[] = {
      {"a bound window", [](RecordingOwner& owner) { return owner.CreateWindowOfClass(); }},
      {"a bound subclass",
       [](RecordingOwner& owner) {
         const HWND edit = MakeEdit();
         // The owner's address goes along as the subclass's reference data, next to the subclass
         // id 1; it is not put into the window's own user data.
         SetWindowSubclass(edit, BoundSubclassProcedure<RecordingOwner>, 1,
                           reinterpret_cast<DWORD_PTR>(&owner));
         return edit;
       }},
      {"a replaced procedure",
       [](RecordingOwner& owner) {
         const HWND edit = MakeEdit();
         return owner.replaced.Install(edit, &owner) ? edit : nullptr;
       }},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingOwner owner;
    const HWND window = c.bind(owner);
    ASSERT_NE(window, nullptr);
    // Set once the window is bound, so the throw comes from the SetWindowTextW below and not from
    // the creation. The toolkit's procedures are noexcept: an exception that got out of one would
    // end the process, so it has to be caught inside and the message passed on.
    owner.throwOn = WM_SETTEXT;
    EXPECT_TRUE(SetWindowTextW(window, L"既定の処理"));
    EXPECT_TRUE(owner.Saw(WM_SETTEXT));
    EXPECT_EQ(TextOf(window), L"既定の処理");
    // Still bound after the throw.
    EXPECT_EQ(SendMessageW(window, kAskMessage, 0, 0), kAnswer);
    // Has to come before the owner leaves its scope at the end of the round, because the
    // destruction still sends messages to the address the window was bound to.
    DestroyWindow(window);
  }
}

TEST_F(ToolkitTest, AReplacedProcedureSeesMessagesFirstUntilItIsRemoved) {
  RecordingOwner owner;
  owner.swallowed = 'x';
  const HWND edit = MakeEdit();
  ASSERT_NE(edit, nullptr);
  // Kept to prove later that Remove puts back exactly this procedure.
  const LONG_PTR own = GetWindowLongPtrW(edit, GWLP_WNDPROC);
  ASSERT_TRUE(owner.replaced.Install(edit, &owner));
  // Refused while a procedure is already installed; the checks after Remove rely on the control's
  // own procedure still being the one remembered.
  EXPECT_FALSE(owner.replaced.Install(edit, &owner));
  EXPECT_EQ(owner.replaced.Window(), edit);
  // Sent straight to the procedure, so neither focus nor a queue is needed. The owner answers the
  // x itself and the edit control never gets it, which leaves "ab" of the three characters.
  for (const wchar_t typed : {L'a', L'x', L'b'}) SendMessageW(edit, WM_CHAR, typed, 0);
  EXPECT_EQ(TextOf(edit), L"ab");

  owner.replaced.Remove();
  EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), own);
  EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), 0);
  EXPECT_EQ(owner.replaced.Window(), nullptr);
  owner.seen.clear();
  // The owner would still swallow an x, so its arrival in the text, now "abx", shows that the
  // owner is out of the way.
  SendMessageW(edit, WM_CHAR, L'x', 0);
  EXPECT_EQ(TextOf(edit), L"abx");
  EXPECT_TRUE(owner.seen.empty());
  DestroyWindow(edit);
}

TEST_F(ToolkitTest, AReplacedProcedureLetsGoOfItsControl) {
  {
    RecordingOwner owner;
    const HWND edit = MakeEdit();
    ASSERT_TRUE(owner.replaced.Install(edit, &owner));
    DestroyWindow(edit);
    EXPECT_TRUE(owner.Saw(WM_DESTROY));
    EXPECT_EQ(owner.replaced.Window(), nullptr) << "the control is gone";
  }
  const HWND edit = MakeEdit();
  // The other order, where the control outlives its owner. Unless the owner's end restores the
  // procedure and clears the user data, the next message would be handed to an object that is
  // gone.
  const LONG_PTR own = GetWindowLongPtrW(edit, GWLP_WNDPROC);
  {
    RecordingOwner owner;
    ASSERT_TRUE(owner.replaced.Install(edit, &owner));
  }
  EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), own) << "the owner went first";
  EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), 0);
  DestroyWindow(edit);
}

// A parent that reflects what its controls send and counts what nobody took.
class Parent {
 public:
  // In screen coordinates. The parent is a popup without border or caption, so its client area
  // starts at this very point and RealClick can add the button's position to it.
  static constexpr POINT kOrigin{100, 100};

  // Later parents find the class already registered. A shown parent is topmost so that other
  // windows do not lie over the button when real mouse input is aimed at it.
  explicit Parent(bool shown) {
    RegisterWindowClass(Instance(), kParentClass, BoundWindowProcedure<Parent>, IDC_ARROW,
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    window_ = CreateWindowExW(shown ? WS_EX_TOPMOST : 0, kParentClass, L"部品のテスト",
                              WS_POPUP | WS_CLIPCHILDREN | (shown ? WS_VISIBLE : 0), kOrigin.x, kOrigin.y,
                              300, 200, nullptr, nullptr, Instance(), this);
  }
  // Null when the window went before this object: WM_NCDESTROY clears the handle, so nothing is
  // destroyed twice.
  ~Parent() {
    if (window_ != nullptr) DestroyWindow(window_);
  }
  Parent(const Parent&) = delete;
  Parent& operator=(const Parent&) = delete;

  HWND window() const { return window_; }
  // Counts WM_COMMAND alone; a notification that no wrapper takes shows as a result of 0 instead.
  int unreflected = 0;
  // While empty, painting is left to the default handling. A callback has to validate the window
  // itself, as PaintScope does, because WM_PAINT keeps coming as long as part of the window is
  // invalid.
  std::function<void()> onPaint;

 private:
  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

  // Uses the window it is handed and not window_, which is still null during creation:
  // CreateWindowExW has not returned when the first messages arrive.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_COMMAND:
        if (!ReflectCommand(wParam, lParam)) ++unreflected;
        return 0;
      case WM_NOTIFY: {
        LRESULT result = 0;
        return ReflectNotify(lParam, result) ? result : 0;
      }
      case WM_PAINT:
        if (!onPaint) break;
        onPaint();
        return 0;
      case WM_NCDESTROY: window_ = nullptr; break;
      default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
};

// Where the button of a shown parent lies, in the parent's client coordinates.
constexpr RECT kButtonRect{20, 20, 140, 50};

// In the button's own client coordinates, as mouse messages carry them: (140 - 20) / 2 = 60 across
// and (50 - 20) / 2 = 15 down.
LPARAM ButtonMiddleInClient() {
  return MAKELPARAM((kButtonRect.right - kButtonRect.left) / 2, (kButtonRect.bottom - kButtonRect.top) / 2);
}

// True says that the message was queued, not that it was handled; the caller has to pump before it
// looks at the result.
bool PostAtButtonMiddle(HWND button, UINT message, WPARAM keys) {
  return PostMessageW(button, message, keys, ButtonMiddleInClient()) != 0;
}

// A press and release of a real mouse button over the middle of the button.
bool RealClick(DWORD down, DWORD up) {
  // In screen coordinates: 100 + (20 + 140) / 2 = 180 across and 100 + (20 + 50) / 2 = 135 down.
  const POINT at{Parent::kOrigin.x + (kButtonRect.left + kButtonRect.right) / 2,
                 Parent::kOrigin.y + (kButtonRect.top + kButtonRect.bottom) / 2};
  SetCursorPos(at.x, at.y);
  const bool placed = WaitUntil(
      [&] {
        Pump();
        POINT seen{};
        return GetCursorPos(&seen) && seen.x == at.x && seen.y == at.y;
      },
      2000);
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = down;
  inputs[1].type = INPUT_MOUSE;
  inputs[1].mi.dwFlags = up;
  // Nothing is sent unless the cursor is known to be in place, since a click without a movement
  // lands wherever the cursor stands. SendInput returns how many events it inserted, and both are
  // needed: a press without its release would leave the button held for the tests that follow.
  return placed && SendInput(2, inputs, sizeof(INPUT)) == 2;
}

bool RealLeftClick() { return RealClick(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }
bool RealRightClick() { return RealClick(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }

// Shown parents last the whole run: Wine takes seconds to destroy a top-level window that was shown.
class ShownParentTest : public ToolkitTest {
 protected:
  // Hides the base's function of the same name, and the test framework calls this one alone, so
  // the base's set-up has to be called by hand.
  static void SetUpTestSuite() {
    ToolkitTest::SetUpTestSuite();
    parent_ = std::make_unique<Parent>(true);
  }
  static void TearDownTestSuite() { parent_.reset(); }

  void SetUp() override {
    ASSERT_NE(parent_->window(), nullptr);
    parent_->unreflected = 0;
    // A new button for each test, so a disabled state or a callback is not carried over. The
    // callbacks hold this fixture's address, and TearDown destroys the button before the fixture
    // goes.
    button_ = std::make_unique<Button>();
    ASSERT_TRUE(button_->Create(parent_->window(), {.caption = "記録", .id = 200}));
    MoveWindow(button_->Window(), kButtonRect.left, kButtonRect.top, kButtonRect.right - kButtonRect.left,
               kButtonRect.bottom - kButtonRect.top, TRUE);
    button_->onClick = [this] { ++clicks_; };
    button_->onRightClick = [this] { ++rightClicks_; };
    Pump();
  }
  void TearDown() override {
    button_.reset();
    // Drops what is still queued, so that leftover messages do not reach the next test through the
    // shared parent.
    Pump();
  }

  // Pumps until `total` clicks of either button were seen, and a little longer for any that should not come.
  void WaitForClicks(int total) {
    // Its result is not needed: after a timeout the counters fall short and the caller's checks
    // say so. With a total of 0 the condition holds after the first pump, and what remains is the
    // extra wait below.
    WaitUntil(
        [&] {
          Pump();
          return clicks_ + rightClicks_ >= total;
        },
        3000);
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x00000010
    // it gives 32.
    while (GetTickCount() - start < 100) {
      Pump();
      Sleep(10);
    }
  }

  // Static because the framework makes a new fixture object for each test, while the window has to
  // last for the suite.
  inline static std::unique_ptr<Parent> parent_;
  std::unique_ptr<Button> button_;
  int clicks_ = 0;
  int rightClicks_ = 0;
};

struct ClickCase {
  const char* what;
  // Tells whether the input could be delivered; whether it counted as a click is read from the
  // counters.
  std::function<bool(HWND button)> click;
  int clicks;
  int rightClicks;
};

TEST_F(ShownParentTest, EachWayOfClickingReachesItsCallback) {
  const ClickCase cases[] = {
      {"BM_CLICK", [](HWND button) { return SendMessageW(button, BM_CLICK, 0, 0) == 0; }, 1, 0},
      {"a posted left press and release",
       [](HWND button) {
         return PostAtButtonMiddle(button, WM_LBUTTONDOWN, MK_LBUTTON) &&
                PostAtButtonMiddle(button, WM_LBUTTONUP, 0);
       },
       1, 0},
      {"a posted right press and release",
       [](HWND button) {
         return PostAtButtonMiddle(button, WM_RBUTTONDOWN, MK_RBUTTON) &&
                PostAtButtonMiddle(button, WM_RBUTTONUP, 0);
       },
       0, 1},
      // Not a click, and nothing is done on the press alone.
      {"a posted right press released off the button",
       [](HWND button) {
         return PostAtButtonMiddle(button, WM_RBUTTONDOWN, MK_RBUTTON) &&
                PostMessageW(button, WM_RBUTTONUP, 0, MAKELPARAM(-50, -50));
       },
       0, 0},
      {"a real left click", [](HWND) { return RealLeftClick(); }, 1, 0},
      {"a real right click", [](HWND) { return RealRightClick(); }, 0, 1},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The button and the counters live on through all the cases, so each case starts again from
    // zero.
    clicks_ = 0;
    rightClicks_ = 0;
    ASSERT_TRUE(c.click(button_->Window()));
    WaitForClicks(c.clicks + c.rightClicks);
    EXPECT_EQ(clicks_, c.clicks);
    EXPECT_EQ(rightClicks_, c.rightClicks);
    // Each BN_CLICKED that came found its wrapper; a click the parent had to count itself would
    // show here.
    EXPECT_EQ(parent_->unreflected, 0);
  }
}

TEST_F(ShownParentTest, ADisabledButtonTakesNoClick) {
  button_->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(button_->Window()));
  ASSERT_TRUE(RealLeftClick());
  // Handles what came of that press before the button takes clicks again; input arrives in order, so once
  // the next click is in, so is anything the first one caused.
  WaitForClicks(0);
  button_->SetEnabled(true);
  ASSERT_TRUE(RealLeftClick());
  WaitForClicks(1);
  // Two real clicks went in, and the one made while the button was disabled must not add to the
  // count.
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ShownParentTest, CommandsOfOtherSendersAreNotReflected) {
  const HWND plain =
      CreateWindowExW(0, L"BUTTON", L"無名", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 160, 20, 100, 30,
                      parent_->window(), reinterpret_cast<HMENU>(201), Instance(), nullptr);
  ASSERT_NE(plain, nullptr);
  SendMessageW(plain, BM_CLICK, 0, 0);
  // A menu item or an accelerator.
  SendMessageW(parent_->window(), WM_COMMAND, MAKEWPARAM(200, 0), 0);
  // A wrapped button of another thread: its wrapper lives there, whatever a message here names.
  const HANDLE made = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Both events are manual-reset and start unset. One says that the foreign button is ready, the
  // other that this thread is done with it, so the button stays alive exactly while the message
  // names it.
  const HANDLE used = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HWND foreign = nullptr;
  bool foreignClicked = false;
  // The button is made and destroyed on this thread, as DestroyWindow demands of the thread that
  // made a window. The handle is written before the event is set and read after the wait for it,
  // so the two threads do not collide. The event is set even when Create failed, and the limited
  // wait keeps join from hanging.
  std::thread other([&] {
    const Parent foreignParent(false);
    Button button;
    button.onClick = [&] { foreignClicked = true; };
    if (button.Create(foreignParent.window(), {.caption = "よそ"})) foreign = button.Window();
    SetEvent(made);
    WaitForSingleObject(used, 5000);
  });
  WaitForSingleObject(made, 5000);
  EXPECT_NE(foreign, nullptr);
  SendMessageW(parent_->window(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(foreign));
  SetEvent(used);
  other.join();
  CloseHandle(made);
  CloseHandle(used);
  Pump();
  // One each for the plain button, the menu command and the foreign button. The menu command
  // carries id 200 and code 0, the same as a BN_CLICKED from the fixture's button, so just the
  // missing window handle tells the two apart.
  EXPECT_EQ(parent_->unreflected, 3);
  EXPECT_EQ(clicks_, 0);
  EXPECT_FALSE(foreignClicked);
  DestroyWindow(plain);
}

TEST_F(ShownParentTest, NotificationsOfOtherCodesAreLeftToTheParent) {
  SendMessageW(parent_->window(), WM_COMMAND, MAKEWPARAM(200, BN_SETFOCUS),
               reinterpret_cast<LPARAM>(button_->Window()));
  // The wrapper is found by its handle but does not take this code, so the command stays with the
  // parent. The BN_CLICKED below is taken and leaves the count at 1.
  EXPECT_EQ(parent_->unreflected, 1);
  SendMessageW(parent_->window(), WM_COMMAND, MAKEWPARAM(200, BN_CLICKED),
               reinterpret_cast<LPARAM>(button_->Window()));
  EXPECT_EQ(parent_->unreflected, 1);
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ToolkitTest, AButtonShowsItsCaptionIdAndTooltip) {
  const Parent parent(false);
  const HWND tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0,
                                        0, 0, 0, parent.window(), nullptr, Instance(), nullptr);
  ASSERT_NE(tooltips, nullptr);
  Button button;
  ASSERT_TRUE(button.Create(parent.window(), {.caption = "保存",
                                              .tooltip = "マクロの保存。右クリックで上書き保存",
                                              .id = 203,
                                              .tooltips = tooltips}));
  // A wrapper that already has a control refuses another; the checks below still find the first
  // caption and id.
  EXPECT_FALSE(button.Create(parent.window(), {.caption = "二度目"}));
  EXPECT_EQ(TextOf(button.Window()), L"保存");
  EXPECT_EQ(GetDlgCtrlID(button.Window()), 203);
  EXPECT_EQ(GetParent(button.Window()), parent.window());
  EXPECT_EQ(SendMessageW(tooltips, TTM_GETTOOLCOUNT, 0, 0), 1);
  wchar_t tip[80] = {};
  TOOLINFOW tool{sizeof tool};
  // A tooltip control finds a tool by this pair of window and id, so both have to match what the
  // button registered: its parent, and its own handle as the id.
  tool.hwnd = parent.window();
  tool.uId = reinterpret_cast<UINT_PTR>(button.Window());
  tool.lpszText = tip;
  SendMessageW(tooltips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(tip, L"マクロの保存。右クリックで上書き保存");
  DestroyWindow(tooltips);
}

TEST_F(ToolkitTest, AButtonAndItsControlGoTogether) {
  const Parent parent(false);
  HWND control = nullptr;
  {
    Button button;
    ASSERT_TRUE(button.Create(parent.window(), {.caption = "一"}));
    control = button.Window();
    EXPECT_TRUE(IsWindow(control));
  }
  EXPECT_FALSE(IsWindow(control)) << "the wrapper went first";

  // Held by a pointer so that it can go before the button declared after it. The button then has
  // to forget its handle, or its own end would act on a window already destroyed.
  auto second = std::make_unique<Parent>(false);
  Button orphan;
  ASSERT_TRUE(orphan.Create(second->window(), {.caption = "二"}));
  second.reset();
  EXPECT_EQ(orphan.Window(), nullptr) << "the parent went first";
}

TEST_F(ToolkitTest, GdiOwnersDeleteWhatTheyHold) {
  struct ObjectCase {
    const char* what;
    std::function<HGDIOBJ()> make;
    DWORD type;
  };
  const ObjectCase cases[] = {
      {"a brush", [] { return CreateSolidBrush(RGB(1, 2, 3)); }, OBJ_BRUSH},
      {"a pen", [] { return CreatePen(PS_SOLID, 1, RGB(1, 2, 3)); }, OBJ_PEN},
      {"a font",
       [] { return CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L""); },
       OBJ_FONT},
      {"a bitmap", [] { return CreateBitmap(2, 2, 1, 1, nullptr); }, OBJ_BITMAP},
  };
  for (const ObjectCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All three are made before one is deleted, so a freed handle value cannot come back as one of
    // the others and hide a deletion. The first is replaced by Reset, the second travels through
    // both moves, and the third is assigned over.
    const HGDIOBJ first = c.make();
    const HGDIOBJ second = c.make();
    const HGDIOBJ third = c.make();
    ASSERT_EQ(GetObjectType(first), c.type);
    {
      GdiObject<HGDIOBJ> owner(first);
      owner.Reset(second);
      EXPECT_EQ(GetObjectType(first), 0u) << "replaced";
      EXPECT_EQ(GetObjectType(second), c.type);
      GdiObject<HGDIOBJ> moved(std::move(owner));
      EXPECT_EQ(owner.get(), nullptr);
      GdiObject<HGDIOBJ> assigned(third);
      assigned = std::move(moved);
      EXPECT_EQ(GetObjectType(third), 0u) << "assigned over";
      EXPECT_EQ(assigned.get(), second);
      EXPECT_EQ(GetObjectType(second), c.type);
    }
    EXPECT_EQ(GetObjectType(second), 0u) << "the last owner went";
  }
}

TEST_F(ToolkitTest, DeviceContextsAreGivenBackWithWhatWasSelected) {
  HDC kept = nullptr;
  const HBRUSH brush = CreateSolidBrush(RGB(9, 8, 7));
  {
    const MemoryDc memory(nullptr);
    ASSERT_TRUE(memory);
    // A plain copy of the handle, to ask the system about it once its owner has gone;
    // GetObjectType gives 0 for a handle that no longer exists.
    kept = memory.get();
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_MEMDC));
    const HGDIOBJ before = GetCurrentObject(kept, OBJ_BRUSH);
    {
      const SelectedObject selected(kept, brush);
      EXPECT_EQ(GetCurrentObject(kept, OBJ_BRUSH), brush);
    }
    EXPECT_EQ(GetCurrentObject(kept, OBJ_BRUSH), before);
  }
  EXPECT_EQ(GetObjectType(kept), 0u);
  // Selecting the brush did not hand over its ownership, and it may be deleted here because it is
  // no longer selected into a device context.
  DeleteObject(brush);
}

TEST_F(ShownParentTest, APaintScopePaintsWhatWasInvalid) {
  RECT painted{};
  bool inScope = false;
  parent_->onPaint = [&] {
    const PaintScope paint(parent_->window());
    inScope = static_cast<bool>(paint);
    painted = paint.area();
  };
  // Clears what was still waiting to be painted, so the update area is exactly the rectangle
  // invalidated next. That rectangle lies clear of the button, which WS_CLIPCHILDREN would
  // otherwise cut out of it.
  ValidateRect(parent_->window(), nullptr);
  const RECT dirty{200, 100, 250, 150};
  InvalidateRect(parent_->window(), &dirty, FALSE);
  // Sends WM_PAINT at once and returns after it was handled, so the captured values are ready for
  // the checks.
  UpdateWindow(parent_->window());
  // The callback refers to locals of this test, and the parent outlives them.
  parent_->onPaint = nullptr;
  EXPECT_TRUE(inScope);
  EXPECT_TRUE(EqualRect(&painted, &dirty));
  EXPECT_FALSE(GetUpdateRect(parent_->window(), nullptr, FALSE));
}

// Handles that are plain numbers, closed into a tally, so that every close is seen.
struct TalliedTraits {
  // Static because Close is called without an object, so the counts would run on from test to test
  // if SetUp did not clear them.
  inline static std::map<int, int> closes;
  // What the owner being closed holds while the close runs.
  inline static const UniqueHandle<TalliedTraits>* watched = nullptr;
  inline static int heldDuringClose = 0;
  // 0 stands for no handle, which is why the tests number theirs from 1.
  static int Invalid() { return 0; }
  static void Close(int handle) {
    ++closes[handle];
    if (watched != nullptr) heldDuringClose = watched->get();
  }
};
using Tallied = UniqueHandle<TalliedTraits>;

class UniqueHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TalliedTraits::closes.clear();
    // Would otherwise still point to an owner from a test that has ended.
    TalliedTraits::watched = nullptr;
    TalliedTraits::heldDuringClose = 0;
  }
  // Looks the handle up without adding an entry for it; one that was never closed counts as 0.
  static int Closes(int handle) {
    const auto found = TalliedTraits::closes.find(handle);
    return found != TalliedTraits::closes.end() ? found->second : 0;
  }
};

TEST_F(UniqueHandleTest, EachHandleIsClosedOnceByItsLastOwner) {
  {
    Tallied first(1);
    EXPECT_TRUE(first);
    Tallied moved(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(moved.get(), 1);
    Tallied assigned(2);
    assigned = std::move(moved);
    EXPECT_EQ(Closes(2), 1) << "assigned over";
    EXPECT_EQ(assigned.get(), 1);
    Tallied& same = assigned;
    // A move onto itself must neither close the handle nor lose it: the owner still holds 1, and
    // the count for 1 stays 0 until the scope ends.
    assigned = std::move(same);
    EXPECT_EQ(assigned.get(), 1) << "moved onto itself";
    EXPECT_EQ(Closes(1), 0);
    Tallied empty;
    EXPECT_FALSE(empty);
  }
  EXPECT_EQ(Closes(1), 1);
  EXPECT_EQ(Closes(2), 1);
  EXPECT_EQ(Closes(0), 0) << "no handle is never closed";
}

TEST_F(UniqueHandleTest, ResetClosesTheOldHandleAndReleaseClosesNone) {
  Tallied owner(3);
  owner.Reset(4);
  EXPECT_EQ(Closes(3), 1);
  EXPECT_EQ(owner.get(), 4);
  EXPECT_EQ(owner.Release(), 4);
  EXPECT_FALSE(owner);
  // The owner is empty after Release, so there is nothing to close here. Closing 4 is now up to
  // whoever took it.
  owner.Reset();
  EXPECT_EQ(Closes(4), 0) << "released";
  owner.Reset(5);
  TalliedTraits::watched = &owner;
  owner.Reset();
  // Also proves that Close ran and so wrote heldDuringClose; the 0 expected next would otherwise
  // be no more than the value from SetUp.
  EXPECT_EQ(Closes(5), 1);
  EXPECT_EQ(TalliedTraits::heldDuringClose, 0) << "the closed handle was still held while it closed";
}

TEST_F(ToolkitTest, HandleOwnersCloseRealHandles) {
  const HWND window = MakeEdit();
  ASSERT_NE(window, nullptr);
  {
    UniqueWindow owner(window);
    UniqueWindow other(std::move(owner));
    EXPECT_TRUE(IsWindow(window));
  }
  EXPECT_FALSE(IsWindow(window));

  const HMENU menu = CreatePopupMenu();
  ASSERT_NE(menu, nullptr);
  { const UniqueMenu owner(menu); }
  EXPECT_FALSE(IsMenu(menu));

  // One bit for each pixel: 32 pixels make 4 bytes a row, times 32 rows.
  const BYTE mask[4 * 32] = {};
  const BYTE colour[4 * 32] = {};
  const HICON icon = CreateIcon(Instance(), 32, 32, 1, 1, mask, colour);
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  {
    UniqueIcon owner(icon);
    ASSERT_TRUE(GetIconInfo(owner.get(), &info));
    // GetIconInfo makes new bitmaps that belong to the caller; destroying the icon does not free
    // them.
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
  }
  EXPECT_FALSE(GetIconInfo(icon, &info));

  // A window whose owner hears it go lets go of it: the owner's end destroys nothing twice.
  const HWND held = MakeEdit();
  ASSERT_NE(held, nullptr);
  UniqueWindow owner(held);
  // Release empties the owner before the window goes, so the owner's end finds nothing left to
  // destroy.
  DestroyWindow(owner.Release());
  EXPECT_FALSE(IsWindow(held));
}

// A COM object that counts its own deletion.
class CountedObject final : public ComObject<IUnknown, IID_IUnknown> {
 public:
  explicit CountedObject(int& deleted) : deleted_(deleted) {}
  // The references held, read without changing them.
  ULONG References() {
    // Release returns the count that remains: with one reference it goes to 2 and back to 1. The
    // caller has to hold a reference already, so the count cannot reach 0 here.
    AddRef();
    return Release();
  }

 private:
  // Private, so the object cannot be deleted from outside or put on the stack; it goes with its
  // last reference. The counter it raises has to outlive it.
  ~CountedObject() override { ++deleted_; }
  int& deleted_;
};

TEST_F(ToolkitTest, AComReferenceReleasesWhatItHolds) {
  int deleted = 0;
  auto* object = new CountedObject(deleted);
  {
    ComRef<CountedObject> made(object);
    EXPECT_EQ(object->References(), 1u) << "the maker's reference taken over";
    {
      // Share adds a reference of its own, whereas the constructor above took over the one the new
      // object started with: hence 2 here and 1 again after the scope.
      const ComRef<CountedObject> shared = ComRef<CountedObject>::Share(object);
      EXPECT_EQ(shared.get(), object);
      EXPECT_EQ(object->References(), 2u);
    }
    EXPECT_EQ(object->References(), 1u);
    ComRef<CountedObject> moved(std::move(made));
    EXPECT_FALSE(made);
    EXPECT_EQ(object->References(), 1u);
    ComRef<IUnknown> asked;
    ASSERT_EQ(moved->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(asked.put())), S_OK);
    EXPECT_EQ(object->References(), 2u);
    // put() lets go of what was held before the call hands out the next reference.
    ASSERT_EQ(moved->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(asked.put())), S_OK);
    EXPECT_EQ(object->References(), 2u);
    asked.Reset();
    EXPECT_FALSE(asked);
    EXPECT_EQ(object->References(), 1u);
    EXPECT_EQ(deleted, 0);
  }
  EXPECT_EQ(deleted, 1) << "the last reference went";
}

// A control that takes some notification codes and records what reaches it.
class NotifiedControl final : public Control {
 public:
  bool Create(HWND parent, std::span<const UINT> codes) {
    return Adopt(
        CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD, 0, 0, 50, 50, parent, nullptr, Instance(), nullptr),
        codes);
  }
  std::vector<UINT> seen;

 private:
  // Takes whatever it is handed, so a code missing from seen was held back before it got here and
  // not refused by the control.
  bool OnNotify(const NMHDR& header, LRESULT& result) override {
    seen.push_back(header.code);
    result = kAnswer;
    return true;
  }
};

// Imitates what a control sends its parent. The header may live on the stack because SendMessageW
// returns after the parent has handled it.
LRESULT Notify(HWND parent, HWND from, UINT code) {
  NMHDR header{from, 0, code};
  return SendMessageW(parent, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

TEST_F(ToolkitTest, NotificationsReachOnlyTheWrapperThatTakesTheirCode) {
  const Parent parent(false);
  constexpr UINT kClicks[] = {NM_CLICK, NM_DBLCLK};
  constexpr UINT kDrags[] = {TVN_BEGINDRAGW};
  NotifiedControl clicks;
  NotifiedControl drags;
  ASSERT_TRUE(clicks.Create(parent.window(), kClicks));
  ASSERT_TRUE(drags.Create(parent.window(), kDrags));
  // Kept because the wrapper's own handle is null once the control is gone, and the old value is
  // needed to send in its name.
  const HWND clicksWindow = clicks.Window();

  EXPECT_EQ(Notify(parent.window(), clicks.Window(), NM_DBLCLK), kAnswer);
  EXPECT_EQ(Notify(parent.window(), clicks.Window(), TVN_BEGINDRAGW), 0) << "another wrapper's code";
  EXPECT_EQ(Notify(parent.window(), clicks.Window(), TVN_DELETEITEMW), 0) << "nobody's code";
  EXPECT_EQ(Notify(parent.window(), drags.Window(), TVN_BEGINDRAGW), kAnswer);
  EXPECT_EQ(Notify(parent.window(), drags.Window(), NM_CLICK), 0);
  // A window of ours without a wrapper, and no window.
  EXPECT_EQ(Notify(parent.window(), parent.window(), NM_CLICK), 0);
  EXPECT_EQ(Notify(parent.window(), nullptr, NM_CLICK), 0);
  EXPECT_EQ(clicks.seen, std::vector<UINT>{NM_DBLCLK});
  EXPECT_EQ(drags.seen, std::vector<UINT>{TVN_BEGINDRAGW});

  // A control gone with its parent before its wrapper is no longer found by its old handle.
  DestroyWindow(clicksWindow);
  EXPECT_EQ(clicks.Window(), nullptr);
  EXPECT_EQ(Notify(parent.window(), clicksWindow, NM_CLICK), 0);
  EXPECT_EQ(clicks.seen.size(), 1u);
  // The code another wrapper still takes still reaches it.
  EXPECT_EQ(Notify(parent.window(), drags.Window(), TVN_BEGINDRAGW), kAnswer);
}

TEST_F(ToolkitTest, AWrapperThatGoesFirstDestroysItsControlAndLeavesTheTable) {
  const Parent parent(false);
  constexpr UINT kClicks[] = {NM_CLICK};
  HWND control = nullptr;
  {
    NotifiedControl wrapper;
    ASSERT_TRUE(wrapper.Create(parent.window(), kClicks));
    control = wrapper.Window();
    EXPECT_FALSE(wrapper.Create(parent.window(), kClicks)) << "one control a wrapper";
  }
  EXPECT_FALSE(IsWindow(control));
  // The parent still lives and is handed the old handle; a wrapper left in the table would now be
  // a dead object.
  EXPECT_EQ(Notify(parent.window(), control, NM_CLICK), 0);
}

// A dialog from an empty template behind the dialog binding, recording what reaches it.
class DialogOwner {
 public:
  std::vector<UINT> seen;
  HWND bound = nullptr;
  UINT throwOn = 0;

  HWND Create() {
    // The dialog template has to start on a DWORD boundary and is followed directly by the menu,
    // the window class and the title. Zero in each means no menu, the standard dialog class and an
    // empty title, and without DS_SETFONT no font follows.
    struct alignas(DWORD) EmptyTemplate {
      DLGTEMPLATE header;
      WORD menu, windowClass, title;
    } design{};
    design.header.style = WS_POPUP;
    // Makes a modeless dialog, so the call returns at once. The owner's address arrives as the
    // lParam of WM_INITDIALOG.
    return CreateDialogIndirectParamW(Instance(), &design.header, nullptr, BoundDialogProcedure<DialogOwner>,
                                      reinterpret_cast<LPARAM>(this));
  }

 private:
  template <typename Owner>
  friend INT_PTR CALLBACK tapwright::BoundDialogProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

  INT_PTR HandleMessage(HWND dialog, UINT message, WPARAM, LPARAM) {
    seen.push_back(message);
    if (message == WM_INITDIALOG) bound = dialog;
    if (message == WM_NCDESTROY) bound = nullptr;
    if (message == throwOn) throw std::runtime_error("the handler failed");
    if (message == kAskMessage) {
      // A dialog procedure's TRUE just says that the message was handled; the value the sender
      // gets is read from DWLP_MSGRESULT.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, kAnswer);
      return TRUE;
    }
    return FALSE;
  }
};

TEST_F(ToolkitTest, ADialogIsBoundFromItsFirstMessageToItsLast) {
  DialogOwner owner;
  owner.throwOn = WM_APP + 9;
  const HWND dialog = owner.Create();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(owner.bound, dialog);
  ASSERT_FALSE(owner.seen.empty());
  // The owner becomes known with WM_INITDIALOG, so messages the dialog gets before it are not
  // handed to the owner.
  EXPECT_EQ(owner.seen.front(), static_cast<UINT>(WM_INITDIALOG));
  EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), reinterpret_cast<LONG_PTR>(&owner));
  EXPECT_EQ(SendMessageW(dialog, kAskMessage, 0, 0), kAnswer);
  EXPECT_EQ(SendMessageW(dialog, WM_APP + 9, 0, 0), 0) << "thrown, left to the dialog manager";
  DestroyWindow(dialog);
  EXPECT_EQ(owner.seen.back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(owner.bound, nullptr);
}

}  // namespace
}  // namespace tapwright
