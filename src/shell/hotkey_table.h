#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hotkeys.h"
#include "platform/timers.h"
#include "settings/global_hotkeys.h"
#include "settings/settings_file.h"

namespace tapwright {

// A key combination as RegisterHotKey takes it: modifier bits and a virtual-key code.
struct HotkeyChord {
  std::uint32_t modifiers = 0;
  std::uint32_t key = 0;
  friend bool operator==(const HotkeyChord&, const HotkeyChord&) = default;
};

// The program's global hotkeys, each registered from the settings as they stand at the moment of
// registration. A combination another program holds is not registered then, but is tried again every
// second (the retry timer) until it is free, so a copy started while another holds its keys gets them once
// that copy ends.
class HotkeyTable {
 public:
  HotkeyTable(Hotkeys& hotkeys, Timers& timers, const SettingsFile& settings);
  ~HotkeyTable();
  HotkeyTable(const HotkeyTable&) = delete;
  HotkeyTable& operator=(const HotkeyTable&) = delete;

  void RegisterPlayAbort();
  void RegisterShowHide();
  void RegisterRecord();
  void RegisterPauseResume();
  // The per-macro hotkeys from the list in the settings: the file list is built anew, and the ids of the
  // list before give their keys back first.
  void RegisterMacroHotkeys();
  // The four program hotkeys, then every per-macro hotkey of the file list; none is retried any more.
  void UnregisterAll();

  // The retry timer's tick: registers what has become free, and stops the timer once nothing is missing.
  void RetryMissing();
  bool AnyMissing() const { return !missing_.empty(); }
  // The ids that wanted a key but did not get it, each with the reason, fit to show the user.
  const std::map<int, std::string>& Failures() const { return failures_; }

  // Gives the id's key back; it is not retried.
  void Unregister(int id);

  // The combination an id is meant to hold, whether it got it or waits for it; key 0 when it holds none.
  HotkeyChord ChordOf(int id) const;
  // The macro file of a per-macro hotkey id; nullptr for any other id.
  const std::string* MacroFileOf(int id) const;

 private:
  void Register(GlobalHotkey hotkey);
  void Register(int id, HotkeyChord chord);
  // Another id of this table holds the combination: waiting for it would never end.
  bool HeldByOtherId(int id, HotkeyChord chord) const;

  Hotkeys& hotkeys_;
  Timers& timers_;
  const SettingsFile& settings_;
  std::vector<std::string> macroFiles_;
  std::map<int, HotkeyChord> wanted_;
  std::map<int, HotkeyChord> missing_;
  std::map<int, std::string> failures_;
};

}  // namespace tapwright
