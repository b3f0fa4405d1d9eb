#pragma once
#include <cstdint>

#include "settings/setting_keys.h"
#include "settings/settings_batch.h"
#include "settings/settings_file.h"

namespace tapwright {

enum class FormWindowState { kNormal = 0, kMinimized = 1, kMaximized = 2 };

// The main window's geometry in twips. For a maximized window left, top, width and height are the bounds of
// its normal state, the place it returns to when the user restores it.
struct FormPosition {
  FormWindowState state = FormWindowState::kNormal;
  std::int32_t left = setting::kX.defaultValue, top = setting::kY.defaultValue;
  std::int32_t width = setting::kW.defaultValue, height = setting::kH.defaultValue;
};

// Adds WinState, then X, Y, H and W only when the window is in its normal state, so that a maximized or
// minimized exit keeps the last normal geometry.
void AddFormPosition(SettingsBatch& batch, const FormPosition& form);
// The same keys written as a batch of their own. The outcome is not checked: at exit nobody could act on it,
// and the next start reads what the file kept.
void SaveFormPosition(SettingsFile& settings, const FormPosition& form);

// The program never starts minimized: a saved minimized state, or one that is neither normal, minimized nor
// maximized, opens the window in its normal state. A width or height below one twip gives the default size;
// every value is held within kFarthestWindowTwips of the origin.
FormPosition RestoreFormPosition(const SettingsFile& settings);

}  // namespace tapwright
