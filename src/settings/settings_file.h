#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "settings/setting.h"
#include "settings/settings_batch.h"
#include "settings/settings_text.h"

namespace tapwright {

inline constexpr std::string_view kSettingsSection = "Macro";

// The settings file, section Macro. Nothing is cached: every read reads the file, so a value one part of the
// program writes is what the next read anywhere sees. A missing file, a missing key or a file that cannot be
// read gives the default. The file may be code page 932, or UTF-8 or UTF-16 (LE or BE) behind a byte-order
// mark; a write keeps its form. Every write replaces the whole file at once and reports why it failed; a
// write that would change nothing leaves the file alone. Several changes are best written as one batch: the
// file is then read and replaced once.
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

  // The setting's value as the reads above give it, its default when absent, held within its bounds.
  std::int32_t Read(const setting::IntSetting& setting) const;
  bool Read(const setting::FlagSetting& setting) const { return ReadFlag(setting.name); }
  // The default also for an empty value.
  std::string Read(const setting::TextSetting& setting) const;

  // Puts the batch's changes in the file as writing them one by one would, with one replace. A change whose
  // key or value would not read back as written (line breaks, blanks around it) or that code page 932 cannot
  // store is refused and only it: the key keeps what the file held, every other change is written, and the
  // outcome fails with the reasons, one a line. Refuses the whole batch while the file exists but cannot be
  // read, or is no text file (SettingsText::IsText), as writing over it would lose what it holds. In a
  // Unicode file any character can be stored.
  WriteOutcome Write(const SettingsBatch& batch);
  // One change, as a batch of one.
  WriteOutcome WriteText(std::string_view key, std::optional<std::string_view> value);  // nullopt deletes
  WriteOutcome WriteInt(std::string_view key, std::int64_t value);
  WriteOutcome WriteFlag(std::string_view key, bool on);  // "-1" or "0"

  // What the user must be told about the file, one Japanese sentence naming it, or "" while all is well:
  // that it exists but cannot be read, that it is no text file (both: the program goes on with the defaults
  // and never writes over it), that it is read-only, or that the last write failed, with the system's
  // reason. Every read and write looks at the file again, so the text changes only when one of them finds
  // the file otherwise than the one before did, and turns "" again once the file can be read and written.
  std::string Problem() const;

 private:
  // The file's text, empty for a missing file; nothing when it exists but cannot be read. Notes in
  // readProblem_ what is wrong with the file.
  std::optional<SettingsText> Load() const;
  std::optional<std::string> ReadValue(std::string_view key) const;
  std::optional<std::string> ChangeProblem(const SettingsBatch::Change& change, bool codePage932) const;

  FileSystem& files_;
  TextCodec& codec_;
  std::string iniPath_;
  // Reads are const to their callers, but each one tells again what it found.
  mutable std::string readProblem_;
  std::string writeProblem_;
};

}  // namespace tapwright
