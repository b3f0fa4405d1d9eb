#pragma once
#include "platform/registry.h"

namespace tapwright {

// The current user's classes key of the real registry. Keys and names that are not valid UTF-8 name
// nothing: reads find nothing and changes fail.
class Win32Registry final : public Registry {
 public:
  std::optional<std::string> ReadString(std::string_view key, std::string_view name) override;
  WriteOutcome WriteString(std::string_view key, std::string_view name, std::string_view value) override;
  bool DeleteValue(std::string_view key, std::string_view name) override;
  bool DeleteEmptyKey(std::string_view key) override;
};

}  // namespace tapwright
