#include "settings/settings_file.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "settings/ini_document.h"
#include "settings/settings_text.h"

namespace tapwright {
namespace {

// Reads an optional sign and the digits after leading blanks and ignores the rest: "12abc" gives
// 12, "-5" gives -5, and "abc" gives 0.
std::int32_t LeadingInteger(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // Past the 32-bit range the value stays at its edge however many digits follow.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    // Capping at every step also keeps the product far inside 64 bits.
    magnitude = std::min(kLimit, magnitude * 10 + (text[pos] - '0'));
  }
  // The negative side reaches one further, so the edges are -2147483648 and 2147483647 and the
  // cast below loses nothing.
  const std::int64_t value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
  return static_cast<std::int32_t>(value);
}

// Fails when there is any reason, and gives them all, one a line.
WriteOutcome Outcome(const std::vector<std::string>& reasons) {
  WriteOutcome outcome{reasons.empty(), {}};
  for (const std::string& reason : reasons) {
    if (!outcome.reason.empty()) outcome.reason += "\n";
    outcome.reason += reason;
  }
  return outcome;
}

}  // namespace

SettingsFile::SettingsFile(FileSystem& files, TextCodec& codec, std::string iniPath)
    : files_(files), codec_(codec), iniPath_(std::move(iniPath)) {}

std::optional<SettingsText> SettingsFile::Load() const {
  const std::optional<std::string> bytes = files_.ReadFileBytes(iniPath_);
  if (!bytes && files_.GetPathKind(iniPath_) != PathKind::kMissing) {
    readProblem_ = "設定ファイル " + iniPath_ + " を読み込めないため、初期値で動き、設定は保存しません";
    return std::nullopt;
  }
  SettingsText text = SettingsText::Decode(codec_, bytes.value_or(""));
  if (!text.IsText()) {
    readProblem_ =
        "設定ファイル " + iniPath_ + " はテキストではないため、書き換えずに残し、設定は保存しません";
  } else if (bytes && files_.IsReadOnly(iniPath_)) {
    readProblem_ = "設定ファイル " + iniPath_ + " は読み取り専用のため、設定を保存できません";
  } else {
    readProblem_.clear();
  }
  return text;
}

std::optional<std::string> SettingsFile::ReadValue(std::string_view key) const {
  const std::optional<SettingsText> text = Load();
  if (!text) return std::nullopt;
  return IniDocument::Parse(text->Text()).Get(kSettingsSection, key);
}

std::int32_t SettingsFile::ReadInt(std::string_view key, std::int32_t defaultValue) const {
  const std::optional<std::string> value = ReadValue(key);
  // Only an absent or empty value gives the default; text without a leading number gives 0.
  if (!value || value->empty()) return defaultValue;
  return LeadingInteger(*value);
}

// SetFlag writes "-1" for on, but any other number except 0 counts as on too.
bool SettingsFile::ReadFlag(std::string_view key) const { return ReadInt(key, 0) != 0; }

std::string SettingsFile::ReadIniString(std::string_view key) const {
  std::string value = ReadValue(key).value_or("");
  // Write refuses a NUL, but the file's own text may hold one; the value then ends before it.
  if (const std::size_t nul = value.find('\0'); nul != value.npos) value.resize(nul);
  return value;
}

std::int32_t SettingsFile::Read(const setting::IntSetting& setting) const {
  return std::clamp(ReadInt(setting.name, setting.defaultValue), setting.lowest, setting.highest);
}

std::string SettingsFile::Read(const setting::TextSetting& setting) const {
  std::string value = ReadIniString(setting.name);
  return value.empty() ? std::string(setting.defaultValue) : value;
}

std::string SettingsFile::Problem() const { return readProblem_.empty() ? writeProblem_ : readProblem_; }

std::optional<std::string> SettingsFile::ChangeProblem(const SettingsBatch::Change& change,
                                                       bool codePage932) const {
  if (std::optional<std::string> problem = IniEntryProblem(kSettingsSection, change.key, change.value)) {
    return problem;
  }
  if (codePage932 && change.value && !codec_.EncodeCp932(*change.value)) {
    return "設定の値「" + *change.value + "」には Shift-JIS で保存できない文字があります";
  }
  return std::nullopt;
}

WriteOutcome SettingsFile::Write(const SettingsBatch& batch) {
  if (batch.Empty()) return {true, {}};
  const std::optional<SettingsText> oldText = Load();
  // Writing over a file we could not read, or one that holds no text, would lose what it holds.
  if (!oldText || !oldText->IsText()) return Outcome({readProblem_});
  std::vector<std::string> reasons;
  std::vector<const SettingsBatch::Change*> accepted;
  for (const SettingsBatch::Change& change : batch.Changes()) {
    if (std::optional<std::string> problem =
            ChangeProblem(change, oldText->Encoding() == FileEncoding::kCp932)) {
      reasons.push_back(std::move(*problem));
    } else {
      accepted.push_back(&change);
    }
  }
  IniDocument document = IniDocument::Parse(oldText->Text());
  const std::string before = document.Serialize();
  std::string text = before;
  std::string bytes;
  for (const SettingsBatch::Change* change : accepted) {
    // Tried on a copy: a change whose line cannot be stored must leave the document as it was.
    IniDocument changed = document;
    changed.Set(kSettingsSection, change->key, change->value);
    std::string changedText = changed.Serialize();
    std::optional<std::string> changedBytes = oldText->Encode(codec_, changedText);
    if (!changedBytes) {
      reasons.push_back("設定の項目名「" + change->key + "」は Shift-JIS で保存できません");
      continue;
    }
    document = std::move(changed);
    text = std::move(changedText);
    bytes = std::move(*changedBytes);
  }
  if (text != before) {
    WriteOutcome replaced = files_.ReplaceFileBytes(iniPath_, bytes);
    if (replaced.succeeded) {
      writeProblem_.clear();
    } else {
      writeProblem_ = "設定ファイル " + iniPath_ + " に設定を保存できませんでした: " + replaced.reason;
      reasons.push_back(std::move(replaced.reason));
    }
  }
  return Outcome(reasons);
}

// A batch of one change; nullopt deletes the key, while an empty text keeps it with an empty
// value.
WriteOutcome SettingsFile::WriteText(std::string_view key, std::optional<std::string_view> value) {
  SettingsBatch batch;
  if (value) {
    batch.SetText(key, *value);
  } else {
    batch.Delete(key);
  }
  return Write(batch);
}

WriteOutcome SettingsFile::WriteInt(std::string_view key, std::int64_t value) {
  SettingsBatch batch;
  batch.SetInt(key, value);
  return Write(batch);
}

WriteOutcome SettingsFile::WriteFlag(std::string_view key, bool on) {
  SettingsBatch batch;
  batch.SetFlag(key, on);
  return Write(batch);
}

}  // namespace tapwright
