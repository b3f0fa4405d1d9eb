/*
 * Runs a real ScriptEditor inside a visible window and checks it from outside: its text and
 * selection through its own methods, its text box through Edit messages, and its drawing through
 * pixels read back from the screen. A test makes an EditorHost, which puts a fresh editor into one
 * window shared by the whole run, then sends or posts input and calls Pump wherever queued
 * messages have to arrive. Offsets given to the editor count characters, while Edit messages count
 * UTF-16 units, so the two agree only in text without emoji. The drawing tests take one Capture
 * after a change and another after a forced full repaint, and expect no differing pixel. The tests
 * need a desktop that shows the window, and OLE, which main initialises on this thread before they
 * run.
 */
#include "editing/win32/script_editor.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editing/win32/editor_paint.h"
#include "held_keys.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"
#include "test_data_object.h"
#include "text/utf8_text.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::DropFilesBlock;
using testing::GlobalCopy;
using testing::HeldKeys;
using testing::TestDataObject;

constexpr wchar_t kHostClass[] = L"TapwrightEditorTestHost";

// Drains this thread's queue and returns as soon as it is empty, so work that arrives later needs
// another call or a WaitUntil around it. With a dialog owner, IsDialogMessageW sees each message
// first; whatever it takes is already handled and must not be dispatched a second time.
void Pump(HWND dialogOwner = nullptr) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (dialogOwner != nullptr && IsDialogMessageW(dialogOwner, &message)) continue;
    // Turns a posted key press into a WM_CHAR at the front of the work still to do, which this
    // same loop then picks up.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A top-level window holding a fresh editor and, after it in the tab order, a button the focus could wander
