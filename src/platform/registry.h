#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tapwright {

// String values and keys under the current user's classes (HKEY_CURRENT_USER\Software\Classes), which is
// where a program without administrator rights registers its file types. Key paths are relative to that key
// and use "\"; an empty path names no key, since the classes key itself is not the program's to change. The
// name "" is a key's default value. Texts are UTF-8; letter case does not matter in keys and names.
class Registry {
 public:
  virtual ~Registry() = default;
  // nullopt when the key or the value is missing, or the value is not a string.
  virtual std::optional<std::string> ReadString(std::string_view key, std::string_view name) = 0;
  // Creates the key and any keys above it as needed.
  virtual WriteOutcome WriteString(std::string_view key, std::string_view name, std::string_view value) = 0;
  // True when the value is gone afterwards, also when it was never there.
  virtual bool DeleteValue(std::string_view key, std::string_view name) = 0;
  // Deletes the key only when it holds neither keys nor values, so that nothing another program put in it
  // goes with it; true when it is gone afterwards, also when it was never there.
  virtual bool DeleteEmptyKey(std::string_view key) = 0;
};

}  // namespace tapwright
