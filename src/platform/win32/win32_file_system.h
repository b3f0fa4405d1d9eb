#pragma once
#include "platform/file_system.h"

namespace tapwright {

class Win32FileSystem final : public FileSystem {
 public:
  // A path that the system could not be given exactly (invalid UTF-8, an embedded NUL) names nothing.
  PathKind GetPathKind(std::string_view path) override;
  bool IsReadOnly(std::string_view path) override;
  // Reads while other programs keep the file open, even for writing, as an editor might.
  std::optional<std::string> ReadFileBytes(std::string_view path) override;
  // A read-only file is not replaced.
  WriteOutcome ReplaceFileBytes(std::string_view path, std::string_view bytes) override;
  WriteOutcome CreateFolder(std::string_view path) override;
  std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder) override;
};

}  // namespace tapwright
