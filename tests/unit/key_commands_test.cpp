/*
 * Plays key lines and typed text through KeyCommands and an InputModule, then checks what reached
 * a FakeDesktop. PlayKeyLine takes a key name, with "down" or "up" for modifiers, while TypeText
 * and TypeCharacter take the characters of the KEY command. The records are compared in two
 * reduced forms: Event for virtual key, direction and Unicode unit, and Position for virtual key,
 * scan code and extended flag. TypedText goes the other way and reads the records back as text
 * through a keyboard layout. Later tests put a window with a layout of its own in the foreground,
 * since that layout decides which keys a character needs.
 */
#include "player/key_commands.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"
#include "script/script_error.h"
#include "support/fake_desktop.h"
#include "support/script_harness.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// Scan code and extended flag are left out on purpose, so left and right Shift compare equal here;
// Position tells them apart.
struct Event {
  std::uint16_t vk;
  bool up;
  // The UTF-16 unit of a character sent as itself (vk 0).
  char16_t unit = 0;
  friend bool operator==(const Event&, const Event&) = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages: a press of
// 16 reads "16v", its release "16^".
void PrintTo(const Event& e, std::ostream* os) {
  if (e.unit != 0) *os << "U+" << std::hex << static_cast<std::uint32_t>(e.unit) << std::dec;
  *os << e.vk << (e.up ? "^" : "v");
}

std::vector<Event> KeyEvents(const testing::FakeDesktop& desktop) {
  std::vector<Event> events;
  for (const InputRecord& record : desktop.sent) {
    // A mouse record would otherwise pass for a key event, so it fails the test that asked for the
    // list.
    EXPECT_EQ(record.type, InputType::kKeyboard);
    const bool unicode = (record.flags & kKeyEventUnicode) != 0;
    // The scan field means a UTF-16 unit just when the Unicode flag is set. For an ordinary key
    // the unit stays 0 and the scan code is dropped, so the expected lists need no scan codes.
    events.push_back({record.vk, (record.flags & kKeyEventKeyUp) != 0,
                      unicode ? static_cast<char16_t>(record.scan) : u'\0'});
  }
  return events;
}

std::vector<Event> Press(std::uint16_t vk) { return {{vk, false}, {vk, true}}; }
// The modifier encloses the key: ShiftPress(49) is 16 down, 49 down, 49 up, 16 up. The order
// counts, because the lists are compared element by element.
std::vector<Event> ShiftPress(std::uint16_t vk) { return {{16, false}, {vk, false}, {vk, true}, {16, true}}; }
// Ctrl and Alt together, the AltGr of the layouts that have one.
std::vector<Event> AltGrPress(std::uint16_t vk) {
  return {{17, false}, {18, false}, {vk, false}, {vk, true}, {18, true}, {17, true}};
}
// Each UTF-16 unit pressed and released as itself.
std::vector<Event> Unicode(std::u16string_view units) {
  // A surrogate pair gives 4 events, with the first unit released before the second is pressed.
  std::vector<Event> events;
  for (const char16_t unit : units) {
    events.push_back({0, false, unit});
    events.push_back({0, true, unit});
  }
  return events;
}

class KeyCommandsTest : public ::testing::Test {
 protected:
  // The order of these members matters: input_ and keys_ are built on desktop_, and as members are
  // destroyed in reverse, desktop_ is still there when input_ lets go of held keys.
  testing::FakeDesktop desktop_;
  InputModule input_{desktop_};
  KeyCommands keys_{desktop_.platform(), input_};
};

TEST_F(KeyCommandsTest, KeyLinesSendTheirEvents) {
  // A name that is no known key falls back to its first character, so "hello" presses H, while "f"
  // is the letter and "f5" the function key. Characters that the layout has no unshifted key for,
  // such as "'" and "あ", press nothing and raise no error.
  const std::pair<std::string_view, std::vector<Event>> cases[] = {
      {"shift down", {{16, false}}},
      {"lshift down", {{16, false}}},
      {"rshift down", {{16, false}}},
      {"shift up", {{16, true}}},
      {"ctrl down", {{17, false}}},
      {"rctrl up", {{17, true}}},
      {"alt down", {{18, false}}},
      {"lalt up", {{18, true}}},
      {"enter", Press(13)},
      {"f5", Press(116)},
      {"f", Press('F')},
      {"numpad7", Press(103)},
      {"5", Press('5')},
      {"a", Press('A')},
      {"hello", Press('H')},
      {"'", {}},
      {"あ", {}},
      {"半角/全角", Press(25)},
  };
  for (const auto& [line, expected] : cases) {
    desktop_.sent.clear();
    keys_.PlayKeyLine(line);
    EXPECT_EQ(KeyEvents(desktop_), expected) << line;
  }
}

// Where the key goes out, as programs that read scan codes see it.
struct Position {
  std::uint16_t vk;
  std::uint16_t scan;
  bool extended;
  friend bool operator==(const Position&, const Position&) = default;
};
void PrintTo(const Position& p, std::ostream* os) {
  *os << p.vk << " scan 0x" << std::hex << p.scan << std::dec << (p.extended ? " extended" : "");
}

// Direction is not kept, so a press and its release give two equal entries, and the expected lists
// name each position twice.
std::vector<Position> Positions(const testing::FakeDesktop& desktop) {
  std::vector<Position> positions;
  for (const InputRecord& record : desktop.sent) {
    positions.push_back({record.vk, record.scan, (record.flags & kKeyEventExtendedKey) != 0});
  }
  return positions;
}

TEST_F(KeyCommandsTest, KeysGoOutWithTheirScanCodeAndTheExtendedFlagOnlyWhenTheKeyHasIt) {
  // Many pairs share a scan code and differ by the extended flag alone: insert and numpad0 are
  // both 0x52, numlock and pause both 0x45, enter and numpadenter both 0x1C. Right Shift is the
  // exception among the modifiers, with its own scan code and no flag.
  const std::pair<std::string_view, Position> cases[] = {
      {"enter", {13, 0x1C, false}},
      // The keypad's Enter keeps the separator's virtual key that the name has always sent.
      {"numpadenter", {108, 0x1C, true}},
      {"↑", {38, 0x48, true}},
      {"↓", {40, 0x50, true}},
      {"←", {37, 0x4B, true}},
      {"→", {39, 0x4D, true}},
      {"insert", {45, 0x52, true}},
      {"delete", {46, 0x53, true}},
      {"home", {36, 0x47, true}},
      {"end", {35, 0x4F, true}},
      {"pageup", {33, 0x49, true}},
      {"pagedown", {34, 0x51, true}},
      {"ctrl down", {17, 0x1D, false}},
      {"lctrl down", {17, 0x1D, false}},
      {"rctrl down", {17, 0x1D, true}},
      {"alt down", {18, 0x38, false}},
      {"lalt down", {18, 0x38, false}},
      {"ralt down", {18, 0x38, true}},
      {"lshift down", {16, 0x2A, false}},
      {"rshift down", {16, 0x36, false}},
      {"numpad0", {96, 0x52, false}},
      {"numpad1", {97, 0x4F, false}},
      {"numpad2", {98, 0x50, false}},
      {"numpad3", {99, 0x51, false}},
      {"numpad4", {100, 0x4B, false}},
      {"numpad5", {101, 0x4C, false}},
      {"numpad6", {102, 0x4D, false}},
      {"numpad7", {103, 0x47, false}},
      {"numpad8", {104, 0x48, false}},
      {"numpad9", {105, 0x49, false}},
      {"/", {111, 0x35, true}},
      {"*", {106, 0x37, false}},
      {"-", {109, 0x4A, false}},
      {"+", {107, 0x4E, false}},
      {".", {110, 0x53, false}},
      {"numlock", {144, 0x45, true}},
      {"pause", {19, 0x45, false}},
      {"printscreen", {44, 0x37, true}},
      {"win", {91, 0x5B, true}},
      {"rwin", {92, 0x5C, true}},
      {"application", {93, 0x5D, true}},
      {"esc", {27, 0x01, false}},
      {"a", {'A', 0x1E, false}},
      {"5", {'5', 0x06, false}},
  };
  for (const auto& [line, position] : cases) {
    desktop_.sent.clear();
    keys_.PlayKeyLine(line);
    // A modifier's "down" line sends one record; the other names here send a press and a release
    // at the same position.
    const bool modifier = line.ends_with(" down");
    EXPECT_EQ(Positions(desktop_), std::vector<Position>(modifier ? 1 : 2, position)) << line;
    // Lets go of the modifier a case has pressed, so that the next case starts with nothing held.
    input_.ReleaseHeldInput();
  }
}

TEST_F(KeyCommandsTest, AModifierIsLetGoByTheKeyThatHoldsIt) {
  constexpr Position kLeftCtrl{17, 0x1D, false};
  constexpr Position kRightCtrl{17, 0x1D, true};
  constexpr Position kLeftShift{16, 0x2A, false};
  constexpr Position kRightShift{16, 0x36, false};
  constexpr Position kA{'A', 0x1E, false};
  struct Case {
    std::vector<std::string_view> lines;  // "KEY A" types a capital
    std::vector<Position> sent;           // the release of what is held at the end included
  };
  // Which side an "up" line releases depends on what is held. With one Ctrl down, either name lets
  // go of that one: "rctrl down", "ctrl up" sends the right key twice. With both down, the name
  // decides, and with none down the named side is sent all the same.
  const Case cases[] = {
      {{"rctrl down", "rctrl up"}, {kRightCtrl, kRightCtrl}},
      {{"rctrl down", "ctrl up"}, {kRightCtrl, kRightCtrl}},
      {{"ctrl down", "rctrl up"}, {kLeftCtrl, kLeftCtrl}},
      {{"lctrl down", "rctrl down", "ctrl up", "rctrl up"}, {kLeftCtrl, kRightCtrl, kLeftCtrl, kRightCtrl}},
      {{"rctrl up"}, {kRightCtrl}},
      {{"ctrl up"}, {kLeftCtrl}},
      {{"lctrl down", "rctrl down"}, {kLeftCtrl, kRightCtrl, kLeftCtrl, kRightCtrl}},
      // The KEY command's own Shift is let go where it pressed it; the right Shift stays held until the end.
      {{"rshift down", "KEY A"}, {kRightShift, kLeftShift, kA, kA, kLeftShift, kRightShift}},
  };
  for (const Case& c : cases) {
    desktop_.sent.clear();
    for (const std::string_view line : c.lines) {
      // "KEY " is a marker of this table: its four characters are cut off and the rest is typed as
      // text, while other lines are key names.
      if (line.starts_with("KEY ")) {
        keys_.TypeText(line.substr(4));
      } else {
        keys_.PlayKeyLine(line);
      }
    }
    // Sends the releases that complete the expected lists. With both Ctrl keys still down, the
    // left is let go before the right.
    input_.ReleaseHeldInput();
    EXPECT_EQ(Positions(desktop_), c.sent) << ::testing::PrintToString(c.lines);
  }
}

TEST_F(KeyCommandsTest, PrintScreenPressesSnapshotAndWaits100Milliseconds) {
  // Time is read from the fake's clock, so the difference of 100 is exact and does not hang on the
  // speed of the machine.
  const std::uint32_t before = desktop_.NowMilliseconds();
  keys_.PlayKeyLine("printscreen");
  EXPECT_EQ(KeyEvents(desktop_), Press(44));
  EXPECT_EQ(desktop_.NowMilliseconds() - before, 100u);
  EXPECT_GE(desktop_.pumpCount, 100) << "the wait keeps the window responsive";
}

TEST_F(KeyCommandsTest, ShiftHeldOverLinesTypesCapitals) {
  keys_.PlayKeyLine("shift down");
  keys_.PlayKeyLine("a");
  keys_.PlayKeyLine("shift up");
  keys_.PlayKeyLine("a");
  // The same line "a" gives a capital and then a small letter, because the Shift of the first line
  // stays down until "shift up".
  EXPECT_EQ(desktop_.TypedText(), U"Aa");
  EXPECT_FALSE(desktop_.keyDown[vk::kShift]);
}

TEST_F(KeyCommandsTest, AKeyWithoutALayoutKeyLeavesShiftAsItWas) {
  keys_.PlayKeyLine("shift down");
  keys_.PlayKeyLine("あ");
  EXPECT_TRUE(desktop_.keyDown[vk::kShift]);
  // The one record is the Shift press itself; the line without a key added neither a press nor a
  // release.
  EXPECT_EQ(desktop_.sent.size(), 1u);
}

TEST_F(KeyCommandsTest, FailingNamesSendNothing) {
  // The start of the name promises a numbered key but no number follows. That is an error and not
  // a fall back to the first letter, and it is raised before a record goes out.
  EXPECT_THROW(keys_.PlayKeyLine("fx"), ScriptError);
  EXPECT_THROW(keys_.PlayKeyLine("numpadx"), ScriptError);
  EXPECT_TRUE(desktop_.sent.empty());
}

TEST_F(KeyCommandsTest, EveryTableCharacterOfTheKeyCommand) {
  // '.', '*', '+', '-' and '/' go out as keypad keys, 106 to 111, so '*' and '+' need no Shift
  // here. For letters the case decides: 'a' is a plain press of A, and 'A' the same key inside
  // Shift.
  const std::pair<char32_t, std::vector<Event>> cases[] = {
      {U'↑', Press(38)},       {U'→', Press(39)},       {U'↓', Press(40)},       {U'←', Press(37)},
      {U'.', Press(110)},      {U'*', Press(106)},      {U'+', Press(107)},      {U'-', Press(109)},
      {U'/', Press(111)},      {U':', Press(186)},      {U';', Press(187)},      {U',', Press(188)},
      {U'@', Press(192)},      {U'[', Press(219)},      {U'\\', Press(220)},     {U']', Press(221)},
      {U'^', Press(222)},      {U'＼', Press(226)},     {U'=', ShiftPress(189)}, {U'?', ShiftPress(191)},
      {U'_', ShiftPress(226)}, {U'!', ShiftPress(49)},  {U'"', ShiftPress(50)},  {U'#', ShiftPress(51)},
      {U'$', ShiftPress(52)},  {U'%', ShiftPress(53)},  {U'&', ShiftPress(54)},  {U'\'', ShiftPress(55)},
      {U'(', ShiftPress(56)},  {U')', ShiftPress(57)},  {U'<', ShiftPress(188)}, {U'>', ShiftPress(190)},
      {U'`', ShiftPress(192)}, {U'|', ShiftPress(220)}, {U'{', ShiftPress(219)}, {U'}', ShiftPress(221)},
      {U'~', ShiftPress(222)}, {U'a', Press('A')},      {U'A', ShiftPress('A')}, {U'7', Press('7')},
      {U' ', Press(32)},
  };
  for (const auto& [ch, expected] : cases) {
    desktop_.sent.clear();
    keys_.TypeCharacter(ch);
    EXPECT_EQ(KeyEvents(desktop_), expected) << static_cast<std::uint32_t>(ch);
  }
}

TEST_F(KeyCommandsTest, TypedTextArrivesAsWritten) {
  // Checked against the fake's own JIS layout, so the command's table and the layout must agree.
  const std::u32string text = U"Hello, World! 1+1=2 a_b|c~d{e}f`g<h>i?j\"k'l(m)n#$%&:;@[]^\\/*-.";
  keys_.TypeText(EncodeUtf8(text));
  // Reads the records back through the layout, so a wrong key, a missing Shift or a Shift left
  // down too long would change the text.
  EXPECT_EQ(desktop_.TypedText(), text);
  EXPECT_FALSE(desktop_.keyDown[vk::kShift]);
}

TEST_F(KeyCommandsTest, EachCharacterIsItsOwnBatchInOrder) {
  keys_.TypeText("Ab!");
  std::vector<Event> expected = ShiftPress('A');
  for (const auto& list : {Press('B'), ShiftPress('1')})
    expected.insert(expected.end(), list.begin(), list.end());
  EXPECT_EQ(KeyEvents(desktop_), expected);
  // The sizes count presses and releases: 'A' takes 4 with its Shift, 'b' takes 2, and '!' takes
  // 4. Shift is let go inside each batch and not carried over to the next character.
  EXPECT_EQ(desktop_.batches, (std::vector<std::uint32_t>{4, 2, 4}));
}

// The layout of the window in the foreground decides; these tests put one on a thread of its own.
class KeyCommandsOnLayoutTest : public KeyCommandsTest {
 protected:
  // The number has no meaning of its own; it ties the window added in TypeInto to its entry in
  // threadLayouts.
  static constexpr std::uint32_t kTargetThread = 7;

