/*
 * Keeps keys and values in a map in memory, with paths and names folded before they are stored or
 * looked up, so the methods can compare plain strings. Changes consult the refused keys before
 * they touch the map, so a refused change leaves nothing half done; reads ignore that list.
 */
#include "support/fake_registry.h"

#include <algorithm>
#include <utility>

namespace tapwright::testing {
namespace {

std::string Fold(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// key itself or a key below it.
bool IsAtOrBelow(const std::string& key, const std::string& top) {
  // The backslash test keeps a\bc from counting as below a\b, and the size test comes first so
  // that the index stays inside key.
  return key == top || (key.size() > top.size() && key.starts_with(top) && key[top.size()] == '\\');
}

}  // namespace

std::optional<std::string> FakeRegistry::ReadString(std::string_view key, std::string_view name) {
  const auto found = keys_.find(Fold(key));
  if (found == keys_.end()) return std::nullopt;
  const auto value = found->second.find(Fold(name));
  if (value == found->second.end()) return std::nullopt;
  return value->second;
}

WriteOutcome FakeRegistry::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  if (key.empty()) return {false, "no key"};
  const std::string folded = Fold(key);
  if (std::string reason; Refused(folded, &reason)) return {false, reason};
  // The keys above it come into being with it.
  for (std::size_t slash = folded.find('\\'); slash != std::string::npos;
       slash = folded.find('\\', slash + 1)) {
    // Naming the entry is enough to create it, and a key that exists keeps its values. A write to
    // a\b\c makes a and a\b here.
    keys_[folded.substr(0, slash)];
  }
  keys_[folded][Fold(name)] = std::string(value);
  return {true, {}};
}

bool FakeRegistry::DeleteValue(std::string_view key, std::string_view name) {
  if (key.empty()) return false;
  const std::string folded = Fold(key);
  const auto found = keys_.find(folded);
  // A value that is already gone counts as deleted, even under a refused key.
  if (found == keys_.end() || !found->second.contains(Fold(name))) return true;
  if (Refused(folded, nullptr)) return false;
  found->second.erase(Fold(name));
  return true;
}

bool FakeRegistry::DeleteEmptyKey(std::string_view key) {
  if (key.empty()) return false;
  const std::string folded = Fold(key);
  const auto found = keys_.find(folded);
  if (found == keys_.end()) return true;
  const bool holdsKeys = std::any_of(keys_.begin(), keys_.end(), [&](const auto& entry) {
    return entry.first != folded && IsAtOrBelow(entry.first, folded);
  });
  if (holdsKeys || !found->second.empty() || Refused(folded, nullptr)) return false;
  keys_.erase(found);
  return true;
}

bool FakeRegistry::KeyExists(std::string_view key) const { return keys_.contains(Fold(key)); }

void FakeRegistry::FailChangesUnder(std::string_view key, std::string reason) {
  refused_[Fold(key)] = std::move(reason);
}

bool FakeRegistry::Refused(const std::string& foldedKey, std::string* reason) const {
  // When several refused keys cover this one, the one nearest the root sorts first and gives the
  // reason.
  for (const auto& [top, why] : refused_) {
    if (!IsAtOrBelow(foldedKey, top)) continue;
    if (reason != nullptr) *reason = why;
    return true;
  }
  return false;
}

}  // namespace tapwright::testing
