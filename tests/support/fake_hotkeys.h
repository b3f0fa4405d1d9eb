#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/hotkeys.h"

namespace tapwright::testing {

// The system's hotkey table as far as this program sees it: its own registrations by id, and combinations
// other programs hold, which refuse a registration with the same reason the real backend gives. It does
// not model key repeat or the keys' own state: a press goes straight to the handler.
class FakeHotkeys final : public Hotkeys {
 public:
  struct Chord {
    std::uint32_t modifiers = 0;
    std::uint32_t key = 0;
    friend auto operator<=>(const Chord&, const Chord&) = default;
  };

  void SetHandler(std::function<void(int id)> handler) override { handler_ = std::move(handler); }
  HotkeyOutcome Register(int id, std::uint32_t modifiers, std::uint32_t key) override;
  void Unregister(int id) override { registrations_.erase(id); }

  // Another program holds the combination from now on.
  void TakeByOtherProgram(std::uint32_t modifiers, std::uint32_t key) { taken_.insert({modifiers, key}); }
  // The other program lets the combination go; nothing registers it by itself.
  void ReleaseByOtherProgram(std::uint32_t modifiers, std::uint32_t key) { taken_.erase({modifiers, key}); }
  // The user presses the combination: the handler receives the id registered for it, as WM_HOTKEY would
  // bring it. False when no id holds it. Call it from FakeDesktop::At to have it arrive during a pump.
  bool Press(std::uint32_t modifiers, std::uint32_t key);
  bool IsRegistered(int id) const { return registrations_.contains(id); }
  std::optional<Chord> ChordOf(int id) const;
  std::size_t RegisteredCount() const { return registrations_.size(); }

 private:
  std::function<void(int id)> handler_;
  std::map<int, Chord> registrations_;
  std::set<Chord> taken_;
};

}  // namespace tapwright::testing
