#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/registry.h"

namespace tapwright::testing {

// The current user's classes key as a map of keys to string values; keys and names compare without regard
// to ASCII letter case. A test can make every change under a key fail. It does not model value types other
// than strings, access rights, or the merged HKEY_CLASSES_ROOT view.
class FakeRegistry final : public Registry {
 public:
  std::optional<std::string> ReadString(std::string_view key, std::string_view name) override;
  WriteOutcome WriteString(std::string_view key, std::string_view name, std::string_view value) override;
  bool DeleteValue(std::string_view key, std::string_view name) override;
  bool DeleteEmptyKey(std::string_view key) override;

  bool KeyExists(std::string_view key) const;
  // Writes and deletes at key and below it fail from now on; writes give reason.
  void FailChangesUnder(std::string_view key, std::string reason);

 private:
  // Keys by their folded path; each holds its values by folded name.
  using Values = std::map<std::string, std::string>;
  bool Refused(const std::string& foldedKey, std::string* reason) const;

  std::map<std::string, Values> keys_;
  std::map<std::string, std::string> refused_;
};

}  // namespace tapwright::testing
