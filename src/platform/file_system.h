#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tapwright {

// How a write ended; reason is the system's own words for a failure, fit to show the user.
struct WriteOutcome {
  bool succeeded = false;
  std::string reason;
};

// Numbered as the program has always numbered them: 0 missing, 1 file, 2 folder.
enum class PathKind { kMissing = 0, kFile = 1, kFolder = 2 };

// One entry of a folder, as a listing gives it.
struct FolderEntry {
  // The name alone, without the folder.
  std::string name;
  PathKind kind = PathKind::kFile;
  bool hidden = false;
  bool system = false;
  friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// The new file ReplaceFileBytes writes beside the old one is named "tpw", one to four hexadecimal digits and
// ".tmp", as the system names its temporary files. A program killed before the new file takes the old one's
// place leaves it behind, so what lists the user's files leaves such names out.
inline constexpr std::string_view kReplacementFilePrefix = "tpw";
bool IsReplacementFileName(std::string_view name);

// Paths are UTF-8; relative paths resolve against the working directory, letter case does not matter.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual PathKind GetPathKind(std::string_view path) = 0;
  // True for a file the system marks read-only: ReplaceFileBytes refuses to replace it.
  virtual bool IsReadOnly(std::string_view path) = 0;
  // Every byte of the file, or nothing when it cannot be read.
  virtual std::optional<std::string> ReadFileBytes(std::string_view path) = 0;
  // Makes the file hold exactly these bytes without ever leaving it half written: the bytes go to a new file
  // in the same folder, which then takes the old one's place. On failure the old file is untouched.
  virtual WriteOutcome ReplaceFileBytes(std::string_view path, std::string_view bytes) = 0;
  // Makes the folder, whose parent folder must exist; a folder already there counts as made.
  virtual WriteOutcome CreateFolder(std::string_view path) = 0;
  // The files and folders directly in a folder, without "." and ".."; nothing when the folder cannot be
  // listed (missing, not a folder, or the system stopped part-way).
  virtual std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder) = 0;
};

}  // namespace tapwright
