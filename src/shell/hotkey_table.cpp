#include "shell/hotkey_table.h"

#include "settings/hotkey_list.h"
#include "settings/setting_keys.h"
#include "shell/main_commands.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kRetryPeriodMs = 1000;
constexpr std::string_view kSameAsOtherHotkeyReason = "ほかのホットキーと同じキーです";

}  // namespace

HotkeyTable::HotkeyTable(Hotkeys& hotkeys, Timers& timers, const SettingsFile& settings)
    : hotkeys_(hotkeys), timers_(timers), settings_(settings) {}

HotkeyTable::~HotkeyTable() { timers_.Stop(kHotkeyRetryTimer); }

void HotkeyTable::Register(GlobalHotkey hotkey) {
  const GlobalHotkeySettings& settings = SettingsOf(hotkey);
  const std::int32_t modifiers = settings_.Read(settings.modifiers);
  const std::int32_t key = settings_.Read(settings.key);
  Register(HotkeyIdOf(hotkey), {static_cast<std::uint32_t>(modifiers), static_cast<std::uint32_t>(key)});
}

void HotkeyTable::Register(int id, HotkeyChord chord) {
  // What an earlier attempt left is dropped first, so a retry that succeeds takes the id off both
  // lists.
  missing_.erase(id);
  failures_.erase(id);
  const HotkeyOutcome outcome = hotkeys_.Register(id, chord.modifiers, chord.key);
  if (chord.key == 0) {
    wanted_.erase(id);
    return;
  }
  wanted_[id] = chord;
  if (outcome.registered) return;
  // If ids 256 and 257 want the same combination and another program holds it, both wait. Once it
  // is free, the retry gives it to 256, and 257 then fails here and stops waiting.
  if (HeldByOtherId(id, chord)) {
    failures_[id] = kSameAsOtherHotkeyReason;
    return;
  }
  failures_[id] = outcome.reason;
  if (outcome.reason != kHotkeyTakenReason) return;
  missing_[id] = chord;
  if (!timers_.IsRunning(kHotkeyRetryTimer)) timers_.Start(kHotkeyRetryTimer, kRetryPeriodMs);
}

void HotkeyTable::Unregister(int id) {
  hotkeys_.Unregister(id);
  wanted_.erase(id);
  missing_.erase(id);
  failures_.erase(id);
}

bool HotkeyTable::HeldByOtherId(int id, HotkeyChord chord) const {
  for (const auto& [otherId, otherChord] : wanted_) {
    // An id in missing_ is passed over because it is itself still waiting for the combination.
    if (otherId != id && otherChord == chord && !missing_.contains(otherId)) return true;
  }
  return false;
}

void HotkeyTable::RegisterPlayAbort() { Register(GlobalHotkey::kPlayAbort); }

void HotkeyTable::RegisterShowHide() { Register(GlobalHotkey::kShowHide); }

void HotkeyTable::RegisterRecord() { Register(GlobalHotkey::kRecord); }

void HotkeyTable::RegisterPauseResume() { Register(GlobalHotkey::kPauseResume); }

void HotkeyTable::RegisterMacroHotkeys() {
  // The list may have become shorter: an id it no longer has must not keep its key.
  for (std::size_t k = 0; k < macroFiles_.size(); ++k) Unregister(kMacroHotkeyBase + static_cast<int>(k));
  macroFiles_.clear();
  for (const MacroHotkey& hotkey : DecodeHotkeyList(settings_.Read(setting::kHotkey))) {
    const int id = kMacroHotkeyBase + static_cast<int>(macroFiles_.size());
    macroFiles_.push_back(hotkey.path);
    Register(id, {static_cast<std::uint32_t>(hotkey.modifiers), static_cast<std::uint32_t>(hotkey.key)});
  }
}

void HotkeyTable::UnregisterAll() {
  for (const GlobalHotkeySettings& hotkey : kGlobalHotkeys) Unregister(HotkeyIdOf(hotkey.hotkey));
  for (std::size_t k = 0; k < macroFiles_.size(); ++k) Unregister(kMacroHotkeyBase + static_cast<int>(k));
  timers_.Stop(kHotkeyRetryTimer);
}

void HotkeyTable::RetryMissing() {
  // A copy: a registration that succeeds leaves the list.
  const std::map<int, HotkeyChord> waiting = missing_;
  for (const auto& [id, chord] : waiting) Register(id, chord);
  if (missing_.empty()) timers_.Stop(kHotkeyRetryTimer);
}

HotkeyChord HotkeyTable::ChordOf(int id) const {
  const auto found = wanted_.find(id);
  return found != wanted_.end() ? found->second : HotkeyChord{};
}

// The pointer is into macroFiles_ and holds until RegisterMacroHotkeys rebuilds that list.
const std::string* HotkeyTable::MacroFileOf(int id) const {
  if (id < kMacroHotkeyBase) return nullptr;
  const auto index = static_cast<std::size_t>(id - kMacroHotkeyBase);
  return index < macroFiles_.size() ? &macroFiles_[index] : nullptr;
}

}  // namespace tapwright
