/*
 * Moves the main window's state and geometry between FormPosition and the settings file. Saving
 * goes through a batch, so the keys reach the file in one write, and restoring reads key by key
 * and repairs what cannot be used.
 */
#include "settings/form_position.h"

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
  // A stored 2 opens maximized; 0, 1 or a stray 7 all come out as normal.
  form.state = state == static_cast<std::int32_t>(FormWindowState::kMaximized) ? FormWindowState::kMaximized
                                                                               : FormWindowState::kNormal;
  form.left = settings.ReadInt(setting::kX, setting::kDefaultX);
  form.top = settings.ReadInt(setting::kY, setting::kDefaultY);
  form.width = settings.ReadInt(setting::kW, setting::kDefaultW);
  form.height = settings.ReadInt(setting::kH, setting::kDefaultH);
  // ReadInt gives the default only for an absent or empty value. A stored "abc" reads as 0 and is
  // caught here, giving 5000.
  if (form.width < 1) form.width = setting::kDefaultW;
  if (form.height < 1) form.height = setting::kDefaultH;
  return form;
}

}  // namespace tapwright