  void TypeInto(KeyboardLayout layout, std::string_view text) {
    // Layout and window must be in place before TypeText, which looks up the foreground window's
    // thread. Each call replaces the layout of the same thread, so a test can go through several
    // layouts with one fixture.
    desktop_.threadLayouts[kTargetThread] = layout;
    desktop_.windows.foreground = desktop_.windows.Add({.className = "Edit", .thread = kTargetThread});
    desktop_.sent.clear();
    keys_.TypeText(text);
  }
};

TEST_F(KeyCommandsOnLayoutTest, EachCharacterGoesAsTheKeysOfTheTargetsLayoutOrAsItself) {
  using testing::kGermanLayout;
  using testing::kJapaneseUsKeyboardLayout;
  using testing::kJisLayout;
  using testing::kUsLayout;
  struct Case {
    KeyboardLayout layout;
    std::string_view ch;
    std::vector<Event> sent;
  };
  // One character can take a different way on each layout: "@" is key 192 alone on JIS, Shift with
  // 2 on US, and Ctrl and Alt with Q on German. "é" has no key on these three and goes as its
  // UTF-16 unit.
  const Case cases[] = {
      // JIS: the command's own table, and the rest as itself.
      {kJisLayout, "@", Press(192)},
      {kJisLayout, ":", Press(186)},
      {kJisLayout, "=", ShiftPress(189)},
      {kJisLayout, "+", Press(107)},
      {kJisLayout, "a", Press('A')},
      {kJisLayout, "A", ShiftPress('A')},
      {kJisLayout, "↑", Press(38)},
      {kJisLayout, "あ", Unicode(u"あ")},
      {kJisLayout, "日", Unicode(u"日")},
      {kJisLayout, "é", Unicode(u"é")},
      {kJisLayout, "😀", Unicode(u"\xD83D\xDE00")},
      // Upper case, but the layout has no key for its lower case.
      {kJisLayout, "Ａ", Unicode(u"Ａ")},
      {kJisLayout, "É", Unicode(u"É")},
      // US: the layout's own keys, Shift where it needs it.
      {kUsLayout, "@", ShiftPress('2')},
      {kUsLayout, "#", ShiftPress('3')},
      {kUsLayout, "(", ShiftPress('9')},
      {kUsLayout, ")", ShiftPress('0')},
      {kUsLayout, "1", Press('1')},
      {kUsLayout, "+", ShiftPress(0xBB)},
      {kUsLayout, "=", Press(0xBB)},
      {kUsLayout, ":", ShiftPress(0xBA)},
      {kUsLayout, "'", Press(0xDE)},
      {kUsLayout, "\"", ShiftPress(0xDE)},
      {kUsLayout, "^", ShiftPress('6')},
      {kUsLayout, "*", ShiftPress('8')},
      {kUsLayout, ".", Press(0xBE)},
      {kUsLayout, "-", Press(0xBD)},
      {kUsLayout, "a", Press('A')},
      {kUsLayout, "Z", ShiftPress('Z')},
      {kUsLayout, " ", Press(32)},
      {kUsLayout, "↓", Press(40)},
      {kUsLayout, "é", Unicode(u"é")},
      {kUsLayout, "ü", Unicode(u"ü")},
      {kUsLayout, "日", Unicode(u"日")},
      {kUsLayout, "カ", Unicode(u"カ")},
      {kUsLayout, "＼", Unicode(u"＼")},
      {kUsLayout, "😀", Unicode(u"\xD83D\xDE00")},
      // A Japanese system with a US keyboard types as the US layout does.
      {kJapaneseUsKeyboardLayout, "@", ShiftPress('2')},
      {kJapaneseUsKeyboardLayout, ":", ShiftPress(0xBA)},
      // German: AltGr is Ctrl with Alt; a dead key would wait for the next key, so its character goes as
      // itself.
      {kGermanLayout, "@", AltGrPress('Q')},
      {kGermanLayout, "{", AltGrPress('7')},
      {kGermanLayout, "€", AltGrPress('E')},
      {kGermanLayout, "/", ShiftPress('7')},
      {kGermanLayout, "z", Press('Z')},
      {kGermanLayout, "ü", Press(0xBA)},
      {kGermanLayout, "Ü", ShiftPress(0xBA)},
      {kGermanLayout, "ß", Press(0xDB)},
      {kGermanLayout, "°", ShiftPress(0xDC)},
      {kGermanLayout, "^", Unicode(u"^")},
      {kGermanLayout, "`", Unicode(u"`")},
      {kGermanLayout, "é", Unicode(u"é")},
  };
  for (const Case& c : cases) {
    TypeInto(c.layout, c.ch);
    EXPECT_EQ(KeyEvents(desktop_), c.sent) << c.ch << " on layout " << std::hex << c.layout.handle;
    // TypeInto clears the records but not the batch sizes, so the last entry is the one that
    // belongs to this character: 2 for a plain key, 4 with Shift or for a surrogate pair, 6 with
    // AltGr.
    EXPECT_EQ(desktop_.batches.back(), c.sent.size()) << c.ch << ": one batch";
  }
}

TEST_F(KeyCommandsOnLayoutTest, TextArrivesAsWrittenOnEveryLayout) {
  // Mixes characters that have keys with ones that go as themselves, so the switch between the two
  // ways within one text is covered as well.
  const std::u32string mixed = U"abc日本語def é ü 😀 Zoë!";
  const std::pair<KeyboardLayout, std::u32string> cases[] = {
      {testing::kUsLayout, U"symbols: @#(1+2)=3: ~`[]{}\\|;'\",.<>/?_-*&^%$!"},
      {testing::kUsLayout, mixed},
      {testing::kGermanLayout, U"symbols: @#(1+2)=3: ~`[]{}\\|;'\",.<>/?_-*&^%$! äöüß ÄÖÜ € ° ´"},
      {testing::kGermanLayout, mixed},
      {testing::kJisLayout, mixed},
  };
  for (const auto& [layout, text] : cases) {
    TypeInto(layout, EncodeUtf8(text));
    // The records are read back through the layout they were typed for; through another one the
    // same keys would give other characters.
    EXPECT_EQ(desktop_.TypedText(layout), text) << std::hex << layout.handle;
    // Shift, Ctrl and Alt, as AltGr characters press the last two. One left down would turn the
    // characters after it into something else.
    for (const std::uint16_t modifier : {16, 17, 18}) EXPECT_FALSE(desktop_.keyDown[modifier]) << modifier;
    input_.ReleaseHeldInput();
    EXPECT_EQ(desktop_.TypedText(layout), text) << "nothing was left held";
  }
}

TEST_F(KeyCommandsOnLayoutTest, TheLayoutIsTheForegroundWindowsThreadsOrElseTheProgramsOwn) {
  // Another program's window on the US layout.
  TypeInto(testing::kUsLayout, "@");
  EXPECT_EQ(KeyEvents(desktop_), ShiftPress('2'));

  // A thread without a layout of its own has the program's.
  desktop_.windows.foreground = desktop_.windows.Add({.className = "Edit", .thread = kTargetThread + 1});
  // Thread 8 has no entry in threadLayouts, so the program's layout applies: "@" is key 192
  // without Shift, as on JIS.
  desktop_.sent.clear();
  keys_.TypeText("@");
  EXPECT_EQ(KeyEvents(desktop_), Press(192));

  // No window in the foreground: the program's own layout.
  desktop_.windows.foreground = 0;
  // Changed for this last step so that the result can be told from the one before: "@" is now
  // Shift with 2, though no window is there to supply a layout.
  desktop_.programLayout = testing::kUsLayout;
  desktop_.sent.clear();
  keys_.TypeText("@");
  EXPECT_EQ(KeyEvents(desktop_), ShiftPress('2'));
}

TEST_F(KeyCommandsOnLayoutTest, KeyNameLinesAskTheProgramsOwnLayoutAsBefore) {
  // "'" needs Shift on the program's JIS layout, so its line presses nothing; KEY types it with the key the
  // target's US layout has for it.
  TypeInto(testing::kUsLayout, "'");
  EXPECT_EQ(KeyEvents(desktop_), Press(0xDE));
  // The window stays in the foreground for the key line, so the empty result below comes from
  // asking the program's layout and not the target's.
  desktop_.sent.clear();
  keys_.PlayKeyLine("'");
  EXPECT_TRUE(desktop_.sent.empty());
}

TEST(KeyCommandsInAScript, TextWithoutKeysLeavesTheClipboardAlone) {
  testing::ScriptHarness h;
  // Stands for what a user had copied before the script ran.
  h.desktop.clipboard.text = "the user's own";
  h.desktop.threadLayouts[7] = testing::kUsLayout;
  h.windows.foreground = h.windows.Add({.className = "Edit", .thread = 7});
  h.Play("KEY 日本語のテキスト、émoji 😀");
  EXPECT_EQ(h.desktop.TypedText(testing::kUsLayout), U"日本語のテキスト、émoji 😀");
  EXPECT_EQ(h.desktop.clipboard.text, "the user's own");
  // The text alone could not show a clipboard that was overwritten and then restored, so the
  // number of writes is checked too.
  EXPECT_EQ(h.desktop.clipboard.writes, 0);
}

}  // namespace
}  // namespace tapwright
