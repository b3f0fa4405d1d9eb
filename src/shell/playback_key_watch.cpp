#include "shell/playback_key_watch.h"

#include <utility>

#include "platform/virtual_keys.h"
#include "shell/main_commands.h"

namespace tapwright {
namespace {

// The bits of a hotkey's modifiers that name keys; the others (no repeat) say how it fires.
constexpr std::uint32_t kModifierKeyBits = kHotkeyAllModifiers;
// As short as the system allows: the playback should stop at once.
constexpr std::uint32_t kDeliveryPeriodMs = 1;

// The modifier keys, both sides and the side-neutral codes: never a playback key themselves.
bool IsModifierKey(std::uint16_t vk) {
  return vk::IsShiftCtrlOrAlt(vk) || vk == vk::kLeftWin || vk == vk::kRightWin;
}

struct ModifierKey {
  std::uint16_t vk;
  std::uint32_t bit;
};
// Side-neutral codes, which the user's table holds down with either side.
constexpr ModifierKey kModifierKeys[] = {{vk::kShift, kHotkeyShift},
                                         {vk::kControl, kHotkeyControl},
                                         {vk::kAlt, kHotkeyAlt},
                                         {vk::kLeftWin, kHotkeyWin},
                                         {vk::kRightWin, kHotkeyWin}};

constexpr std::uint16_t kScrollLockScan = 0x46;

// The key pressed: with Ctrl down, whoever holds it, Pause arrives as Break (vk::kCancel), and on Windows so
// does Scroll Lock, told apart by its scan code without the extended flag (Wine gives Break the scan code of
// Pause).
std::uint16_t PressedKey(const KeyHookEvent& event) {
  const auto key = vk::KeyCodeOf(event.vk);
  if (key != vk::kCancel) return key;
  return event.scan == kScrollLockScan && !event.extended ? vk::kScrollLock : vk::kPause;
}

// The key a hotkey names; a Break hotkey is the Pause key's.
std::uint16_t HotkeyKey(std::uint32_t vk) {
  const auto key = vk::KeyCodeOf(vk);
  return key == vk::kCancel ? vk::kPause : key;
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

PlaybackKeyWatch::PlaybackKeyWatch(InputChain& chain, Timers& timers, std::function<void(int id)> press)
    : chain_(chain), timers_(timers), press_(std::move(press)) {}

PlaybackKeyWatch::~PlaybackKeyWatch() { Stop(); }

bool PlaybackKeyWatch::Start(std::vector<PlaybackKey> keys) {
  if (watching_ || keys.empty()) return false;
  keys_ = std::move(keys);
  pressed_.assign(keys_.size(), 0);
  taken_.reset();
  watching_ = chain_.Attach(InputStage::kPlaybackKeys,
                            {.onKey = [this](const KeyHookEvent& event) { return OnKey(event); }});
  if (!watching_) chain_.Detach(InputStage::kPlaybackKeys);
  return watching_;
}

void PlaybackKeyWatch::Stop() {
  if (!watching_) return;
  chain_.Detach(InputStage::kPlaybackKeys);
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

HookVerdict PlaybackKeyWatch::OnKey(const KeyHookEvent& event) {
  if (IsModifierKey(event.vk)) return HookVerdict::kPass;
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

std::uint32_t PlaybackKeyWatch::UserModifiers() const {
  std::uint32_t modifiers = 0;
  for (const ModifierKey& key : kModifierKeys) {
    if (chain_.User().IsDown(key.vk)) modifiers |= key.bit;
  }
  return modifiers;
}

PlaybackKeyWatch::Scope::Scope(PlaybackKeyWatch& watch, const HotkeyTable* table)
    : watch_(watch), started_(table != nullptr && watch.Start(PlaybackKeysOf(*table))) {}

PlaybackKeyWatch::Scope::~Scope() {
  if (started_) watch_.Stop();
}

}  // namespace tapwright
