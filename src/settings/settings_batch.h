#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/setting.h"

namespace tapwright {

// Changes to the settings file's section, gathered so that SettingsFile::Write puts them in the file with one
// replace. They apply in the order they were added, so a later change of a key wins over an earlier one.
class SettingsBatch {
 public:
  struct Change {
    std::string key;
    std::optional<std::string> value;  // nothing deletes the key
  };

  void SetText(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, std::int64_t value);
  void SetFlag(std::string_view key, bool on);  // "-1" or "0"
  void Delete(std::string_view key);

  void Set(const setting::IntSetting& setting, std::int64_t value) { SetInt(setting.name, value); }
  void Set(const setting::FlagSetting& setting, bool on) { SetFlag(setting.name, on); }
  void Set(const setting::TextSetting& setting, std::string_view value) { SetText(setting.name, value); }

  const std::vector<Change>& Changes() const { return changes_; }
  bool Empty() const { return changes_.empty(); }

 private:
  std::vector<Change> changes_;
};

}  // namespace tapwright
