#include "settings/settings_file.h"

#include <algorithm>
#include <limits>

#include "settings/ini_document.h"
#include "settings/settings_text.h"

namespace tapwright {
namespace {

std::int32_t LeadingInteger(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // Past the 32-bit range the value stays at its edge however many digits follow.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    magnitude = std::min(kLimit, magnitude * 10 + (text[pos] - '0'));
  }
  const std::int64_t value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
  return static_cast<std::int32_t>(value);
}

}  // namespace

SettingsFile::SettingsFile(FileSystem& files, TextCodec& codec, std::string iniPath)
    : files_(files), codec_(codec), iniPath_(std::move(iniPath)) {}

std::optional<std::string> SettingsFile::ReadValue(std::string_view key) const {
  const std::optional<std::string> bytes = files_.ReadFileBytes(iniPath_);
  if (!bytes) return std::nullopt;
  return IniDocument::Parse(SettingsText::Decode(codec_, *bytes).Text()).Get(kSettingsSection, key);
}

std::int32_t SettingsFile::ReadInt(std::string_view key, std::int32_t defaultValue) const {
  const std::optional<std::string> value = ReadValue(key);
  if (!value || value->empty()) return defaultValue;
  return LeadingInteger(*value);
}

bool SettingsFile::ReadFlag(std::string_view key) const { return ReadInt(key, 0) != 0; }

std::string SettingsFile::ReadIniString(std::string_view key) const {
  std::string value = ReadValue(key).value_or("");
  if (const std::size_t nul = value.find('\0'); nul != value.npos) value.resize(nul);
  return value;
}

WriteOutcome SettingsFile::WriteText(std::string_view key, std::optional<std::string_view> value) {
  if (std::optional<std::string> problem = IniEntryProblem(kSettingsSection, key, value)) {
    return {false, std::move(*problem)};
  }
  if (value && !codec_.EncodeCp932(*value)) {
    return {false, "設定の値「" + std::string(*value) + "」には Shift-JIS で保存できない文字があります"};
  }
  const std::optional<std::string> oldBytes = files_.ReadFileBytes(iniPath_);
  // Writing over a file we could not read would lose every other setting in it.
  if (!oldBytes && files_.GetPathKind(iniPath_) != PathKind::kMissing) {
    return {false, "設定ファイル " + iniPath_ + " を読み込めないため、設定を保存できません"};
  }
  const SettingsText oldText = SettingsText::Decode(codec_, oldBytes.value_or(""));
  IniDocument document = IniDocument::Parse(oldText.Text());
  const std::string before = document.Serialize();
  document.Set(kSettingsSection, key, value);
  const std::string after = document.Serialize();
  if (after == before) return {true, {}};
  const std::optional<std::string> newBytes = oldText.Encode(codec_, after);
  if (!newBytes) return {false, "設定の項目名「" + std::string(key) + "」は Shift-JIS で保存できません"};
  return files_.ReplaceFileBytes(iniPath_, *newBytes);
}

WriteOutcome SettingsFile::WriteInt(std::string_view key, std::int64_t value) {
  return WriteText(key, std::to_string(value));
}

WriteOutcome SettingsFile::WriteFlag(std::string_view key, bool on) {
  return WriteText(key, on ? "-1" : "0");
}

}  // namespace tapwright
