// What the recorder writes, read back by the player: every key line it can write names the same key, and
// every button line reaches the button command it was written for.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "player/block_state.h"
#include "player/script_line.h"
#include "script/key_line_text.h"
#include "script/key_names.h"
#include "support/fake_desktop.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

using enum LineCommand;

// The line as the player reads it; the fake file system holds no path a line could name.
ScriptLine ReadBack(const std::string& line, testing::FakeDesktop& desktop, std::string& lower) {
  const std::string_view o = TrimSpaces(line);
  lower = ToLowerText(o);
  return ClassifyLine(o, lower, 0, BlockState(), desktop);
}

// The sided modifiers give Down and Up lines the player reads as the side-neutral key, told apart by its
// side.
struct ModifierCodes {
  std::int16_t down;
  std::int16_t up;
  bool rightHand;
};
const std::map<HeldKey, ModifierCodes> kModifierCodes = {
    {HeldKey::kLeftShift, {kShiftDownCode, kShiftUpCode, false}},
    {HeldKey::kRightShift, {kShiftDownCode, kShiftUpCode, true}},
    {HeldKey::kLeftCtrl, {kCtrlDownCode, kCtrlUpCode, false}},
    {HeldKey::kRightCtrl, {kCtrlDownCode, kCtrlUpCode, true}},
    {HeldKey::kLeftAlt, {kAltDownCode, kAltUpCode, false}},
    {HeldKey::kRightAlt, {kAltDownCode, kAltUpCode, true}},
};

// Keys whose line the player reads as another code, on purpose: the Caps Lock line presses the Japanese
// keyboard's Caps Lock key (the recorder sees it as 20 only with Shift held, which it records too), and both
// print-screen keys come back as the print-screen code, which the player sends as the snapshot key.
const std::map<std::uint16_t, std::int16_t> kReadAsAnotherCode = {
    {20, 240},
    {44, kPrintScreenCode},
};

TEST(KeyLineRoundTripTest, EveryKeyLineTheRecorderWritesIsReadBackAsTheSameKey) {
  testing::FakeDesktop desktop;
  int keyLines = 0;
  for (std::uint16_t vk = 0; vk < 256; ++vk) {
    const std::optional<HeldKey> held = HeldKeyOf(vk);
    if (held && IsMouseButton(*held)) continue;
    const std::string line = KeyLineText(vk);
    if (line.empty()) continue;
    ++keyLines;
    std::string lower;
    const ScriptLine read = ReadBack(line, desktop, lower);
    ASSERT_EQ(read.command, kKeyName) << line;
    if (held) {
      const ModifierCodes& codes = kModifierCodes.at(*held);
      EXPECT_EQ(KeyNameToCode(read.argument, desktop), codes.down) << line;
      EXPECT_EQ(NamesRightHandModifier(read.argument), codes.rightHand) << line;
      const std::string upLine = HeldKeyLine(*held, false);
      const ScriptLine up = ReadBack(upLine, desktop, lower);
      ASSERT_EQ(up.command, kKeyName) << upLine;
      EXPECT_EQ(KeyNameToCode(up.argument, desktop), codes.up) << upLine;
      EXPECT_EQ(NamesRightHandModifier(up.argument), codes.rightHand) << upLine;
      continue;
    }
    EXPECT_FALSE(NamesRightHandModifier(read.argument)) << line;
    const auto other = kReadAsAnotherCode.find(vk);
    const std::int16_t expected =
        other == kReadAsAnotherCode.end() ? static_cast<std::int16_t>(vk) : other->second;
    EXPECT_EQ(KeyNameToCode(read.argument, desktop), expected) << line << " (vk " << vk << ")";
  }
  // The walk reached the recorder's whole table: digits, letters, the numpad, F1 to F16 and the named keys.
  EXPECT_GE(keyLines, 100);
  for (const auto& [vk, code] : kReadAsAnotherCode) EXPECT_NE(KeyLineText(vk), "") << "vk " << vk;
}

TEST(KeyLineRoundTripTest, EveryButtonLineReachesItsButtonCommand) {
  struct Case {
    HeldKey button;
    bool down;
    bool client;
    LineCommand command;
  };
  const Case cases[] = {
      {HeldKey::kLeftButton, true, false, kLMouseDown},   {HeldKey::kLeftButton, false, false, kLMouseUp},
      {HeldKey::kRightButton, true, false, kRMouseDown},  {HeldKey::kRightButton, false, false, kRMouseUp},
      {HeldKey::kMiddleButton, true, false, kMMouseDown}, {HeldKey::kMiddleButton, false, false, kMMouseUp},
      {HeldKey::kLeftButton, true, true, kLMouClDown},    {HeldKey::kLeftButton, false, true, kLMouClUp},
      {HeldKey::kRightButton, true, true, kRMouClDown},   {HeldKey::kRightButton, false, true, kRMouClUp},
      {HeldKey::kMiddleButton, true, true, kMMouClDown},  {HeldKey::kMiddleButton, false, true, kMMouClUp},
  };
  testing::FakeDesktop desktop;
  for (const Case& c : cases) {
    const LinePoint at{{-12, 1080}, c.client};
    const std::string line = HeldKeyLine(c.button, c.down, at);
    std::string lower;
    const ScriptLine read = ReadBack(line, desktop, lower);
    EXPECT_EQ(read.command, c.command) << line;
    // The point goes to the command as written.
    EXPECT_NE(read.argument.find("(-12,1080)"), std::string_view::npos) << line << ": " << read.argument;
    // The poll's line for a button found down is its Down line.
    if (c.down) {
      EXPECT_EQ(KeyLineText(VirtualKeyOf(c.button), at), line);
    }
  }
}

}  // namespace
}  // namespace tapwright
