#include "settings/form_position.h"

#include <algorithm>

#include "settings/setting_keys.h"

namespace tapwright {

void AddFormPosition(SettingsBatch& batch, const FormPosition& form) {
  batch.SetInt(setting::kWinState, static_cast<std::int32_t>(form.state));
  if (form.state != FormWindowState::kNormal) return;
  batch.SetInt(setting::kX, form.left);
  batch.SetInt(setting::kY, form.top);
  batch.SetInt(setting::kH, form.height);
  batch.SetInt(setting::kW, form.width);
}

void SaveFormPosition(SettingsFile& settings, const FormPosition& form) {
  SettingsBatch batch;
  AddFormPosition(batch, form);
  settings.Write(batch);
}

FormPosition RestoreFormPosition(const SettingsFile& settings) {
  FormPosition form;
  const std::int32_t state = settings.ReadInt(setting::kWinState, setting::kDefaultWinState);
  form.state = state == static_cast<std::int32_t>(FormWindowState::kMaximized) ? FormWindowState::kMaximized
                                                                               : FormWindowState::kNormal;
  const auto position = [&settings](std::string_view key, std::int32_t defaultValue) {
    return std::clamp(settings.ReadInt(key, defaultValue), -kFarthestWindowTwips, kFarthestWindowTwips);
  };
  const auto size = [&settings](std::string_view key, std::int32_t defaultValue) {
    const std::int32_t value = settings.ReadInt(key, defaultValue);
    return value < 1 ? defaultValue : std::min(value, kFarthestWindowTwips);
  };
  form.left = position(setting::kX, setting::kDefaultX);
  form.top = position(setting::kY, setting::kDefaultY);
  form.width = size(setting::kW, setting::kDefaultW);
  form.height = size(setting::kH, setting::kDefaultH);
  return form;
}

}  // namespace tapwright
