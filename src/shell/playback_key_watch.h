#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

#include "input/input_chain.h"
#include "platform/input_hooks.h"
#include "platform/timers.h"
#include "shell/hotkey_table.h"

namespace tapwright {

// A hotkey id and the combination that presses it.
struct PlaybackKey {
  int id = 0;
  HotkeyChord chord;
};

// The Play/Abort and Pause/Resume hotkeys of the table, those that have a key.
std::vector<PlaybackKey> PlaybackKeysOf(const HotkeyTable& table);

// While a playback runs, its Play/Abort and Pause/Resume keys are recognised on the input chain, first of
// its stages, and not only as registered hotkeys: the system matches a hotkey against every modifier that is
// down, so one the script holds turns Pause into Shift+Pause (or, with Ctrl, into Break), and another copy of
// the program may hold the hotkey itself. The watch compares the key with the modifiers the user holds (the
// chain's table, which leaves the program's own input out) and takes the key away, so that neither the
// program in front nor any registered hotkey sees it. The action runs at the next timer tick, outside the
// hook.
class PlaybackKeyWatch {
 public:
  // press: what the hotkey of an id does.
  PlaybackKeyWatch(InputChain& chain, Timers& timers, std::function<void(int id)> press);
  ~PlaybackKeyWatch();
  PlaybackKeyWatch(const PlaybackKeyWatch&) = delete;
  PlaybackKeyWatch& operator=(const PlaybackKeyWatch&) = delete;

  // Watches the keys until Stop. False when it watches already, when there is no key, or when the system
  // refused the keyboard hook: the registered hotkeys then work alone.
  bool Start(std::vector<PlaybackKey> keys);
  // Leaves the chain; a key taken but not yet acted on is dropped.
  void Stop();
  bool Watching() const { return watching_; }
  // The tick of kPlaybackKeyTimer: the actions of the keys taken since the last one.
  void DeliverPressed();

  // Watches the table's playback keys for as long as it lives, unless a watch runs already (a playback
  // started from the events an outer one pumps ends at once and must leave the outer one's watch).
  class Scope {
   public:
    Scope(PlaybackKeyWatch& watch, const HotkeyTable* table);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    PlaybackKeyWatch& watch_;
    bool started_ = false;
  };

 private:
  HookVerdict OnKey(const KeyHookEvent& event);
  std::uint32_t UserModifiers() const;

  InputChain& chain_;
  Timers& timers_;
  std::function<void(int id)> press_;
  std::vector<PlaybackKey> keys_;
  // One mark per key, set in the hook; sized at Start so the hook never allocates.
  std::vector<char> pressed_;
  // Keys whose press was taken: their repeats and their release are taken too.
  std::bitset<256> taken_;
  bool watching_ = false;
};

}  // namespace tapwright
