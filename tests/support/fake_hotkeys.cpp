/*
 * Keeps hotkey registrations by id and turns a simulated press into a handler call with the id
 * that holds the combination. Register refuses a combination that another id or another program
 * holds, so at most one id can match a press.
 */
#include "support/fake_hotkeys.h"

#include <algorithm>
#include <string>

namespace tapwright::testing {

HotkeyOutcome FakeHotkeys::Register(int id, std::uint32_t modifiers, std::uint32_t key) {
  // The id's old chord goes first, so registering the same chord again succeeds, while a refused
  // call leaves the id with none.
  Unregister(id);
  if (key == 0) return {false, std::string(kHotkeyNoKeyReason)};
  const Chord chord{modifiers, key};
  const bool heldHere = std::any_of(registrations_.begin(), registrations_.end(),
                                    [&](const auto& registration) { return registration.second == chord; });
  if (heldHere || taken_.contains(chord)) return {false, std::string(kHotkeyTakenReason)};
  registrations_[id] = chord;
  return {true, {}};
}

bool FakeHotkeys::Press(std::uint32_t modifiers, std::uint32_t key) {
  const Chord chord{modifiers, key};
  const auto found = std::find_if(registrations_.begin(), registrations_.end(),
                                  [&](const auto& registration) { return registration.second == chord; });
  if (found == registrations_.end()) return false;
  const int id = found->first;
  if (handler_) handler_(id);
  return true;
}

std::optional<FakeHotkeys::Chord> FakeHotkeys::ChordOf(int id) const {
  const auto found = registrations_.find(id);
  if (found == registrations_.end()) return std::nullopt;
  return found->second;
}

}  // namespace tapwright::testing
