#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "settings/settings_batch.h"

namespace tapwright {

inline constexpr std::string_view kSettingsSection = "Macro";

// The settings file, section Macro. Nothing is cached: every read reads the file, so a value one part of the
// program writes is what the next read anywhere sees. A missing file, a missing key or a file that cannot be
// read gives the default. Every write replaces the whole file at once and reports why it failed; a write that
// would change nothing leaves the file alone. Several changes are best written as one batch: the file is then
// read and replaced once.
class SettingsFile {
 public:
  SettingsFile(FileSystem& files, TextCodec& codec, std::string iniPath);

  const std::string& Path() const { return iniPath_; }

  // The leading decimal integer of the value, with blanks and a sign before it; a value that does not start
  // with a number reads 0, an empty one the default. Numbers beyond 32 bits read as the nearest 32-bit value.
  std::int32_t ReadInt(std::string_view key, std::int32_t defaultValue) const;
  // Any nonzero number is on; absent is off.
  bool ReadFlag(std::string_view key) const;
  // The value up to its first NUL character; "" when absent.
  std::string ReadIniString(std::string_view key) const;

  // Puts the batch's changes in the file as writing them one by one would, with one replace. A change whose
  // key or value would not read back as written (line breaks, blanks around it) or that code page 932 cannot
  // store is refused and only it: the key keeps what the file held, every other change is written, and the
  // outcome fails with the reasons, one a line. Refuses the whole batch while the file exists but cannot be
  // read, as writing over it would lose every other setting.
  WriteOutcome Write(const SettingsBatch& batch);
  // One change, as a batch of one.
  WriteOutcome WriteText(std::string_view key, std::optional<std::string_view> value);  // nullopt deletes
  WriteOutcome WriteInt(std::string_view key, std::int64_t value);
  WriteOutcome WriteFlag(std::string_view key, bool on);  // "-1" or "0"

 private:
  std::optional<std::string> ReadValue(std::string_view key) const;
  std::optional<std::string> ChangeProblem(const SettingsBatch::Change& change) const;

  FileSystem& files_;
  TextCodec& codec_;
  std::string iniPath_;
};

}  // namespace tapwright