// to. The window itself lasts for the whole run: Wine takes seconds to destroy a shown top-level window.
class EditorHost {
 public:
  EditorHost() {
    // Made by the first host and reused by the later ones; the editor inside it is a member and so
    // is new for each test.
    static const HWND window = MakeWindow();
    window_ = window;
    editor.Create(window_, 101, 10, 10, 640, 360);
    SetForegroundWindow(window_);
    editor.Focus();
    Pump();
  }
  // The body runs before the member editor is destroyed, so messages still queued for it are
  // delivered while its windows exist.
  ~EditorHost() { Pump(); }
  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  static HWND MakeWindow() {
    // A class background given as a system colour is the colour's index plus one, which keeps zero
    // free to mean no brush.
    RegisterWindowClass(GetModuleHandleW(nullptr), kHostClass, DefWindowProcW, nullptr,
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // WS_EX_CONTROLPARENT lets Tab navigation look among this window's children. A popup has no
    // frame, so all 660 by 420 pixels are client area: the editor covers y 10 to 370, and the
    // button at 380 to 408 stays clear of it.
    const HWND window =
        CreateWindowExW(WS_EX_CONTROLPARENT, kHostClass, L"エディタのテスト", WS_POPUP | WS_VISIBLE, 40, 40,
                        660, 420, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    CreateWindowExW(0, L"Button", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 380, 80, 28, window, nullptr,
                    GetModuleHandleW(nullptr), nullptr);
    return window;
  }

  HWND window() const { return window_; }
  // The text box's place in the editor's client area.
  RECT TextRect() const {
    RECT rect{};
    GetWindowRect(editor.hText(), &rect);
    // Null as the source means screen coordinates, which is what GetWindowRect gives; the count is
    // 2 because a RECT is converted as its two corner points.
    MapWindowPoints(nullptr, editor.Window(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  // Client y of the editor at the middle of a 0-based line, from the text box's own report of the line.
  int MiddleOfLine(int line) const {
    const LRESULT start = SendMessageW(editor.hText(), EM_LINEINDEX, line, 0);
    const LRESULT packed = SendMessageW(editor.hText(), EM_POSFROMCHAR, start, 0);
    // The packed coordinates are signed 16-bit values: a line scrolled out above the view has a
    // negative y, which would turn into a large positive one without the cast to short.
    return TextRect().top + static_cast<short>(HIWORD(packed)) + LineHeight() / 2;
  }
  int LineHeight() const { return Metrics().tmHeight; }
  // The width of one half-width column. A full-width character takes two of them, which the font
  // test confirms and the marker tests count on.
  int CellWidth() const {
    SIZE size{};
    WithEditorFont([&](HDC dc) { GetTextExtentPoint32W(dc, L"a", 1, &size); });
    return size.cx;
  }
  TEXTMETRICW Metrics() const {
    TEXTMETRICW metrics{};
    WithEditorFont([&](HDC dc) { GetTextMetricsW(dc, &metrics); });
    return metrics;
  }
  template <typename Use>
  void WithEditorFont(Use use) const {
    // A device context fetched for a window does not carry the font the control draws with, so the
    // control is asked for it and it is selected here. The font is declared after the context and
    // therefore goes first, while the context still exists.
    const WindowDc dc(editor.hText());
    const SelectedObject font(dc.get(),
                              reinterpret_cast<HFONT>(SendMessageW(editor.hText(), WM_GETFONT, 0, 0)));
    use(dc.get());
  }

  ScriptEditor editor;

 private:
  HWND window_ = nullptr;
};

RECT ClientRectOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

// A window's client area, or an area of it, as painted on the screen.
class Capture {
 public:
  // Takes the whole client area, whose top left corner is 0,0, so At then uses the window's own
  // client coordinates.
  explicit Capture(HWND window) : Capture(window, ClientRectOf(window)) {}
  // Copies from the window's device context, so it gets what is on the screen at this moment and
  // causes no painting itself. A test that wants pending paint included has to pump or update the
  // window first. At counts from the area's corner, not the window's.
  Capture(HWND window, const RECT& area) : width_(area.right - area.left), height_(area.bottom - area.top) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    const WindowDc dc(window);
    const MemoryDc memory(dc.get());
    BITMAPINFO info{};
    // The negative height asks for rows from the top down, so pixel x,y sits at index y * width +
    // x. At 32 bits a pixel the rows need no padding.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB};
    void* bits = nullptr;
    const GdiObject<HBITMAP> bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width_, height_, dc.get(), area.left, area.top, SRCCOPY);
    // GDI may hold drawing calls back in a batch; the bitmap's memory can be read directly only
    // after they are flushed.
    GdiFlush();
    // The bits belong to the bitmap, which is deleted when the constructor ends, so they are
    // copied into the object's own vector.
    std::memcpy(pixels_.data(), bits, pixels_.size() * sizeof(DWORD));
  }
  // Outside the capture the answer is CLR_INVALID, which equals no real colour: an equality check
  // there fails, but an inequality check passes. Inside, the pixel's 0x00RRGGBB is turned into a
  // COLORREF, which keeps red lowest: 0x00FF8000 becomes 0x000080FF.
  COLORREF At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const DWORD pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }
  // Captures with different pixel counts count as wholly different. The top byte of a 32-bit
  // BI_RGB pixel carries no colour, so it is masked off before the comparison.
  std::size_t PixelsDifferingFrom(const Capture& other) const {
    if (other.pixels_.size() != pixels_.size()) return pixels_.size();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels_.size(); ++i)
      differing += (pixels_[i] & 0xFFFFFF) != (other.pixels_[i] & 0xFFFFFF);
    return differing;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<DWORD> pixels_;
};

// Sends straight to the window procedure, past the queue and TranslateMessage, so the caller
// supplies the character that a real key would produce: 0x01 for Ctrl+A, 0x1A for Ctrl+Z, or 0 for
// a key like Delete that has none. Modifiers are not part of it; a HeldKeys object must be alive
// around the call.
void PressKey(HWND window, int key, wchar_t character) {
  SendMessageW(window, WM_KEYDOWN, key, 1);
  if (character != 0) SendMessageW(window, WM_CHAR, character, 1);
  // The two top bits say that the key was down before and is now being released, as in a real
  // key-up message.
  SendMessageW(window, WM_KEYUP, key, 0xC0000001);
}

// 100,000 numbered lines after an emoji, so character and unit offsets differ by one all along.
std::string LongText() {
  // A line has 21 characters besides its digits, and the numbers 1 to 100000 have 488,895 digits
  // together, so with the emoji the text has 2,588,896 characters. Its last CR LF opens an empty
  // line, which makes 100,001 lines.
  std::string text = "😀";
  for (int i = 1; i <= 100000; ++i) text += "行" + std::to_string(i) + " LMouse Down (1,2)\r\n";
  return text;
}

// Character offset of the start of a 1-based line of a CR LF text.
std::int32_t StartOfLine(const std::string& text, int line) {
  std::size_t pos = 0;
  for (int i = 1; i < line; ++i) pos = text.find("\r\n", pos) + 2;
  return static_cast<std::int32_t>(CountCharacters(std::string_view(text).substr(0, pos)));
}

// Five lines mixing full-width, half-width and emoji characters. The last has no CR LF, so
// selecting it gives its text alone, unlike the lines above it.
const std::string kJapanese =
    "窓 メモ帳\r\n"
    "全角の行：ｶﾀｶﾅと漢字\r\n"
    "😀絵文字の行\r\n"
    "LMouse Down (123,456)\r\n"
    "最後の行";

TEST(ScriptEditor, TextRoundTripsJapaneseAndEmojiAndCountsCharacters) {
  EditorHost host;
  // kJapanese goes in as a C string because all elements of the braced list must have one type for
  // the loop to deduce it.
  for (const std::string text :
       {"日本語のテキスト\r\n二行目", "絵文字😀と👍🏽の行\r\n", "", kJapanese.c_str()}) {
    SCOPED_TRACE(text);
    host.editor.SetText(text);
    EXPECT_EQ(host.editor.Text(), text);
    EXPECT_EQ(host.editor.TextLength(), static_cast<std::int32_t>(CountCharacters(text)));
  }
  // In characters the second emoji is at 3, so start 2 and length 2 cover "b😀". In UTF-16 units
  // the same range starts at 3 and is 3 long, so an editor that passed units through unconverted
  // would fail here.
  host.editor.SetText("a😀b😀c");
  host.editor.SetSelStart(2);
  host.editor.SetSelLength(2);
  EXPECT_EQ(host.editor.SelStart(), 2);
  EXPECT_EQ(host.editor.SelLength(), 2);
  EXPECT_EQ(host.editor.SelText(), "b😀");
  host.editor.SetSelText("xy");
  EXPECT_EQ(host.editor.Text(), "a😀xyc");
}

// Some Edit messages pack positions into 16-bit halves, which cannot hold values above 65535.
// Every position used here lies far beyond that, so a truncated value would show as a wrong
// offset.
TEST(ScriptEditor, LongTextStaysWholeAndPositionsPast65535Work) {
  EditorHost host;
  const std::string text = LongText();
  ASSERT_GT(CountCharacters(text), 1'500'000u);
  host.editor.SetText(text);
  EXPECT_EQ(host.editor.Text(), text);
  EXPECT_EQ(SendMessageW(host.editor.hText(), EM_GETLINECOUNT, 0, 0), 100001);

  host.editor.SetSelStart(1'000'000);
  EXPECT_EQ(host.editor.SelStart(), 1'000'000);
  host.editor.SetSelLength(70'000);
  EXPECT_EQ(host.editor.SelLength(), 70'000);
  // Decoded to one element per character, so the expected selection is cut out by character offset
  // without the editor's own conversion.
  const std::u32string chars = DecodeUtf8(text);
  EXPECT_EQ(host.editor.SelText(), EncodeUtf8(std::u32string_view(chars).substr(1'000'000, 70'000)));

  host.editor.sJumpLine(80'000);
  EXPECT_EQ(host.editor.SelStart(), StartOfLine(text, 80'000));
  EXPECT_EQ(SendMessageW(host.editor.hText(), EM_LINEFROMCHAR, -1, 0), 79'999);
  // The line marker follows the caret there.
  Pump();
  UpdateWindow(host.editor.Window());
  const LRESULT caretCell = SendMessageW(host.editor.hText(), EM_POSFROMCHAR,
                                         SendMessageW(host.editor.hText(), EM_LINEINDEX, 79'999, 0), 0);
  const int caretRow = host.TextRect().top + static_cast<short>(HIWORD(caretCell)) + host.LineHeight() / 2;
  const Capture shot(host.editor.Window());
  // x = 1 lies at the gutter's left edge. The marker colour must fill the caret's row there and
  // stop before the next row.
  EXPECT_EQ(shot.At(1, caretRow), kMarkerColour);
  EXPECT_EQ(shot.At(1, caretRow + host.LineHeight()), kSurfaceColour);
  // SelectLine counts from 0, unlike sJumpLine, so 99,999 is the line numbered 100000. The
  // selection includes its CR LF.
  host.editor.SelectLine(99'999);
  EXPECT_EQ(host.editor.SelText(), "行100000 LMouse Down (1,2)\r\n");

  host.editor.CaretToEnd();
  host.editor.AddText("末尾");
  EXPECT_EQ(host.editor.SelStart(), static_cast<std::int32_t>(chars.size() + 2));
  EXPECT_EQ(host.editor.TextLength(), static_cast<std::int32_t>(chars.size() + 2));
}

TEST(ScriptEditor, AddTextReplacesTheSelectionAsOneUndoStep) {
  EditorHost host;
  host.editor.SetText("一行目\r\n二行目\r\n");
  host.editor.CaretToEnd();
  host.editor.AddText("LMouse Down (1,2)\r\n");
  EXPECT_EQ(host.editor.Text(), "一行目\r\n二行目\r\nLMouse Down (1,2)\r\n");
  SendMessageW(host.editor.hText(), EM_UNDO, 0, 0);
  EXPECT_EQ(host.editor.Text(), "一行目\r\n二行目\r\n");

  // The first line takes 5 characters with its CR LF, so 5 is the start of the second line and 3
  // covers its text. The replacement is 3 long too, which leaves the caret at 8.
  host.editor.SetSelStart(5);
  host.editor.SetSelLength(3);
  host.editor.AddText("第二行");
  EXPECT_EQ(host.editor.Text(), "一行目\r\n第二行\r\n");
  EXPECT_EQ(host.editor.SelStart(), 8);
  // One undo has to bring back the replaced words and remove the new ones together; were they
  // separate steps, the line would be left half changed.
  SendMessageW(host.editor.hText(), EM_UNDO, 0, 0);
  EXPECT_EQ(host.editor.Text(), "一行目\r\n二行目\r\n");
}

// The editor can be hidden (the setting TextMode 3) while a recording still writes into it.
TEST(ScriptEditor, AHiddenEditorStaysHiddenWhileItsTextChanges) {
  // WM_SETREDRAW can make a hidden window visible again, so each of the editor's ways of changing
  // text is run before visibility is checked. The host window stays shown, and IsWindowVisible is
  // therefore false on the editor's own account.
  EditorHost host;
  ShowWindow(host.editor.Window(), SW_HIDE);
  host.editor.SetText("KEY a\r\n");
  host.editor.CaretToEnd();
  host.editor.AddText("\r\nB");
  host.editor.ReplaceRange(host.editor.TextLength(), 0, "\r\nC", false);
  host.editor.ReplaceText("KEY d");
  EXPECT_FALSE(IsWindowVisible(host.editor.Window()));
  EXPECT_EQ(host.editor.Text(), "KEY d");
  ShowWindow(host.editor.Window(), SW_SHOW);
}

TEST(ScriptEditor, TabIsTypedOnceAndKeepsTheFocus) {
  EditorHost host;
  host.editor.SetText("ab");
  host.editor.SetSelStart(1);
  std::vector<int> pressed;
  host.editor.events.onKeyPress = [&](int& keyAscii) { pressed.push_back(keyAscii); };
  host.editor.Focus();
  // Through the dialog manager, which would move the focus on a Tab the editor did not claim.
  // The key alone: translating it gives the character, as with a real key.
  PostMessageW(host.editor.hText(), WM_KEYDOWN, VK_TAB, 0x000F0001);
  PostMessageW(host.editor.hText(), WM_KEYUP, VK_TAB, 0xC00F0001);
  Pump(host.window());
  EXPECT_EQ(host.editor.Text(), "a\tb");
  EXPECT_EQ(host.editor.SelStart(), 2);
  EXPECT_EQ(GetFocus(), host.editor.hText());
  // The key press and the character translated from it must lead to one report and one inserted
  // tab, not to one for each message.
  EXPECT_EQ(pressed, std::vector<int>{'\t'});
}

TEST(ScriptEditor, KeyPressMayDropTheCharacter) {
  EditorHost host;
  // The handler gets the character by reference, and setting it to 0 swallows it. Of the three
  // characters sent, the space goes and "ab" remains.
  host.editor.events.onKeyPress = [](int& keyAscii) {
    if (keyAscii == ' ') keyAscii = 0;
  };
  host.editor.Focus();
  for (const wchar_t ch : std::wstring(L"a b")) SendMessageW(host.editor.hText(), WM_CHAR, ch, 1);
  EXPECT_EQ(host.editor.Text(), "ab");
}

TEST(ScriptEditor, CtrlASelectsAllButCtrlShiftADoesNot) {
  EditorHost host;
  host.editor.SetText(kJapanese);
  std::vector<std::pair<int, int>> downs;
  host.editor.events.onKeyDown = [&](int keyCode, int shift) { downs.emplace_back(keyCode, shift); };
  // A caret away from both ends makes an unwanted selection or a moved caret visible in the checks
  // after Ctrl+Shift+A.
  host.editor.SetSelStart(3);
  {
    // The braces end the held state before the next key: without them Shift would still be down
    // for the plain Ctrl+A.
    HeldKeys keys{VK_CONTROL, VK_SHIFT};
    PressKey(host.editor.hText(), 'A', 0x01);
  }
  EXPECT_EQ(host.editor.SelStart(), 3);
  EXPECT_EQ(host.editor.SelLength(), 0);
  EXPECT_EQ(host.editor.Text(), kJapanese);
  {
    HeldKeys keys{VK_CONTROL};
    PressKey(host.editor.hText(), 'A', 0x01);
  }
  EXPECT_EQ(host.editor.SelStart(), 0);
  EXPECT_EQ(host.editor.SelLength(), host.editor.TextLength());
  EXPECT_EQ(host.editor.Text(), kJapanese);
  // Both presses are reported to the owner with their modifiers, also the one that the editor
  // itself uses to select everything. The unchanged text shows that control character 0x01 was not
  // typed in either case.
  const std::vector<std::pair<int, int>> expected = {{'A', kShiftStateCtrl | kShiftStateShift},
                                                     {'A', kShiftStateCtrl}};
  EXPECT_EQ(downs, expected);
}

// The colours in the gutter's slot right of a line's number, at the line's middle.
std::vector<COLORREF> MarkColours(EditorHost& host, const std::vector<int>& lines) {
  // One capture serves all the lines, so their colours come from the same moment. The lines must
  // be in view, since their rows are looked up in the picture.
  const Capture shot(host.editor.Window());
  std::vector<COLORREF> colours;
  // One pixel into the slot that ends 3 pixels left of the text.
  const int x = host.TextRect().left - 4;
  for (const int line : lines) colours.push_back(shot.At(x, host.MiddleOfLine(line)));
  return colours;
}

TEST(ScriptEditor, LineMarksShowRedAndYellowBesideTheirLinesAndFollowTheScroll) {
  EditorHost host;
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "KEY " + std::to_string(i) + "\r\n";
  host.editor.SetText(text);
  // The caret's line has the marker's colour behind it: the caret stays away from the lines looked at.
  host.editor.sJumpLine(6);
  host.editor.SetLineMarks({{.line = 1, .kind = LineMarkKind::kDoubtful, .reason = "y"},
                            {.line = 2, .kind = LineMarkKind::kFails, .reason = "r"}});
  Pump();
  EXPECT_EQ(MarkColours(host, {0, 1, 2, 3}),
            (std::vector<COLORREF>{kSurfaceColour, kDoubtfulMarkColour, kFailsMarkColour, kSurfaceColour}));
  // Line 1's number is whole: the mark took none of its pixels.
  const Capture shot(host.editor.Window());
  int numberPixels = 0;
  for (int x = 0; x < host.TextRect().left - host.CellWidth() - 3; ++x)
    numberPixels += shot.At(x, host.MiddleOfLine(1)) != kSurfaceColour;
  EXPECT_GT(numberPixels, 0);

  // Scrolled so that line 2 stands at the top: its mark goes with it.
  SendMessageW(host.editor.hText(), EM_LINESCROLL, 0, 2);
  Pump();
  EXPECT_EQ(MarkColours(host, {2, 3}), (std::vector<COLORREF>{kFailsMarkColour, kSurfaceColour}));

  // Without line numbers the marks stand in the narrow strip before the text.
  SendMessageW(host.editor.hText(), EM_LINESCROLL, 0, -2);
  host.editor.SetMode(2);
  Pump();
  // MarkColours reads 4 pixels left of the text, so the strip has to be at least that wide for the
  // point to lie inside the picture.
  ASSERT_GT(host.TextRect().left, 3);
  EXPECT_EQ(MarkColours(host, {0, 1, 2}),
            (std::vector<COLORREF>{kSurfaceColour, kDoubtfulMarkColour, kFailsMarkColour}));
  host.editor.SetLineMarks({});
  Pump();
  EXPECT_EQ(MarkColours(host, {1, 2}), (std::vector<COLORREF>{kSurfaceColour, kSurfaceColour}));
  host.editor.SetMode(0);
}

TEST(ScriptEditor, TheCaretLineIsReportedWhenItChanges) {
  EditorHost host;
  std::vector<std::int32_t> lines;
  host.editor.events.onCaretLine = [&](std::int32_t line) { lines.push_back(line); };
  host.editor.SetText("KEY a\r\nKEY b\r\nKEY c");
  host.editor.sJumpLine(3);
  host.editor.sJumpLine(3);
  host.editor.sJumpLine(2);
  Pump();
  // SetText may report lines of its own, so the whole list is not compared: just that the last
  // report is index 1 and that the repeated jump to index 2 was reported once.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), 2), 1) << "the same line was reported twice in a row";
  // The vector is destroyed before the host, whose destructor still pumps messages, so the handler
  // that refers to it is taken away first.
  host.editor.events.onCaretLine = nullptr;
}

TEST(ScriptEditor, JumpLineAndSelectLine) {
  EditorHost host;
  host.editor.SetText(kJapanese);
  host.editor.SetSelStart(2);
  // Line numbers that do not exist, below 1 or past the fifth line, must leave the caret where it
  // was instead of going to the nearest line.
  for (const int line : {0, -1, 99}) {
    SCOPED_TRACE(line);
    host.editor.sJumpLine(line);
    EXPECT_EQ(host.editor.SelStart(), 2);
  }
  host.editor.sJumpLine(3);
  EXPECT_EQ(host.editor.SelStart(), StartOfLine(kJapanese, 3));
  EXPECT_EQ(host.editor.SelLength(), 0);
  host.editor.sJumpLine(4);
  // The emoji of line 3 is one character.
  EXPECT_EQ(host.editor.SelStart(), StartOfLine(kJapanese, 3) + 8);

  // The focus is taken away first, so finding it on the text box afterwards proves that SelectLine
  // brought it back.
  SetFocus(host.window());
  host.editor.SelectLine(2);
  EXPECT_EQ(host.editor.SelText(), "😀絵文字の行\r\n");
  EXPECT_EQ(GetFocus(), host.editor.hText());
  host.editor.SelectLine(4);
  EXPECT_EQ(host.editor.SelText(), "最後の行");
}

TEST(ScriptEditor, GutterPressSelectsWholeLinesAndDragExtendsThem) {
  EditorHost host;
  host.editor.SetText(kJapanese);
  std::vector<int> downAt;
  host.editor.events.onLineMouseDown = [&](int button, int, int, int y) {
    // Packs button and height into one number: button 1 at y 30 gives 10030.
    downAt.push_back(button * 10000 + y);
  };
  const HWND surface = host.editor.Window();
  // The point is in the editor's client coordinates, as mouse messages carry them; x = 4 lies in
  // the gutter, left of the text.
  const auto at = [&](int line) { return MAKELPARAM(4, host.MiddleOfLine(line)); };

  SendMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, at(1));
  EXPECT_EQ(host.editor.SelText(), "全角の行：ｶﾀｶﾅと漢字\r\n");
  SendMessageW(surface, WM_MOUSEMOVE, MK_LBUTTON, at(3));
  EXPECT_EQ(host.editor.SelText(), "全角の行：ｶﾀｶﾅと漢字\r\n😀絵文字の行\r\nLMouse Down (123,456)\r\n");
  SendMessageW(surface, WM_LBUTTONUP, 0, at(3));
  ASSERT_EQ(downAt.size(), 1u);
  // The reported y counts from the top of the text box, not from the editor's, hence the
  // subtraction. The single entry also shows that dragging and releasing report no further press.
  EXPECT_EQ(downAt[0], 10000 + host.MiddleOfLine(1) - host.TextRect().top);

  SendMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, at(2));
  SendMessageW(surface, WM_MOUSEMOVE, MK_LBUTTON, at(0));
  EXPECT_EQ(host.editor.SelText(), "窓 メモ帳\r\n全角の行：ｶﾀｶﾅと漢字\r\n😀絵文字の行\r\n");
  SendMessageW(surface, WM_LBUTTONUP, 0, at(0));
  // The focus went to the text.
  EXPECT_EQ(GetFocus(), host.editor.hText());
}

TEST(ScriptEditor, DropsOfFilesAndTextReachTheOwner) {
  EditorHost host;
  std::vector<EditorDrop> drops;
  host.editor.events.onDrop = [&](const EditorDrop& drop) { drops.push_back(drop); };
  ASSERT_NE(host.editor.DropTarget(), nullptr);
  // Already registered with OLE for the editor.
  EXPECT_EQ(RegisterDragDrop(host.editor.Window(), host.editor.DropTarget()), DRAGDROP_E_ALREADYREGISTERED);

  const std::vector<std::wstring> paths = {L"C:\\マクロ\\記録.tpw", L"C:\\temp\\b.txt", L"D:\\x"};
  const std::vector<std::string> pathsUtf8 = {"C:\\マクロ\\記録.tpw", "C:\\temp\\b.txt", "D:\\x"};
  const std::wstring unicodeText = L"貼り付け😀\r\n二行目";
  struct Case {
    const char* what;
    CLIPFORMAT format;
    std::string bytes;
    EditorDrop expected;
  };
  const std::vector<Case> cases = {
      {"files", CF_HDROP, DropFilesBlock(paths), {.kind = EditorDrop::Kind::kFiles, .files = pathsUtf8}},
      {"Unicode text",
       CF_UNICODETEXT,
       std::string(reinterpret_cast<const char*>(unicodeText.c_str()),
                   (unicodeText.size() + 1) * sizeof(wchar_t)),
       {.kind = EditorDrop::Kind::kText, .text = "貼り付け😀\r\n二行目"}},
      {"ANSI text",
       CF_TEXT,
       std::string("plain text\0", 11),
       {.kind = EditorDrop::Kind::kText, .text = "plain text"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drops.clear();
    // The object is reference counted, so the test gives up its own reference with Release and
    // does not delete it; the drop target may hold further ones in between.
    auto* data = new TestDataObject;
    data->Add(c.format, c.bytes);
    // The effect goes in as what the source allows and comes out as what the target picks. Offered
    // copy and move, the editor must answer copy, so that the source does not remove its original.
    // It is set again before Drop, because DragEnter wrote into it.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(host.editor.DropTarget()->DragEnter(data, MK_LBUTTON, {100, 100}, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(host.editor.DropTarget()->Drop(data, MK_LBUTTON, {100, 100}, &effect), S_OK);
    data->Release();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], c.expected);
  }

  // Something the editor does not take: no effect, no event.
  drops.clear();
  auto* bitmapOnly = new TestDataObject;
  bitmapOnly->Add(CF_DIB, std::string(64, '\0'));
  DWORD effect = DROPEFFECT_COPY;
  host.editor.DropTarget()->DragEnter(bitmapOnly, MK_LBUTTON, {100, 100}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  // OLE would not call Drop after an answer of no effect; calling it directly shows that the data
  // is refused there as well.
  host.editor.DropTarget()->Drop(bitmapOnly, MK_LBUTTON, {100, 100}, &effect);
  bitmapOnly->Release();
  EXPECT_TRUE(drops.empty());

  // The shell's older way, onto the text box and onto the surface.
  for (const HWND window : {host.editor.hText(), host.editor.Window()}) {
    drops.clear();
    // By the rules of WM_DROPFILES its receiver frees the block, so a new one is made for each
    // window and the test does not free it.
    PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(GlobalCopy(DropFilesBlock(paths))), 0);
    EXPECT_TRUE(testing::WaitUntil(
        [&] {
          Pump();
          return !drops.empty();
        },
        2000));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], (EditorDrop{.kind = EditorDrop::Kind::kFiles, .files = pathsUtf8}));
  }
}

// EnumFontFamiliesExW calls this for a font that matches the query, so being called at all is the
// answer. Returning 0 ends the enumeration, as one match is enough.
int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

TEST(ScriptEditor, FontIsAnInstalledFixedPitchJapaneseFont) {
  EditorHost host;
  const std::string face = host.editor.FontFace();
  ASSERT_FALSE(face.empty());
  // Under Wine there is no MS Gothic; the Japanese fixed-pitch Noto face stands in.
  std::printf("editor font: %s\n", face.c_str());
  bool installed = false;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  // The copy stops one short of the array, and the zeroed structure supplies the terminator even
  // for a name that fills it.
  wcsncpy(query.lfFaceName, Utf8ToWide(face).c_str(), LF_FACESIZE - 1);
  EnumFontFamiliesExW(WindowDc().get(), &query, NoteFace, reinterpret_cast<LPARAM>(&installed), 0);
  EXPECT_TRUE(installed);
  host.WithEditorFont([&](HDC dc) {
    wchar_t realised[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, realised);
    // Windows quietly substitutes another font when a face is missing, so the face really selected
    // is compared with the name the editor gives.
    EXPECT_EQ(WideToUtf8(realised), face);
    const auto width = [&](const wchar_t* text) {
      SIZE size{};
      GetTextExtentPoint32W(dc, text, 1, &size);
      return size.cx;
    };
    // A narrow and a wide letter as wide as "a" show a fixed pitch; the two Japanese characters
    // must take exactly two cells, or columns counted in cells would drift away from the text.
    EXPECT_EQ(width(L"i"), width(L"a"));
    EXPECT_EQ(width(L"W"), width(L"a"));
    EXPECT_EQ(width(L"あ"), 2 * width(L"a"));
    EXPECT_EQ(width(L"漢"), 2 * width(L"a"));
  });
  // The size follows FontSize.
  const int small = host.LineHeight();
  host.editor.SetFontSize(18);
  EXPECT_EQ(host.editor.FontSize(), 18);
  // Asks for more than one and a half times the old height, which leaves room for rounding: from
  // 13 pixels the new line must be taller than 19.
  EXPECT_GT(host.LineHeight(), small * 3 / 2);
}

// Pixels of the surface: the ruler's ticks follow the horizontal scroll, and the markers sit at the caret.
TEST(ScriptEditor, SurfaceDrawsTicksAndMarkersWhereTheTextIs) {
  EditorHost host;
  std::string text;
  for (int i = 1; i <= 40; ++i) {
    text += "行" + std::to_string(i) +
            "：全角の文字と half width の文字が混ざった長い行です、右へスクロールして見る";
    text += "。もう少し続く行の文字 more words here and there、まだ続きます。終わり\r\n";
  }
  host.editor.SetText(text);
  const HWND box = host.editor.hText();
  host.editor.SelectLine(0);
  host.editor.sJumpLine(3);
  // A caret that stays in sight when the text scrolls right by a few columns.
  SendMessageW(box, EM_SETSEL, StartOfLine(text, 3) + 30, StartOfLine(text, 3) + 30);
  // Each message scrolls the text sideways by one step, so the ruler has to start in the middle of
  // the text and not at column 0.
  for (int i = 0; i < 7; ++i) SendMessageW(box, WM_HSCROLL, SB_LINERIGHT, 0);
  // The environment variable keeps the window on the screen for longer, in milliseconds, for
  // someone who wants to look at it. The condition below is false each time, so the whole period
  // is spent pumping.
  const int hold =
      std::getenv("TAPWRIGHT_EDITOR_HOLD_MS") ? std::atoi(std::getenv("TAPWRIGHT_EDITOR_HOLD_MS")) : 300;
  testing::WaitUntil(
      [&] {
        Pump();
        return false;
      },
      static_cast<DWORD>(hold));
  UpdateWindow(host.editor.Window());

  const RECT textRect = host.TextRect();
  const int cell = host.CellWidth();
  RECT format{};
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const LRESULT first = SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0);
  const LRESULT firstStart = SendMessageW(box, EM_LINEINDEX, first, 0);
  // Where column 0 would be in the editor's client area. After a scroll to the right it lies left
  // of the text box, so the sign of the 16-bit x must be kept.
  const int column0 =
      textRect.left + static_cast<short>(LOWORD(SendMessageW(box, EM_POSFROMCHAR, firstStart, 0)));
  ASSERT_LT(column0, textRect.left) << "the text did not scroll";

  const Capture shot(host.editor.Window());
  const int band = textRect.top;
  // Ticks at every column's left edge right of the text's left edge, and none in between.
  int ticksSeen = 0;
  // Steps through the columns from column 0 and skips those scrolled out. With a 7-pixel cell and
  // column 0 at 30 pixels left of the text, columns 0 to 4 are passed over and column 5, 5 pixels
  // in, is the first one checked.
  for (int column = 0; column0 + column * cell < textRect.right - 20; ++column) {
    const int x = column0 + column * cell;
    if (x < textRect.left) continue;
    SCOPED_TRACE(column);
    EXPECT_EQ(shot.At(x, band - 2), kTickColour);
    EXPECT_NE(shot.At(x + cell / 2, band - 2), kTickColour);
    ++ticksSeen;
  }
  // Proves that the loop really compared ticks; with a wrong start or cell width it could end
  // without checking anything.
  EXPECT_GT(ticksSeen, 50);

  // The caret's column in the ruler, its line in the gutter.
  DWORD caret = 0;
  // The start is fetched through a pointer, which gives all 32 bits; the message's return value
  // has just 16 for each end.
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  const LRESULT packed = SendMessageW(box, EM_POSFROMCHAR, caret, 0);
  const int caretX = textRect.left + static_cast<short>(LOWORD(packed));
  const int caretY = textRect.top + static_cast<short>(HIWORD(packed));
  ASSERT_GE(caretX, textRect.left);
  EXPECT_EQ(shot.At(caretX + cell / 2, band - 2), kMarkerColour);
  EXPECT_EQ(shot.At(caretX - cell / 2, band - 2), kSurfaceColour);
  EXPECT_EQ(shot.At(1, caretY + host.LineHeight() / 2), kMarkerColour);
  // One and a half line heights below the caret's top is the middle of the next row, which must
  // not be marked.
  EXPECT_EQ(shot.At(1, caretY + host.LineHeight() * 3 / 2), kSurfaceColour);
  // Line numbers: dark pixels in the gutter on every visible row.
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    bool inked = false;
    for (int y = caretY - 2 * host.LineHeight() + row * host.LineHeight();
         y < caretY - host.LineHeight() + row * host.LineHeight(); ++y) {
      for (int x = 0; x < textRect.left - 3; ++x) inked = inked || shot.At(x, y) == kNumberColour;
    }
    EXPECT_TRUE(inked);
  }
}

TEST(ScriptEditor, MarkersAtTheEndOfTheText) {
  EditorHost host;
  struct Case {
    const char* what;
    std::string text;
    int row;
    int cells;
  };
  const std::vector<Case> cases = {
      {"empty text: the first cell", "", 0, 0},
      {"after a last full-width character", "一行目\r\n二行目", 1, 6},
      {"after a last half-width character", "一行目\r\nab", 1, 2},
      {"after a final CR LF: the empty line below", "一行目\r\n二行目\r\n", 2, 0},
  };
  const RECT textRect = host.TextRect();
  RECT format{};
  // The formatting rectangle tells where the text starts inside the box. It is used in place of a
  // character's position because the empty text has no character to ask about.
  SendMessageW(host.editor.hText(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  const int line = host.LineHeight();
  const int cell = host.CellWidth();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.editor.SetText(c.text);
    host.editor.CaretToEnd();
    host.editor.AddText("");
    Pump();
    UpdateWindow(host.editor.Window());
    const Capture shot(host.editor.Window());
    // The middle of the caret's row, worked out from its number: row 2 with 20-pixel lines lies 2
    // * 20 + 10 = 50 pixels below the start of the text.
    const int row = textRect.top + format.top + c.row * line + line / 2;
    EXPECT_EQ(shot.At(1, row), kMarkerColour);
    EXPECT_EQ(shot.At(1, row - line), kSurfaceColour);
    EXPECT_EQ(shot.At(1, row + line), kSurfaceColour);
    // The middle of the cell the caret stands before. Three full-width characters take 6 cells, so
    // the marker belongs to cell 6, and the cells on both sides must be free of it.
    const int column = textRect.left + format.left + c.cells * cell + cell / 2;
    EXPECT_EQ(shot.At(column, textRect.top - 2), kMarkerColour);
    EXPECT_NE(shot.At(column - cell, textRect.top - 2), kMarkerColour);
    EXPECT_NE(shot.At(column + cell, textRect.top - 2), kMarkerColour);
  }
}

// Numbered lines of a recording, from `first`, each after a CR LF.
std::string RecordedLines(int first, int count) {
  std::string lines;
  // The line break comes first, so the lines attach to a text whose last line is open, and the
  // result again ends without a break. Appending `count` lines therefore adds exactly that many
  // rows.
  for (int i = first; i < first + count; ++i) lines += "\r\n行" + std::to_string(i) + " LMouse Down (12,34)";
  return lines;
}

// The text box, its scroll bars with it, as the host window shows it.
Capture TextBoxOnScreen(const EditorHost& host) {
  RECT box{};
  GetWindowRect(host.editor.hText(), &box);
  MapWindowPoints(nullptr, host.window(), reinterpret_cast<POINT*>(&box), 2);
  // Goes through the host's device context, since the box's own client area leaves out its scroll
  // bars. The host has no WS_CLIPCHILDREN, so copying from it includes what its children painted;
  // with that style the children's area would be excluded.
  return Capture(host.window(), box);
}

// The editor repaints only what a change of the text moved: the screen must then show what a full repaint
// shows.
TEST(ScriptEditor, ChangedTextIsDrawnAsAFullRepaintDrawsIt) {
  EditorHost host;
  const HWND box = host.editor.hText();
  const std::string many = "開始" + RecordedLines(1, 200);
  const auto lineStart = [&](int line) {
    // The line index is in UTF-16 units and SetSelStart takes characters. They match because these
    // texts hold no emoji.
    host.editor.SetSelStart(static_cast<std::int32_t>(SendMessageW(box, EM_LINEINDEX, line, 0)));
  };
  const auto append = [&](const std::string& lines) {
    host.editor.CaretToEnd();
    host.editor.AddText(lines);
  };
  struct Case {
    const char* what;
    std::string text;
    std::function<void()> prepare;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"one line appended at the end", many, nullptr, [&] { append(RecordedLines(201, 1)); }},
      {"a batch of lines appended at the end", many, nullptr, [&] { append(RecordedLines(201, 12)); }},
      {"a batch longer than the view", many, nullptr, [&] { append(RecordedLines(201, 60)); }},
      {"two appends before a paint", many, nullptr,
       [&] {
         // The second append arrives while the area changed by the first is still unpainted, so
         // that area has to be kept and moved along with the rows.
         append(RecordedLines(201, 2));
         append(RecordedLines(203, 1));
       }},
      {"an append into a text that fits the view", "一行目\r\n二行目", nullptr,
       [&] { append(RecordedLines(3, 2)); }},
      {"an append while the view shows the start", many, [&] { SendMessageW(box, EM_LINESCROLL, 0, -1000); },
       [&] { append(RecordedLines(201, 3)); }},
      {"a line too wide for the view appended", many, nullptr,
       [&] { append("\r\n" + std::string(300, 'w') + "終"); }},
      {"a short line after a wide one, back to column 0", many + "\r\n" + std::string(300, 'w'), nullptr,
       [&] { append(RecordedLines(201, 1)); }},
      {"lines inserted in the view", many, [&] { lineStart(195); },
       [&] { host.editor.AddText("挿入一\r\n挿入二\r\n"); }},
      {"lines in the view replaced by fewer", many,
       [&] {
         lineStart(190);
         host.editor.SetSelLength(40);
       },
       [&] { host.editor.AddText("短く"); }},
      {"a program's insertion that cannot be undone", many, [&] { lineStart(197); },
       [&] { host.editor.ReplaceRange(host.editor.SelStart(), 0, "取り消せない\r\n", false); }},
      {"a locked editor takes the program's append", many, [&] { host.editor.SetLocked(true); },
       [&] { append(RecordedLines(201, 5)); }},
      {"the whole text replaced", many, nullptr, [&] { host.editor.ReplaceText("新しい\r\nマクロ"); }},
      {"the whole text set", many, nullptr, [&] { host.editor.SetText(RecordedLines(1, 80)); }},
  };
  // Away from the text box: no blinking caret in the pictures.
  SetFocus(FindWindowExW(host.window(), nullptr, L"Button", L"OK"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case locks the editor, and each case has to start from the same state.
    host.editor.SetLocked(false);
    host.editor.SetText(c.text);
    append("");
    // A null entry in the table is an empty std::function, which throws when it is called.
    if (c.prepare) c.prepare();
    // Everything is painted before the change, so that whatever differs afterwards comes from the
    // change's own drawing.
    Pump();
    c.change();
    Pump();
    const Capture changed = TextBoxOnScreen(host);
    // The frame is redrawn as well, because the scroll bars are in the picture and belong to the
    // box's frame.
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    Pump();
    EXPECT_EQ(changed.PixelsDifferingFrom(TextBoxOnScreen(host)), 0u);
  }
  host.editor.SetLocked(false);

  // The caret stays where the text box puts it, though the rows it is on moved.
  host.editor.Focus();
  // The text box has the focus for this part, because the caret whose position is read exists
  // while the box has it.
  host.editor.SetText(many);
  append("");
  Pump();
  append(RecordedLines(201, 4));
  POINT caret{};
  ASSERT_TRUE(GetCaretPos(&caret));
  // Lets the text box place the caret itself; a caret left behind by moved rows would jump here
  // and the two positions would differ.
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
  POINT placed{};
  ASSERT_TRUE(GetCaretPos(&placed));
  EXPECT_EQ(caret.x, placed.x);
  EXPECT_EQ(caret.y, placed.y);
}

// The whole editor as the host window shows it: gutter, ruler and the text box.
Capture EditorOnScreen(const EditorHost& host) {
  RECT editor{};
  GetWindowRect(host.editor.Window(), &editor);
  MapWindowPoints(nullptr, host.window(), reinterpret_cast<POINT*>(&editor), 2);
  return Capture(host.window(), editor);
}

// The text box moves the rows that an insertion scrolls at once; the numbers beside them must be as quick,
// or whatever the program does next before it paints (a tool window that takes its time to go, a message
// box) shows the rows of text beside the numbers of before.
TEST(ScriptEditor, AnInsertionIsDrawnWholeByTheTimeItReturns) {
  EditorHost host;
  const HWND box = host.editor.hText();
  const std::string many = "開始" + RecordedLines(1, 200);
  const auto lineEnd = [&](int line) {
    const LRESULT start = SendMessageW(box, EM_LINEINDEX, line, 0);
    // EM_LINELENGTH takes the index of a character in the line, not the line's number, so it is
    // given the line's start.
    return static_cast<std::int32_t>(start + SendMessageW(box, EM_LINELENGTH, start, 0));
  };
  const auto lastVisibleLine = [&] {
    RECT client{};
    GetClientRect(box, &client);
    return static_cast<int>(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0)) +
           client.bottom / host.LineHeight() - 1;
  };
  struct Case {
    const char* what;
    std::string text;
    std::function<void()> prepare;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"a line after the last line in sight", many, [&] { SendMessageW(box, EM_LINESCROLL, 0, -1000); },
       [&] { host.editor.ReplaceRange(lineEnd(lastVisibleLine()), 0, "\r\nEnter", true); }},
      {"a line in the middle of the view", many, [&] { SendMessageW(box, EM_LINESCROLL, 0, -1000); },
       [&] { host.editor.ReplaceRange(lineEnd(5), 0, "\r\nEnter", true); }},
      {"a block at the end", many, nullptr,
       [&] { host.editor.ReplaceRange(host.editor.TextLength(), 0, "\r\n<r 2>\r\n</r>\r\n", true); }},
      {"a capture's line, nothing to undo", many, nullptr,
       [&] { host.editor.ReplaceRange(lineEnd(198), 0, "\r\nW Notepad,memo", false); }},
      {"lines that widen the gutter", "開始" + RecordedLines(1, 98), [&] { host.editor.SetFontSize(30); },
       [&] { host.editor.ReplaceRange(host.editor.TextLength(), 0, "\r\nA\r\nB", true); }},
      {"lines in sight that widen the gutter", "開始" + RecordedLines(1, 98),
       [&] {
         // 99 lines grow to 101 here, so their numbers go from two digits to three. A wider gutter
         // moves the text box sideways, and then more than the inserted rows has to be redrawn.
         host.editor.SetFontSize(30);
         SendMessageW(box, EM_LINESCROLL, 0, -1000);
       },
       [&] { host.editor.ReplaceRange(lineEnd(2), 0, "\r\nA\r\nB", true); }},
      {"a selection replaced by one line", many,
       [&] {
         host.editor.SetSelStart(static_cast<std::int32_t>(SendMessageW(box, EM_LINEINDEX, 190, 0)));
         host.editor.SetSelLength(60);
       },
       [&] { host.editor.ReplaceRange(host.editor.SelStart(), host.editor.SelLength(), "Enter\r\n", true); }},
      {"a short text that grows by a line", "一行目", nullptr,
       [&] { host.editor.ReplaceRange(3, 0, "\r\nEnter\r\n", true); }},
  };
  SetFocus(FindWindowExW(host.window(), nullptr, L"Button", L"OK"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the size 30 of the cases about the gutter's width before the next text goes in.
    host.editor.SetFontSize(9);
    host.editor.SetText(c.text);
    host.editor.CaretToEnd();
    host.editor.AddText("");
    if (c.prepare) c.prepare();
    Pump();
    c.change();
    // There is no Pump between the change and this picture, unlike in the test before: paint still
    // waiting in the queue counts as missing.
    const Capture changed = EditorOnScreen(host);
    // Redrawing the surface alone would leave the text box as it was, so its child windows are
    // included.
    RedrawWindow(host.editor.Window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    EXPECT_EQ(changed.PixelsDifferingFrom(EditorOnScreen(host)), 0u);
  }
}

TEST(ScriptEditor, ModesPlaceTheTextBox) {
  EditorHost host;
  RECT client{};
  GetClientRect(host.editor.Window(), &client);
  struct Case {
    int mode;
    // The line numbers' gutter; without it only the marks' narrow strip, less than a number's cell wide.
    bool gutter;
    bool ruler;
  };
  // Mode 1 has line numbers without the ruler, mode 2 has neither and mode 0 has both. In each the
  // text box reaches the right and bottom edges of the editor.
  for (const Case c : {Case{1, true, false}, Case{2, false, false}, Case{0, true, true}}) {
    SCOPED_TRACE(c.mode);
    host.editor.SetMode(c.mode);
    EXPECT_EQ(host.editor.Mode(), c.mode);
    const RECT text = host.TextRect();
    EXPECT_GT(text.left, 0);
    EXPECT_EQ(text.left > 2 * host.CellWidth(), c.gutter);
    EXPECT_EQ(text.top > 0, c.ruler);
    EXPECT_EQ(text.right, client.right);
    EXPECT_EQ(text.bottom, client.bottom);
  }
  // A number that is no known mode falls back to mode 0 and is not kept.
  host.editor.SetMode(7);
  EXPECT_EQ(host.editor.Mode(), 0);
}

// Puts a text on the clipboard for a paste.
bool CopyToClipboard(HWND owner, const std::wstring& text) {
  // Fails while another window has the clipboard open, and the test then stops at its assertion
  // instead of pasting something else.
  if (!OpenClipboard(owner)) return false;
  // Emptying also makes the owner window the clipboard's owner, which has to happen before data is
  // set.
  EmptyClipboard();
  // The terminating zero is copied too, since CF_UNICODETEXT has no other mark for its end.
  const std::string bytes(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
  // Once this succeeds the memory belongs to the system, so it is not freed here.
  const bool set = SetClipboardData(CF_UNICODETEXT, GlobalCopy(bytes)) != nullptr;
  CloseClipboard();
  return set;
}

void TypeTab(const EditorHost& host, std::initializer_list<int> held = {}) {
  // Held until the function returns, because the modifiers are looked at when the posted keys are
  // handled in Pump, not when they are posted.
  const HeldKeys keys(held);
  PostMessageW(host.editor.hText(), WM_KEYDOWN, VK_TAB, 0x000F0001);
  PostMessageW(host.editor.hText(), WM_KEYUP, VK_TAB, 0xC00F0001);
  Pump(host.window());
}

TEST(ScriptEditor, LockedTextChangesOnlyThroughTheProgram) {
  EditorHost host;
  std::vector<EditorDrop> drops;
  host.editor.events.onDrop = [&](const EditorDrop& drop) { drops.push_back(drop); };
  ASSERT_TRUE(CopyToClipboard(host.window(), L"貼り付け"));
  const std::vector<std::wstring> paths = {L"C:\\temp\\別の.txt"};
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const HWND box = host.editor.hText();
  const std::vector<Case> cases = {
      {"typing", [&] { PressKey(box, 'X', L'x'); }},
      {"Tab", [&] { TypeTab(host); }},
      {"Shift+Tab", [&] { TypeTab(host, {VK_SHIFT}); }},
      {"BackSpace", [&] { PressKey(box, VK_BACK, 0x08); }},
      {"Delete", [&] { PressKey(box, VK_DELETE, 0); }},
      {"Ctrl+V",
       [&] {
         const HeldKeys keys{VK_CONTROL};
         PressKey(box, 'V', 0x16);
       }},
      {"Shift+Insert",
       [&] {
         const HeldKeys keys{VK_SHIFT};
         PressKey(box, VK_INSERT, 0);
       }},
      {"WM_PASTE", [&] { SendMessageW(box, WM_PASTE, 0, 0); }},
      {"Ctrl+X",
       [&] {
         const HeldKeys keys{VK_CONTROL};
         PressKey(box, 'X', 0x18);
       }},
      {"WM_CUT", [&] { SendMessageW(box, WM_CUT, 0, 0); }},
      {"WM_CLEAR", [&] { SendMessageW(box, WM_CLEAR, 0, 0); }},
      {"Ctrl+Z",
       [&] {
         const HeldKeys keys{VK_CONTROL};
         PressKey(box, 'Z', 0x1A);
       }},
      {"EM_UNDO", [&] { SendMessageW(box, EM_UNDO, 0, 0); }},
      {"WM_UNDO", [&] { SendMessageW(box, WM_UNDO, 0, 0); }},
      {"an OLE drop",
       [&] {
         auto* data = new TestDataObject;
         data->Add(CF_HDROP, DropFilesBlock(paths));
         DWORD effect = DROPEFFECT_COPY;
         host.editor.DropTarget()->DragEnter(data, MK_LBUTTON, {100, 100}, &effect);
         // A locked editor refuses already while the drag hovers, and the Drop below must refuse
         // as well without telling the owner.
         EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
         effect = DROPEFFECT_COPY;
         host.editor.DropTarget()->Drop(data, MK_LBUTTON, {100, 100}, &effect);
         EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
         data->Release();
       }},
      {"a shell drop",
       [&] {
         PostMessageW(box, WM_DROPFILES, reinterpret_cast<WPARAM>(GlobalCopy(DropFilesBlock(paths))), 0);
         Pump();
       }},
  };
  // Each case gets a newly filled editor that is locked last, so the preparation works and a
  // change let through by one case cannot hide in the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.editor.SetLocked(false);
    host.editor.SetText("一行目\r\n二行目");
    // Something to undo, and a selection to cut, delete or type over.
    host.editor.CaretToEnd();
    host.editor.AddText("\r\n三行目");
    host.editor.SetSelStart(4);
    host.editor.SetSelLength(3);
    const std::string before = host.editor.Text();
    host.editor.SetLocked(true);
    drops.clear();
    c.act();
    EXPECT_EQ(host.editor.Text(), before);
    EXPECT_TRUE(drops.empty());
  }

  // The program's own texts still go in.
  host.editor.SetText("設定");
  EXPECT_EQ(host.editor.Text(), "設定");
  host.editor.CaretToEnd();
  host.editor.AddText("と追加");
  EXPECT_EQ(host.editor.Text(), "設定と追加");
  host.editor.ReplaceText("置き換え");
  EXPECT_EQ(host.editor.Text(), "置き換え");
  host.editor.SetLocked(false);
}

TEST(ScriptEditor, ReplacingTheWholeTextIsOneUndoStep) {
  EditorHost host;
  host.editor.SetText("元のスクリプト\r\nKEY a");
  host.editor.CaretToEnd();
  host.editor.ReplaceText("新しい😀\r\nスクリプト");
  EXPECT_EQ(host.editor.Text(), "新しい😀\r\nスクリプト");
  // Replacing the whole text puts the caret at the start with nothing selected, although it stood
  // at the end before.
  EXPECT_EQ(host.editor.SelStart(), 0);
  EXPECT_EQ(host.editor.SelLength(), 0);
  {
    const HeldKeys keys{VK_CONTROL};
    PressKey(host.editor.hText(), 'Z', 0x1A);
  }
  EXPECT_EQ(host.editor.Text(), "元のスクリプト\r\nKEY a");
  // Replacing by nothing must be undoable as well: the empty text is a step like any other and not
  // a reset of the undo history.
  host.editor.ReplaceText("");
  EXPECT_EQ(host.editor.Text(), "");
  SendMessageW(host.editor.hText(), EM_UNDO, 0, 0);
  EXPECT_EQ(host.editor.Text(), "元のスクリプト\r\nKEY a");
}

TEST(ScriptEditor, CtrlTabLeavesTheEditorAndComingBackKeepsTheCaret) {
  EditorHost host;
  host.editor.SetText("abc");
  host.editor.SetSelStart(1);
  TypeTab(host, {VK_CONTROL});
  const HWND button = FindWindowExW(host.window(), nullptr, L"Button", L"OK");
  EXPECT_EQ(GetFocus(), button);
  EXPECT_EQ(host.editor.Text(), "abc");
  // Back by Tab from the button: the caret where it was, nothing selected.
  PostMessageW(button, WM_KEYDOWN, VK_TAB, 0x000F0001);
  PostMessageW(button, WM_KEYUP, VK_TAB, 0xC00F0001);
  Pump(host.window());
  EXPECT_EQ(GetFocus(), host.editor.hText());
  // The dialog manager selects the whole text of an ordinary Edit that is reached by Tab. Here the
  // caret must still be at 1 with nothing selected, or the next key typed would replace the
  // script.
  EXPECT_EQ(host.editor.SelStart(), 1);
  EXPECT_EQ(host.editor.SelLength(), 0);
  EXPECT_EQ(host.editor.Text(), "abc");
}

// In a window that handles dialog keys, a multi-line Edit asks its parent to close on Esc.
TEST(ScriptEditor, EscLeavesTheEditorAndItsText) {
  EditorHost host;
  host.editor.SetText("KEY abc\r\nKEY d");
  host.editor.SetSelStart(3);
  host.editor.Focus();
  PostMessageW(host.editor.hText(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageW(host.editor.hText(), WM_KEYUP, VK_ESCAPE, 0xC0010001);
  Pump(host.window());
  // By default a window that is asked to close is destroyed, so both windows are checked before
  // anything is read from them.
  ASSERT_TRUE(IsWindow(host.editor.Window()));
  ASSERT_TRUE(IsWindow(host.editor.hText()));
  EXPECT_EQ(host.editor.Text(), "KEY abc\r\nKEY d");
  EXPECT_EQ(host.editor.SelStart(), 3);
  EXPECT_EQ(GetFocus(), host.editor.hText());
}

TEST(ScriptEditor, LockedIsReadOnly) {
  EditorHost host;
  host.editor.SetText("abc");
  host.editor.SetLocked(true);
  EXPECT_TRUE(host.editor.Locked());
  SendMessageW(host.editor.hText(), WM_CHAR, L'x', 1);
  EXPECT_EQ(host.editor.Text(), "abc");
  host.editor.SetLocked(false);
  EXPECT_FALSE(host.editor.Locked());
  SendMessageW(host.editor.hText(), WM_CHAR, L'x', 1);
  // The letter lands in front because the caret is still at the start; the one sent while the text
  // was locked neither went in nor moved it.
  EXPECT_EQ(host.editor.Text(), "xabc");
}

}  // namespace
}  // namespace tapwright

int main(int argc, char** argv) {
  // The editor's drop target needs OLE on the thread that makes it.
  OleInitialize(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  // The result is kept so that OLE can be closed before returning. By then the hosts of the tests
  // are gone, and their editors with them.
  const int result = RUN_ALL_TESTS();
  OleUninitialize();
  return result;
}
