#pragma once
#include <bitset>
#include <optional>

#include "platform/input_device.h"

namespace tapwright {

// How many checks in a row a hook may miss a change before it counts as gone. A recording's hooks are put
// back at the first. A rapid-fire mode's own pauses hold the hook's calls back until after the check, which
// then finds the change without them; a hook put back meanwhile would lose them, so its hooks wait a second.
enum class HookPatience { kFirstSilentCheck, kSecondSilentCheck };

// The system removes a low-level hook whose handler was too slow once, and says nothing. The watch compares
// what the system says is down and where the cursor is at each check with the check before: a hook that saw
// no event in between, while something it would have seen changed, has gone.
class HookHealth {
 public:
  explicit HookHealth(InputDevice& input) : input_(input) {}

  // The hooks are new: what the system says now is where the next check starts.
  void Restart();
  void SawKeyboardEvent() { keyboardSawEvent_ = true; }
  void SawMouseEvent() { mouseSawEvent_ = true; }

  struct Gone {
    bool keyboard = false;
    bool mouse = false;
  };
  // Which of the installed hooks have gone since the last check.
  Gone Check(bool keyboardHooked, bool mouseHooked, HookPatience patience);

 private:
  struct SystemInput {
    std::bitset<256> down;
    std::optional<ScreenPoint> cursor;
  };
  SystemInput Read() const;
  static bool IsGone(bool hooked, bool sawEvent, bool changed, HookPatience patience,
                     bool& silentSinceChange);

  InputDevice& input_;
  SystemInput lastSeen_;
  bool keyboardSawEvent_ = false;
  bool mouseSawEvent_ = false;
  // A change came at an earlier check, and the hook has seen no event since.
  bool keyboardSilent_ = false;
  bool mouseSilent_ = false;
};

}  // namespace tapwright
