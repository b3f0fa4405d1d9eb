#include "script/key_line_text.h"

#include <array>
#include <string_view>

#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

struct HeldKeyText {
  std::uint16_t vk;
  // Buttons: the name before " Down (", in screen and in client coordinates. Keys: the name before " Down".
  std::string_view name;
  std::string_view clientName;
};

// In the order of HeldKey.
constexpr std::array<HeldKeyText, kHeldKeyCount> kHeldKeys = {{
    {vk::kLeftButton, "LMouse", "LMouCl"},
    {vk::kRightButton, "RMouse", "RMouCl"},
    {vk::kMiddleButton, "MMouse", "MMouCl"},
    {vk::kLeftControl, "LCtrl", ""},
    {vk::kRightControl, "RCtrl", ""},
    {vk::kLeftShift, "LShift", ""},
    {vk::kRightShift, "RShift", ""},
    {vk::kLeftAlt, "LAlt", ""},
    {vk::kRightAlt, "RAlt", ""},
}};

struct NamedKey {
  std::uint16_t vk;
  std::string_view text;
};

constexpr NamedKey kNamedKeys[] = {
    {8, "BackSpace"},    {9, "Tab"},          {13, "Enter"},
    {19, "Pause"},       {20, "CapsLock"},    {27, "Esc"},
    {28, "変換"},        {29, "無変換"},      {32, "Space"},
    {33, "PageUp"},      {34, "PageDown"},    {35, "End"},
    {36, "Home"},        {37, "←"},           {38, "↑"},
    {39, "→"},           {40, "↓"},           {42, "PrintScreen"},
    {44, "PrintScreen"}, {45, "Insert"},      {46, "Delete"},
    {91, "LWin"},        {92, "RWin"},        {93, "Application"},
    {106, "*"},          {107, "+"},          {108, "NumpadEnter"},
    {109, "-"},          {110, "."},          {111, "/"},
    {144, "NumLock"},    {145, "ScrollLock"}, {186, ":"},
    {187, ";"},          {188, ","},          {189, "OEM(-)"},
    {190, "OEM(.)"},     {191, "OEM(/)"},     {192, "@"},
    {219, "["},          {220, "\\"},         {221, "]"},
    {222, "^"},          {226, "BackSlash"},
};

const HeldKeyText& TextOf(HeldKey key) { return kHeldKeys[static_cast<int>(key)]; }

}  // namespace

std::optional<HeldKey> HeldKeyOf(std::uint16_t vk) {
  for (int i = 0; i < kHeldKeyCount; ++i) {
    if (kHeldKeys[i].vk == vk) return static_cast<HeldKey>(i);
  }
  return std::nullopt;
}

std::uint16_t VirtualKeyOf(HeldKey key) { return TextOf(key).vk; }

bool IsMouseButton(HeldKey key) { return !TextOf(key).clientName.empty(); }

std::string KeyLineText(std::uint16_t vk, const LinePoint& at) {
  if (vk >= 48 && vk <= 57) return std::string(1, static_cast<char>(vk));
  if (vk >= 65 && vk <= 90) return std::string(1, static_cast<char>(vk));
  if (vk >= 96 && vk <= 105) return "Numpad" + std::to_string(vk - 96);
  // append, not "F" + ...: GCC 12 takes a literal joined to a temporary for an overlapping copy (-Wrestrict).
  if (vk >= 112 && vk <= 127) return std::string("F").append(std::to_string(vk - 111));
  if (const std::optional<HeldKey> held = HeldKeyOf(vk)) return HeldKeyLine(*held, true, at);
  for (const NamedKey& key : kNamedKeys) {
    if (key.vk == vk) return std::string(key.text);
  }
  return {};
}

std::string HeldKeyLine(HeldKey key, bool down, const LinePoint& at) {
  const HeldKeyText& text = TextOf(key);
  const std::string_view state = down ? " Down" : " Up";
  if (!IsMouseButton(key)) return std::string(text.name).append(state);
  std::string line(at.client ? text.clientName : text.name);
  line.append(state);
  line += " (" + std::to_string(at.point.x) + "," + std::to_string(at.point.y) + ")";
  return line;
}

}  // namespace tapwright
