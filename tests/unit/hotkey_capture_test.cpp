/*
 * Checks how a HotkeyEntry turns key presses and property writes into three values that belong
 * together: the shown text, the modifier mask and the key code. Each entry is built over a
 * HeldKeyboard, whose set of held codes plays the live key state, and is read back as one Capture.
 * Presses go through CaptureKey with a shift state, stored pairs through SetKeyCode and
 * SetModifiers, and both are held against literal expectations. The name tests walk whole ranges
 * of codes against one expected table.
 */
#include "options/hotkey_capture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tapwright {
namespace {

// A hotkey entry over a key state the test holds keys down in.
class HeldKeyboard {
 public:
  // The entry keeps a callback into this object and sees the set as it stands when it asks, so a
  // test may change the held keys after making the entry. The keyboard must outlive the entry and
  // stay where it is.
  HotkeyEntry MakeEntry() {
    return HotkeyEntry([this](std::int32_t vk) { return held.contains(vk); });
  }
  // Generic and side-specific codes are separate members: holding 160 (left Shift) does not put 16
  // (Shift) in the set. A set also carries no order of pressing.
  std::set<std::int32_t> held;
};

// Comparing all three values at once catches a right text over a wrong pair. An empty text, for
// example, can stand over key 0 or over the unnamed key 128.
struct Capture {
  std::string text;
  // Alt is 1, Ctrl 2, Shift 4 and Win 8, so Win + Shift is 12.
  std::int32_t modifiers;
  // 0 when no key is kept, as after Ctrl alone.
  std::int32_t keyCode;
  friend bool operator==(const Capture&, const Capture&) = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Capture. Without it a failed comparison would print the bytes of the struct.
void PrintTo(const Capture& c, std::ostream* out) {
  *out << "{\"" << c.text << "\", modifiers " << c.modifiers << ", key " << c.keyCode << "}";
}

Capture CaptureOf(const HotkeyEntry& entry) { return {entry.Text(), entry.Modifiers(), entry.KeyCode()}; }

// One key press: keyCode goes down with the given shift state while the keys in held are down.
struct CaptureCase {
  const char* what;
  HotkeyEntryMode mode;
  std::set<std::int32_t> held;
  std::int32_t keyCode;
  // Numbered differently from the mask: Shift is 1, Ctrl 2, Alt 4 and Win 8. Ctrl with Alt is 6
  // here and comes out as mask 3.
  std::int32_t shift;
  Capture expected;
};

constexpr auto kHotkey = HotkeyEntryMode::kHotkey;
constexpr auto kSingle = HotkeyEntryMode::kSingleKey;

// Hotkey mode joins the modifiers to the key, and the text lists them as Win, Alt, Shift, Ctrl
// whatever the bit order. Shift state 9 with A is Win 8 plus Shift 1, which gives mask 8 + 4 = 12.
// Single-key mode keeps one key and leaves the mask at 0.
TEST(HotkeyEntryCapture, AKeyDownShowsTheCombinationAndKeepsItsPair) {
  // In the single-key rows a held side key takes the place of the pressed key, and the lowest code
  // wins: 162 and 163 held with A give LCtrl. Delete is decided before that, so it clears the
  // entry even with 160 held. In the last shift state row, 12 loses its Win bit and becomes 4,
  // which is Alt, so the mask is 8 + 1 = 9.
  const CaptureCase cases[] = {
      {"F5 with Ctrl and Alt", kHotkey, {}, 116, 6, {"Alt + Ctrl + F5", 3, 116}},
      {"A alone", kHotkey, {}, 65, 0, {"A", 0, 65}},
      {"Ctrl alone", kHotkey, {}, 17, 2, {"Ctrl", 2, 0}},
      {"Shift alone", kHotkey, {}, 16, 1, {"Shift", 4, 0}},
      {"Alt alone", kHotkey, {}, 18, 4, {"Alt", 1, 0}},
      {"left Win alone", kHotkey, {91}, 91, 0, {"Win", 8, 0}},
      {"right Win alone", kHotkey, {92}, 92, 0, {"Win", 8, 0}},
      // Only the key state or the shift bit makes a Win modifier, never the key code.
      {"Win code without the key held", kHotkey, {}, 91, 0, {"", 0, 0}},
      {"Win held, Shift+A", kHotkey, {91}, 65, 1, {"Win + Shift + A", 12, 65}},
      {"Win by shift bit, Shift+A", kHotkey, {}, 65, 9, {"Win + Shift + A", 12, 65}},
      {"Win held and shift bit, Shift+A", kHotkey, {92}, 65, 9, {"Win + Shift + A", 12, 65}},
      {"every modifier", kHotkey, {}, 65, 15, {"Win + Alt + Shift + Ctrl + A", 15, 65}},
      {"Shift and Ctrl", kHotkey, {}, 101, 3, {"Shift + Ctrl + Numpad5", 6, 101}},
      {"Alt and Shift", kHotkey, {}, 127, 5, {"Alt + Shift + F16", 5, 127}},
      {"Alt, Shift and Ctrl", kHotkey, {}, 28, 7, {"Alt + Shift + Ctrl + 変換", 7, 28}},
      {"Delete alone", kHotkey, {}, 46, 0, {"", 0, 0}},
      {"BackSpace alone", kHotkey, {}, 8, 0, {"", 0, 0}},
      {"Ctrl+Delete", kHotkey, {}, 46, 2, {"Ctrl + Delete", 2, 46}},
      {"Ctrl+BackSpace", kHotkey, {}, 8, 2, {"Ctrl + BackSpace", 2, 8}},
      {"Win+Delete", kHotkey, {}, 46, 8, {"Win + Delete", 8, 46}},
      {"unnamed code with Alt", kHotkey, {}, 128, 4, {"Alt", 1, 128}},
      {"unnamed code alone", kHotkey, {}, 128, 0, {"", 0, 128}},
      {"Ctrl with Shift held down as a modifier key", kHotkey, {}, 16, 3, {"Shift + Ctrl", 6, 0}},
      // Side-specific keys held do not matter in hotkey mode.
      {"A with left Shift held", kHotkey, {160}, 65, 0, {"A", 0, 65}},
      // Outside 1 to 7 a shift state adds nothing; with a Win key held its Win bit is taken off first.
      {"shift state 16", kHotkey, {}, 65, 16, {"A", 0, 65}},
      {"shift state 16 with Win held", kHotkey, {91}, 65, 16, {"Win + A", 8, 65}},
      {"shift state 12 with Win held", kHotkey, {91}, 65, 12, {"Win + Alt + A", 9, 65}},

      {"A with left Shift held", kSingle, {160}, 65, 1, {"LShift", 0, 160}},
      {"A with Shift but no side key held", kSingle, {}, 65, 1, {"A", 0, 65}},
      {"right Ctrl", kSingle, {}, 163, 2, {"RCtrl", 0, 163}},
      {"Ctrl with the right Ctrl held", kSingle, {163}, 17, 2, {"RCtrl", 0, 163}},
      {"Ctrl with no side key held", kSingle, {}, 17, 2, {"", 0, 0}},
      {"left Win before right Win", kSingle, {92, 91}, 65, 0, {"LWin", 0, 91}},
      {"right Win before left Shift", kSingle, {160, 92}, 65, 0, {"RWin", 0, 92}},
      {"left Shift before right Shift", kSingle, {161, 160}, 65, 0, {"LShift", 0, 160}},
      {"right Shift before left Ctrl", kSingle, {162, 161}, 65, 0, {"RShift", 0, 161}},
      {"left Ctrl before right Ctrl", kSingle, {163, 162}, 65, 0, {"LCtrl", 0, 162}},
      {"right Ctrl before left Alt", kSingle, {164, 163}, 65, 0, {"RCtrl", 0, 163}},
      {"left Alt before right Alt", kSingle, {165, 164}, 65, 0, {"LAlt", 0, 164}},
      {"right Alt held", kSingle, {165}, 65, 0, {"RAlt", 0, 165}},
      {"left Win code", kSingle, {}, 91, 8, {"LWin", 0, 91}},
      {"right Win code", kSingle, {}, 92, 0, {"RWin", 0, 92}},
      {"left Alt code", kSingle, {}, 164, 4, {"LAlt", 0, 164}},
      {"BackSpace", kSingle, {}, 8, 0, {"", 0, 0}},
      {"Delete, even with a side key held", kSingle, {160}, 46, 1, {"", 0, 0}},
      {"F5 with every shift bit", kSingle, {}, 116, 15, {"F5", 0, 116}},
      {"unnamed code", kSingle, {}, 128, 0, {"", 0, 128}},
  };
  for (const CaptureCase& c : cases) {
    // The mode is part of the trace because a description can occur under both modes, as "A with
    // left Shift held" does.
    SCOPED_TRACE(std::string(c.mode == kSingle ? "single-key: " : "hotkey: ") + c.what);
    HeldKeyboard keyboard;
    HotkeyEntry entry = keyboard.MakeEntry();
    // Nothing of an earlier capture may remain.
    entry.CaptureKey(115, 7);
    // Switching the mode leaves the earlier capture in place, so the single-key rows too start
    // with modifiers and a key that the next capture has to replace.
    entry.SetMode(static_cast<std::int32_t>(c.mode));
    // Set only after the leftover capture, so that one is the same for every row.
    keyboard.held = c.held;
    entry.CaptureKey(c.keyCode, c.shift);
    EXPECT_EQ(CaptureOf(entry), c.expected);
  }
}

// Alt and Shift trade places between the two numberings, while Ctrl and Win keep theirs: 3 (Alt +
// Ctrl) becomes 4 + 2 = 6. Bits above 15 are dropped and the low ones still count, so 17 gives 4.
// SetModifiers differs, as it turns a mask out of range into 0 as a whole.
TEST(HotkeyEntryCapture, ModifiersToShiftMapsEachMaskBitToItsShiftBit) {
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {0, 0}, {1, 4}, {2, 2}, {4, 1}, {8, 8}, {3, 6}, {5, 5}, {6, 3}, {12, 9}, {15, 15}, {16, 0}, {17, 4},
  };
  for (const auto& [modifiers, shift] : cases) {
    EXPECT_EQ(ModifiersToShift(modifiers), shift) << "modifiers " << modifiers;
  }
}

// Writes of a key code and a mask, as a host restores a stored pair.
struct PairCase {
  const char* what;
  std::set<std::int32_t> held;
  std::int32_t keyCode;
  std::int32_t modifiers;
  Capture expected;
};

// The entry shows its pair anew after each write, using the half already stored, so the second
// write completes the combination whichever half it brings. Delete appears only with mask 0,
// because with a modifier its result depends on the order, which the next test covers.
TEST(HotkeyEntryProperties, WritingThePairInEitherOrderShowsIt) {
  // A mask out of range is not cut down to its low bits: 20 is 16 + 4, yet no Shift appears. 255
  // and 15 are the upper ends of the two ranges and are kept, even though 255 has no name to show.
  const PairCase cases[] = {
      {"Alt+Ctrl+F5", {}, 116, 3, {"Alt + Ctrl + F5", 3, 116}},
      {"Win+Shift+A", {}, 65, 12, {"Win + Shift + A", 12, 65}},
      {"Delete without modifiers", {}, 46, 0, {"", 0, 0}},
      {"an unnamed key with Alt", {}, 128, 1, {"Alt", 1, 128}},
      {"modifiers only", {}, 0, 6, {"Shift + Ctrl", 6, 0}},
      // The live key state enters the result.
      {"A while a Win key is held", {92}, 65, 0, {"Win + A", 8, 65}},
      {"key code out of range", {}, 300, 2, {"Ctrl", 2, 0}},
      {"negative key code", {}, -1, 2, {"Ctrl", 2, 0}},
      {"mask out of range", {}, 116, 16, {"F5", 0, 116}},
      {"mask out of range with low bits", {}, 116, 20, {"F5", 0, 116}},
      {"negative mask", {}, 116, -4, {"F5", 0, 116}},
      {"highest values kept", {}, 255, 15, {"Win + Alt + Shift + Ctrl", 15, 255}},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeldKeyboard keyboard;
    keyboard.held = c.held;
    HotkeyEntry keyFirst = keyboard.MakeEntry();
    keyFirst.SetKeyCode(c.keyCode);
    keyFirst.SetModifiers(c.modifiers);
    EXPECT_EQ(CaptureOf(keyFirst), c.expected) << "key code first";
    // A second entry, so that nothing stored by the first order can help this one.
    HotkeyEntry modifiersFirst = keyboard.MakeEntry();
    modifiersFirst.SetModifiers(c.modifiers);
    modifiersFirst.SetKeyCode(c.keyCode);
    EXPECT_EQ(CaptureOf(modifiersFirst), c.expected) << "modifiers first";
  }
}

// Written alone, Delete and BackSpace are pressed alone and clear the key: their modifiers go first.
TEST(HotkeyEntryProperties, DeleteAndBackSpaceKeepTheirKeyOnlyAfterTheirModifiers) {
  for (const std::int32_t key : {46, 8}) {
    SCOPED_TRACE("key " + std::to_string(key));
    const std::string name = key == 46 ? "Delete" : "BackSpace";
    HeldKeyboard keyboard;
    HotkeyEntry modifiersFirst = keyboard.MakeEntry();
    // With Ctrl stored first, the key write counts as Ctrl with the key and is kept.
    modifiersFirst.SetModifiers(2);
    modifiersFirst.SetKeyCode(key);
    EXPECT_EQ(CaptureOf(modifiersFirst), (Capture{"Ctrl + " + name, 2, key}));
    HotkeyEntry keyFirst = keyboard.MakeEntry();
    // The mask is still 0 at this point, so the key is cleared at once. The modifier written next
    // finds no key and shows Ctrl alone.
    keyFirst.SetKeyCode(key);
    keyFirst.SetModifiers(2);
    EXPECT_EQ(CaptureOf(keyFirst), (Capture{"Ctrl", 2, 0}));
  }
}

// The half that was written badly becomes 0 and the other half stays: 300 leaves mask 3, and mask
// 16 leaves key 116. 256 is the first code past the range, and since the mask is 0 by then,
// nothing is left to show.
TEST(HotkeyEntryProperties, AWriteOutOfRangeStoresZeroAndShowsWhatRemains) {
  HeldKeyboard keyboard;
  HotkeyEntry entry = keyboard.MakeEntry();
  entry.SetKeyCode(116);
  entry.SetModifiers(3);
  entry.SetKeyCode(300);
  EXPECT_EQ(CaptureOf(entry), (Capture{"Alt + Ctrl", 3, 0}));
  // Puts a key back, so that the bad mask below has something to leave standing.
  entry.SetKeyCode(116);
  entry.SetModifiers(16);
  EXPECT_EQ(CaptureOf(entry), (Capture{"F5", 0, 116}));
  entry.SetKeyCode(256);
  EXPECT_EQ(CaptureOf(entry), (Capture{"", 0, 0}));
}

// The text can be set apart from the pair, so a caller must not work out the key from what is
// shown.
TEST(HotkeyEntryProperties, TextReplacesOnlyWhatIsShown) {
  HeldKeyboard keyboard;
  HotkeyEntry entry = keyboard.MakeEntry();
  entry.SetKeyCode(116);
  entry.SetModifiers(3);
  // Ends the test if the combination is not shown to begin with, since the checks below would then
  // say nothing about replacing it.
  ASSERT_EQ(entry.Text(), "Alt + Ctrl + F5");
  entry.SetText("");
  EXPECT_EQ(CaptureOf(entry), (Capture{"", 3, 116}));
  entry.SetText("任意の文字");
  EXPECT_EQ(CaptureOf(entry), (Capture{"任意の文字", 3, 116}));
  // The next write shows the pair again.
  entry.SetModifiers(2);
  EXPECT_EQ(CaptureOf(entry), (Capture{"Ctrl + F5", 2, 116}));
}

TEST(HotkeyEntryProperties, ModeIsOneForAnyNonZeroValueAndLeavesTheCaptureAlone) {
  HeldKeyboard keyboard;
  HotkeyEntry entry = keyboard.MakeEntry();
  EXPECT_EQ(entry.Mode(), HotkeyEntryMode::kHotkey);
  entry.SetKeyCode(116);
  entry.SetModifiers(3);
  // The mode arrives as a plain number, so values other than 0 and 1 have to be settled too.
  for (const std::int32_t mode : {1, 5, -1}) {
    entry.SetMode(mode);
    EXPECT_EQ(entry.Mode(), HotkeyEntryMode::kSingleKey) << mode;
    // Single-key mode would not produce a text with modifiers, so finding this one unchanged shows
    // that the switch does not capture the key again.
    EXPECT_EQ(CaptureOf(entry), (Capture{"Alt + Ctrl + F5", 3, 116})) << mode;
  }
  entry.SetMode(0);
  EXPECT_EQ(entry.Mode(), HotkeyEntryMode::kHotkey);
}

// Property writes follow the same rules as key presses in this mode: the mask stays 0, and a side
// code such as 163 gets its own name.
TEST(HotkeyEntryProperties, InSingleKeyModeWritesKeepNoModifiers) {
  HeldKeyboard keyboard;
  HotkeyEntry entry = keyboard.MakeEntry();
  entry.SetMode(1);
  entry.SetModifiers(3);
  EXPECT_EQ(CaptureOf(entry), (Capture{"", 0, 0}));
  entry.SetKeyCode(163);
  EXPECT_EQ(CaptureOf(entry), (Capture{"RCtrl", 0, 163}));
  entry.SetKeyCode(65);
  EXPECT_EQ(CaptureOf(entry), (Capture{"A", 0, 65}));
  keyboard.held = {160};
  // The code is the same as before, but left Shift is now down. The write asks the live key state
  // and keeps the held side key instead of A.
  entry.SetKeyCode(65);
  EXPECT_EQ(CaptureOf(entry), (Capture{"LShift", 0, 160}));
}

// The key-name table of a JIS keyboard, written out row by row.
const std::map<std::int32_t, std::string>& ExpectedKeyNames() {
  // Built on the first call and handed out by reference, so a find and an end from separate calls
  // belong to the same map; returning a copy would compare iterators of different containers.
  // Names are not unique (13 and 108 are both Enter), so a name does not lead back to one code. A
  // code absent here is expected to have an empty name.
  static const std::map<std::int32_t, std::string> names = {
      {8, "BackSpace"},   {9, "Tab"},          {12, "Clear"},
      {13, "Enter"},      {19, "Pause"},       {20, "CapsLock"},
      {27, "Esc"},        {28, "変換"},        {29, "無変換"},
      {32, "スペース"},   {33, "PageUp"},      {34, "PageDown"},
      {35, "End"},        {36, "Home"},        {37, "←"},
      {38, "↑"},          {39, "→"},           {40, "↓"},
      {41, "Select"},     {42, "PrintScreen"}, {43, "Execute"},
      {44, "Snapshot"},   {45, "Insert"},      {46, "Delete"},
      {47, "Help"},       {48, "0"},           {49, "1"},
      {50, "2"},          {51, "3"},           {52, "4"},
      {53, "5"},          {54, "6"},           {55, "7"},
      {56, "8"},          {57, "9"},           {65, "A"},
      {66, "B"},          {67, "C"},           {68, "D"},
      {69, "E"},          {70, "F"},           {71, "G"},
      {72, "H"},          {73, "I"},           {74, "J"},
      {75, "K"},          {76, "L"},           {77, "M"},
      {78, "N"},          {79, "O"},           {80, "P"},
      {81, "Q"},          {82, "R"},           {83, "S"},
      {84, "T"},          {85, "U"},           {86, "V"},
      {87, "W"},          {88, "X"},           {89, "Y"},
      {90, "Z"},          {93, "Application"}, {96, "Numpad0"},
      {97, "Numpad1"},    {98, "Numpad2"},     {99, "Numpad3"},
      {100, "Numpad4"},   {101, "Numpad5"},    {102, "Numpad6"},
      {103, "Numpad7"},   {104, "Numpad8"},    {105, "Numpad9"},
      {106, "*"},         {107, "+"},          {108, "Enter"},
      {109, "-"},         {110, "."},          {111, "/"},
      {112, "F1"},        {113, "F2"},         {114, "F3"},
      {115, "F4"},        {116, "F5"},         {117, "F6"},
      {118, "F7"},        {119, "F8"},         {120, "F9"},
      {121, "F10"},       {122, "F11"},        {123, "F12"},
      {124, "F13"},       {125, "F14"},        {126, "F15"},
      {127, "F16"},       {144, "NumLock"},    {145, "ScrollLock"},
      {186, ":"},         {187, ";"},          {188, ","},
      {189, "OEM(-)"},    {190, "OEM(.)"},     {191, "OEM(/)"},
      {192, "@"},         {219, "["},          {220, "\\"},
      {221, "]"},         {222, "^"},          {226, "BackSlash"},
      {229, "ひらがな"},  {240, "CapsLock"},   {242, "カタカナ/ひらがな"},
      {243, "半角/全角"}, {244, "半角/全角"},
  };
  return names;
}

// Shift, Ctrl, Alt and the Win keys alone keep no key code.
const std::set<std::int32_t> kClearedCodes = {16, 17, 18, 91, 92};

TEST(HotkeyEntryKeyNames, EveryCodeHasTheNameOfTheTable) {
  // Runs past both ends of 0 to 255 because the lookup sets no range of its own: -3 and 300 come
  // back unchanged with an empty name. Property writes are what turn such codes into 0.
  for (std::int32_t code = -3; code <= 300; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto named = ExpectedKeyNames().find(code);
    const std::string name = named != ExpectedKeyNames().end() ? named->second : "";
    // An empty name alone does not clear the code: 17 comes back as 0, but 128, just as nameless,
    // comes back as 128.
    const std::int32_t kept = kClearedCodes.contains(code) ? 0 : code;
    const HotkeyKeyName found = LookUpHotkeyKeyName(code);
    EXPECT_EQ(found.name, name);
    EXPECT_EQ(found.keyCode, kept);
  }
}

TEST(HotkeyEntryKeyNames, EveryKeyPressedWithCtrlOrAloneShowsItsName) {
  HeldKeyboard keyboard;
  // One entry serves all codes, so each capture also has to replace what the one before it left.
  HotkeyEntry entry = keyboard.MakeEntry();
  for (std::int32_t code = 0; code <= 255; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto named = ExpectedKeyNames().find(code);
    const std::string name = named != ExpectedKeyNames().end() ? named->second : "";
    const std::int32_t kept = kClearedCodes.contains(code) ? 0 : code;
    entry.CaptureKey(code, 2);
    // Without a name there is no trailing plus sign: code 65 shows "Ctrl + A", code 128 just
    // "Ctrl".
    EXPECT_EQ(CaptureOf(entry), (Capture{name.empty() ? "Ctrl" : "Ctrl + " + name, 2, kept}));
    entry.CaptureKey(code, 0);
    // Both were kept with Ctrl a moment ago; pressed without a modifier they empty the entry
    // instead.
    const bool clears = code == 8 || code == 46;
    EXPECT_EQ(CaptureOf(entry), (Capture{clears ? "" : name, 0, clears ? 0 : kept}));
  }
}

TEST(HotkeyEntryKeyNames, SingleKeyModeNamesKeysLikeHotkeyModeSaveTheSideKeys) {
  const std::map<std::int32_t, std::string> sideKeys = {
      {91, "LWin"},   {92, "RWin"},   {160, "LShift"}, {161, "RShift"},
      {162, "LCtrl"}, {163, "RCtrl"}, {164, "LAlt"},   {165, "RAlt"},
  };
  HeldKeyboard keyboard;
  HotkeyEntry entry = keyboard.MakeEntry();
  entry.SetMode(1);
  for (std::int32_t code = 0; code <= 255; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    entry.CaptureKey(code, 0);
    // Stays as it is for BackSpace and Delete, which clear the entry in this mode too.
    Capture expected{"", 0, 0};
    // The side keys have to be looked up first. 91 and 92 are also among the cleared codes, and
    // the other branch would expect 0 for them instead of LWin with 91 and RWin with 92.
    if (const auto side = sideKeys.find(code); side != sideKeys.end()) {
      expected = {side->second, 0, code};
    } else if (code != 8 && code != 46) {
      const auto named = ExpectedKeyNames().find(code);
      expected = {named != ExpectedKeyNames().end() ? named->second : "", 0,
                  kClearedCodes.contains(code) ? 0 : code};
    }
    EXPECT_EQ(CaptureOf(entry), expected);
  }
}

}  // namespace
}  // namespace tapwright
