#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tapwright {

// Numbered as the program has always numbered them: 0 missing, 1 file, 2 folder.
enum class PathKind { kMissing = 0, kFile = 1, kFolder = 2 };

// Paths are UTF-8; relative paths resolve against the working directory, letter case does not matter.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual PathKind GetPathKind(std::string_view path) = 0;
  // Every byte of the file, or nothing when it cannot be read.
  virtual std::optional<std::string> ReadFileBytes(std::string_view path) = 0;
};

}  // namespace tapwright
