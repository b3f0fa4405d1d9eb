#include "settings/form_position.h"

#include "settings/setting_keys.h"

namespace tapwright {

void AddFormPosition(SettingsBatch& batch, const FormPosition& form) {
  batch.Set(setting::kWinState, static_cast<std::int32_t>(form.state));
  if (form.state != FormWindowState::kNormal) return;
  batch.Set(setting::kX, form.left);
  batch.Set(setting::kY, form.top);
  batch.Set(setting::kH, form.height);
  batch.Set(setting::kW, form.width);
}

void SaveFormPosition(SettingsFile& settings, const FormPosition& form) {
  SettingsBatch batch;
  AddFormPosition(batch, form);
  settings.Write(batch);
}

FormPosition RestoreFormPosition(const SettingsFile& settings) {
  FormPosition form;
  const std::int32_t state = settings.Read(setting::kWinState);
  form.state = state == static_cast<std::int32_t>(FormWindowState::kMaximized) ? FormWindowState::kMaximized
                                                                               : FormWindowState::kNormal;
  const auto size = [&settings](const setting::IntSetting& key) {
    const std::int32_t value = settings.Read(key);
    return value < 1 ? key.defaultValue : value;
  };
  form.left = settings.Read(setting::kX);
  form.top = settings.Read(setting::kY);
  form.width = size(setting::kW);
  form.height = size(setting::kH);
  return form;
}

}  // namespace tapwright
