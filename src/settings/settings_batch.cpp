/*
 * Collects setting changes as key and text pairs in call order, writing numbers in decimal; a pair
 * without a value stands for a deletion.
 */
#include "settings/settings_batch.h"

namespace tapwright {

void SettingsBatch::SetText(std::string_view key, std::string_view value) {
  changes_.push_back({std::string(key), std::string(value)});
}

void SettingsBatch::SetInt(std::string_view key, std::int64_t value) { SetText(key, std::to_string(value)); }

void SettingsBatch::SetFlag(std::string_view key, bool on) { SetText(key, on ? "-1" : "0"); }

void SettingsBatch::Delete(std::string_view key) { changes_.push_back({std::string(key), std::nullopt}); }

}  // namespace tapwright
