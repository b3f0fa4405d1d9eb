#include "shell/playback_key_watch.h"

#include <utility>

#include "shell/main_commands.h"

namespace tapwright {
namespace {

constexpr std::uint16_t kCancel = 3;
constexpr std::uint16_t kPause = 19;
// The bits of a hotkey's modifiers that name keys; the others (no repeat) say how it fires.
constexpr std::uint32_t kModifierKeyBits = kHotkeyAlt | kHotkeyControl | kHotkeyShift | kHotkeyWin;
// As short as the system allows: the playback should stop at once.
constexpr std::uint32_t kDeliveryPeriodMs = 1;

struct ModifierKey {
  std::uint16_t vk;
  std::uint32_t bit;
  // The key that stands for both sides; its release ends what was seen of either side.
  std::uint16_t generic;
};

constexpr ModifierKey kModifierKeys[] = {
    {16, kHotkeyShift, 16},    {160, kHotkeyShift, 16},   {161, kHotkeyShift, 16}, {17, kHotkeyControl, 17},
    {162, kHotkeyControl, 17}, {163, kHotkeyControl, 17}, {18, kHotkeyAlt, 18},    {164, kHotkeyAlt, 18},
    {165, kHotkeyAlt, 18},     {91, kHotkeyWin, 91},      {92, kHotkeyWin, 92},
};

const ModifierKey* ModifierKeyOf(std::uint16_t vk) {
  for (const ModifierKey& key : kModifierKeys) {
    if (key.vk == vk) return &key;
  }
  return nullptr;
}

constexpr std::uint16_t kScrollLock = 145;
constexpr std::uint16_t kScrollLockScan = 0x46;

// The key pressed: with Ctrl down, whoever holds it, Pause arrives as Break (VK_CANCEL), and on Windows so
// does Scroll Lock, told apart by its scan code without the extended flag (Wine gives Break the scan code of
// Pause).
std::uint16_t PressedKey(const KeyHookEvent& event) {
  const auto key = static_cast<std::uint16_t>(event.vk & 0xFF);
  if (key != kCancel) return key;
  return event.scan == kScrollLockScan && !event.extended ? kScrollLock : kPause;
}

// The key a hotkey names; a Break hotkey is the Pause key's.
std::uint16_t HotkeyKey(std::uint32_t vk) {
  const auto key = static_cast<std::uint16_t>(vk & 0xFF);
  return key == kCancel ? kPause : key;
}

}  // namespace

std::vector<PlaybackKey> PlaybackKeysOf(const HotkeyTable& table) {
  std::vector<PlaybackKey> keys;
  for (int id : {kHotkeyPlayAbort, kHotkeyPauseResume}) {
    const HotkeyChord chord = table.ChordOf(id);
    if (chord.key != 0) keys.push_back({id, chord});
  }
  return keys;
}

PlaybackKeyWatch::PlaybackKeyWatch(InputHooks& hooks, InputDevice& input, Timers& timers,
                                   std::function<void(int id)> press)
    : hooks_(hooks), input_(input), timers_(timers), press_(std::move(press)) {}

PlaybackKeyWatch::~PlaybackKeyWatch() { Stop(); }

bool PlaybackKeyWatch::Start(std::vector<PlaybackKey> keys) {
  if (watching_ || keys.empty()) return false;
  keys_ = std::move(keys);
  pressed_.assign(keys_.size(), 0);
  taken_.reset();
  userDown_.reset();
  // What the user holds already; the script has sent nothing yet.
  for (const ModifierKey& key : kModifierKeys) userDown_[key.vk] = input_.IsKeyDownNow(key.vk);
  watching_ = hooks_.InstallKeyboardHook([this](const KeyHookEvent& event) { return OnKey(event); });
  return watching_;
}

void PlaybackKeyWatch::Stop() {
  if (!watching_) return;
  hooks_.RemoveKeyboardHook();
  timers_.Stop(kPlaybackKeyTimer);
  watching_ = false;
  keys_.clear();
  pressed_.clear();
}

void PlaybackKeyWatch::DeliverPressed() {
  timers_.Stop(kPlaybackKeyTimer);
  std::vector<int> ids;
  for (std::size_t i = 0; i < pressed_.size(); ++i) {
    if (pressed_[i] == 0) continue;
    pressed_[i] = 0;
    ids.push_back(keys_[i].id);
  }
  for (int id : ids) press_(id);
}

HookVerdict PlaybackKeyWatch::OnKey(const KeyHookEvent& event) noexcept {
  if (IsOwnInput(event.extraInfo)) return HookVerdict::kPass;
  if (ModifierKeyOf(event.vk) != nullptr) {
    NoteModifier(event.vk, !event.keyUp);
    return HookVerdict::kPass;
  }
  const std::uint16_t key = PressedKey(event);
  if (taken_[key]) {
    if (event.keyUp) taken_[key] = false;
    return HookVerdict::kSwallow;
  }
  if (event.keyUp) return HookVerdict::kPass;
  const std::uint32_t modifiers = UserModifiers();
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const HotkeyChord& chord = keys_[i].chord;
    if (HotkeyKey(chord.key) != key || (chord.modifiers & kModifierKeyBits) != modifiers) continue;
    taken_[key] = true;
    pressed_[i] = 1;
    try {
      if (!timers_.IsRunning(kPlaybackKeyTimer)) timers_.Start(kPlaybackKeyTimer, kDeliveryPeriodMs);
    } catch (...) {
      // Without its timer the press is lost, as a hotkey nobody registered would be.
    }
    return HookVerdict::kSwallow;
  }
  return HookVerdict::kPass;
}

void PlaybackKeyWatch::NoteModifier(std::uint16_t vk, bool down) {
  const ModifierKey* key = ModifierKeyOf(vk);
  userDown_[vk] = down;
  if (down) return;
  if (vk == key->generic) {
    for (const ModifierKey& side : kModifierKeys) {
      if (side.generic == vk) userDown_[side.vk] = false;
    }
  } else {
    userDown_[key->generic] = false;
  }
}

std::uint32_t PlaybackKeyWatch::UserModifiers() const {
  std::uint32_t modifiers = 0;
  for (const ModifierKey& key : kModifierKeys) {
    if (userDown_[key.vk]) modifiers |= key.bit;
  }
  return modifiers;
}

PlaybackKeyWatch::Scope::Scope(PlaybackKeyWatch& watch, const HotkeyTable* table)
    : watch_(watch), started_(table != nullptr && watch.Start(PlaybackKeysOf(*table))) {}

PlaybackKeyWatch::Scope::~Scope() {
  if (started_) watch_.Stop();
}

}  // namespace tapwright
