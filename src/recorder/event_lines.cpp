#include "recorder/event_lines.h"

#include <cstdint>
#include <optional>

#include "platform/virtual_keys.h"
#include "recorder/recorded_point.h"
#include "script/key_line_text.h"

namespace tapwright {
namespace {

struct ButtonAction {
  MouseHookAction action;
  HeldKey button;
  bool down;
};
constexpr ButtonAction kButtonActions[] = {
    {MouseHookAction::kLeftDown, HeldKey::kLeftButton, true},
    {MouseHookAction::kLeftUp, HeldKey::kLeftButton, false},
    {MouseHookAction::kRightDown, HeldKey::kRightButton, true},
    {MouseHookAction::kRightUp, HeldKey::kRightButton, false},
    {MouseHookAction::kMiddleDown, HeldKey::kMiddleButton, true},
    {MouseHookAction::kMiddleUp, HeldKey::kMiddleButton, false},
};

bool& HeldMark(RecorderState& state, HeldKey key) { return state.keyHeld[static_cast<std::size_t>(key)]; }

bool LeftOut(std::uint16_t vk, const RecordingContext& context) {
  return vk == 0 || vk == context.keys.moveKey || vk == context.keys.clickKey ||
         vk == context.state.ignoredKey;
}

bool ClicksRecorded(const RecordingContext& context) {
  return context.options.clicks || context.state.clickKeyHeld;
}

std::string ButtonLine(HeldKey button, bool down, ScreenPoint at, const RecordingContext& context) {
  return HeldKeyLine(button, down, RecordedPoint(context.windows, at, context.options.clientCoordinates));
}

}  // namespace

std::string KeyEventLine(const KeyHookEvent& event, const RecordingContext& context) {
  const auto vk = vk::KeyCodeOf(event.vk);
  if (LeftOut(vk, context)) return {};
  if (const std::optional<HeldKey> held = HeldKeyOf(vk)) {
    if (IsMouseButton(*held)) return {};
    bool& mark = HeldMark(context.state, *held);
    // Down once per press, Up only after a Down: the player's Down and Up lines must pair.
    if (mark == !event.keyUp) return {};
    mark = !event.keyUp;
    return HeldKeyLine(*held, mark);
  }
  if (event.keyUp || event.repeat) return {};
  return KeyLineText(vk);
}

std::string ButtonEventLine(const MouseHookEvent& event, const RecordingContext& context) {
  for (const ButtonAction& button : kButtonActions) {
    if (button.action != event.action) continue;
    bool& mark = HeldMark(context.state, button.button);
    if (!button.down) {
      if (!mark) return {};
      mark = false;
      return ButtonLine(button.button, false, event.point, context);
    }
    if (mark || !ClicksRecorded(context)) return {};
    if (button.button == HeldKey::kLeftButton &&
        IsOnTheProgram(context.windows, context.mainWindow, event.point)) {
      return {};
    }
    mark = true;
    return ButtonLine(button.button, true, event.point, context);
  }
  return {};
}

std::vector<std::string> HeldKeyLinesAtStart(const UserKeyState& user, ScreenPoint cursor,
                                             const RecordingContext& context) {
  std::vector<std::string> lines;
  for (int i = 0; i < kHeldKeyCount; ++i) {
    const auto key = static_cast<HeldKey>(i);
    const std::uint16_t vk = VirtualKeyOf(key);
    bool& mark = HeldMark(context.state, key);
    const bool down = user.IsDown(vk);
    if (mark == down) continue;
    if (down) {
      if (LeftOut(vk, context)) continue;
      if (IsMouseButton(key) && !ClicksRecorded(context)) continue;
      if (key == HeldKey::kLeftButton && IsOnTheProgram(context.windows, context.mainWindow, cursor))
        continue;
    }
    mark = down;
    lines.push_back(IsMouseButton(key) ? ButtonLine(key, down, cursor, context) : HeldKeyLine(key, down));
  }
  return lines;
}

std::vector<std::string> ButtonUpLinesWhenUnrecorded(ScreenPoint cursor, const RecordingContext& context) {
  std::vector<std::string> lines;
  if (ClicksRecorded(context)) return lines;
  for (HeldKey button : {HeldKey::kLeftButton, HeldKey::kRightButton, HeldKey::kMiddleButton}) {
    bool& mark = HeldMark(context.state, button);
    if (!mark) continue;
    mark = false;
    lines.push_back(ButtonLine(button, false, cursor, context));
  }
  return lines;
}

bool IsOnTheProgram(WindowSystem& windows, WindowHandle mainWindow, ScreenPoint point) {
  if (mainWindow == 0) return false;
  const WindowHandle under = windows.AtPoint(point);
  if (under == 0) return false;
  const std::uint32_t ownProcess = windows.OwnerOf(mainWindow).process;
  return ownProcess != 0 && windows.OwnerOf(under).process == ownProcess;
}

}  // namespace tapwright
