#include "script/key_line_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

// The keys that give a line, written out: every other key gives none.
std::map<std::uint16_t, std::string> LinesOfKeys() {
  std::map<std::uint16_t, std::string> lines;
  const std::string_view digits = "0123456789";
  const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (std::size_t i = 0; i < digits.size(); ++i) lines[48 + i] = std::string(1, digits[i]);
  for (std::size_t i = 0; i < letters.size(); ++i) lines[65 + i] = std::string(1, letters[i]);
  const char* numpad[] = {"Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4",
                          "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9"};
  for (std::uint16_t i = 0; i < 10; ++i) lines[96 + i] = numpad[i];
  const char* functionKeys[] = {"F1", "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                                "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16"};
  for (std::uint16_t i = 0; i < 16; ++i) lines[112 + i] = functionKeys[i];
  const std::map<std::uint16_t, std::string> named = {
      {160, "LShift Down"},
      {161, "RShift Down"},
      {162, "LCtrl Down"},
      {163, "RCtrl Down"},
      {164, "LAlt Down"},
      {165, "RAlt Down"},
      {8, "BackSpace"},
      {9, "Tab"},
      {13, "Enter"},
      {19, "Pause"},
      {20, "CapsLock"},
      {27, "Esc"},
      {28, "変換"},
      {29, "無変換"},
      {32, "Space"},
      {33, "PageUp"},
      {34, "PageDown"},
      {35, "End"},
      {36, "Home"},
      {37, "←"},
      {38, "↑"},
      {39, "→"},
      {40, "↓"},
      {42, "PrintScreen"},
      {44, "PrintScreen"},
      {45, "Insert"},
      {46, "Delete"},
      {91, "LWin"},
      {92, "RWin"},
      {93, "Application"},
      {106, "*"},
      {107, "+"},
      {108, "NumpadEnter"},
      {109, "-"},
      {110, "."},
      {111, "/"},
      {144, "NumLock"},
      {145, "ScrollLock"},
      {186, ":"},
      {187, ";"},
      {188, ","},
      {189, "OEM(-)"},
      {190, "OEM(.)"},
      {191, "OEM(/)"},
      {192, "@"},
      {219, "["},
      {220, "\\"},
      {221, "]"},
      {222, "^"},
      {226, "BackSlash"},
  };
  lines.insert(named.begin(), named.end());
  return lines;
}

TEST(KeyLineTextTest, EveryKeyGivesTheLineOfItsRowAndOthersNone) {
  const std::map<std::uint16_t, std::string> lines = LinesOfKeys();
  for (std::uint16_t code = 0; code <= vk::kHighest; ++code) {
    if (code == vk::kLeftButton || code == vk::kRightButton || code == vk::kMiddleButton) continue;
    const auto row = lines.find(code);
    EXPECT_EQ(KeyLineText(code), row == lines.end() ? "" : row->second) << "vk " << code;
  }
}

TEST(KeyLineTextTest, ButtonsCarryTheirPointInScreenOrClientCoordinates) {
  struct Case {
    std::uint16_t vk;
    LinePoint at;
    const char* line;
  };
  const Case cases[] = {
      {1, {{320, -5}, false}, "LMouse Down (320,-5)"},   {2, {{0, 0}, false}, "RMouse Down (0,0)"},
      {4, {{-7, 1080}, false}, "MMouse Down (-7,1080)"}, {1, {{-12, 40}, true}, "LMouCl Down (-12,40)"},
      {2, {{3, 4}, true}, "RMouCl Down (3,4)"},          {4, {{0, -1}, true}, "MMouCl Down (0,-1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyLineText(c.vk, c.at), c.line) << c.line;
}

TEST(KeyLineTextTest, HeldKeysAreTheNineOfTheMarksWithTheirDownAndUpLines) {
  struct Case {
    std::uint16_t vk;
    HeldKey key;
    const char* down;
    const char* up;
  };
  const LinePoint at{{15, -2}, false};
  const LinePoint client{{-1, 9}, true};
  const Case cases[] = {
      {1, HeldKey::kLeftButton, "LMouse Down (15,-2)", "LMouse Up (15,-2)"},
      {2, HeldKey::kRightButton, "RMouse Down (15,-2)", "RMouse Up (15,-2)"},
      {4, HeldKey::kMiddleButton, "MMouse Down (15,-2)", "MMouse Up (15,-2)"},
      {162, HeldKey::kLeftCtrl, "LCtrl Down", "LCtrl Up"},
      {163, HeldKey::kRightCtrl, "RCtrl Down", "RCtrl Up"},
      {160, HeldKey::kLeftShift, "LShift Down", "LShift Up"},
      {161, HeldKey::kRightShift, "RShift Down", "RShift Up"},
      {164, HeldKey::kLeftAlt, "LAlt Down", "LAlt Up"},
      {165, HeldKey::kRightAlt, "RAlt Down", "RAlt Up"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeldKeyOf(c.vk), c.key) << c.down;
    EXPECT_EQ(static_cast<int>(c.key), &c - cases) << c.down;
    EXPECT_EQ(HeldKeyLine(c.key, true, at), c.down);
    EXPECT_EQ(HeldKeyLine(c.key, false, at), c.up);
    EXPECT_EQ(IsMouseButton(c.key), c.vk < 8) << c.down;
  }
  EXPECT_EQ(HeldKeyLine(HeldKey::kLeftButton, false, client), "LMouCl Up (-1,9)");
  EXPECT_EQ(HeldKeyLine(HeldKey::kRightButton, false, client), "RMouCl Up (-1,9)");
  EXPECT_EQ(HeldKeyLine(HeldKey::kMiddleButton, false, client), "MMouCl Up (-1,9)");
  // Keys other than the sided modifiers and the three buttons give one line for each tick they are down.
  for (std::uint16_t vk : {0, 3, 5, 16, 17, 18, 65, 91, 166}) EXPECT_EQ(HeldKeyOf(vk), std::nullopt) << vk;
}

}  // namespace
}  // namespace tapwright
