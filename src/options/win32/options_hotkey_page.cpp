// The page "ホットキー": the per-macro hotkeys, a list of a hotkey and a macro file a row.
#include "options/win32/options_window.h"

namespace tapwright {

// Creation order is the order Tab walks: the list, the file with its browse button, the hotkey,
// then the buttons that change the list.
bool OptionsWindow::CreateHotkeyPage() {
  const HWND page = pages_[1];
  MakeGroupBox(page, 4, "マクロ起動設定", 192, 65);
  if (!macroHotkeys_.Create(page, kOptionsMacroHotkeyListId, {{"ホットキー", 150}, {"マクロファイル", 300}}))
    return false;
  Place(macroHotkeys_.Window(), 5, 5, 478, 182);

  Place(MakeLabel(page, 7, "マクロ"), 16, 208, 70, 22);
  if (!MakeFileBox(FileBox::kMacroHotkeyFile, page, "マクロファイルを指定してください", 7)) return false;
  Place(FileBoxControl(FileBox::kMacroHotkeyFile).Window(), 88, 208, 306, 22);
  if (!MakeButton(OptionsButton::kBrowseMacroHotkeyFile)) return false;

  // Index 4 names this label as well as the page's group frame; labels_ and groups_ are separate
  // arrays, so the two do not clash.
  Place(MakeLabel(page, 4, HotkeyBoxLabel(HotkeyBox::kMacro)), 16, 232, 70, 22);
  if (!MakeHotkeyBox(HotkeyBox::kMacro, page, HotkeyEntryMode::kHotkey,
                     "ホットキーに使用したいキーを押してください", 4)) {
    return false;
  }
  Place(HotkeyControl(HotkeyBox::kMacro).Window(), 88, 232, 180, 22);

  if (!MakeButton(OptionsButton::kAddMacroHotkey) || !MakeButton(OptionsButton::kChangeMacroHotkey) ||
      !MakeButton(OptionsButton::kDeleteMacroHotkey)) {
    return false;
  }
  LowerGroupBox(4);
  return true;
}

// The columns are read back in the order Create was given them, hotkey then file. Row returns its
// strings by value, so they can be moved out, and the tag travels with the row unchanged.
std::vector<MacroHotkeyRow> OptionsWindow::MacroHotkeyRows() {
  std::vector<MacroHotkeyRow> rows;
  for (int i = 0; i < macroHotkeys_.Count(); ++i) {
    std::vector<std::string> texts = macroHotkeys_.Row(i);
    rows.push_back({std::move(texts[0]), std::move(texts[1]), macroHotkeys_.Tag(i)});
  }
  return rows;
}

// Inside ChangeLists, as the new row may make the list send LVN_ITEMCHANGED, which OnNotify does
// not take for a user's choice while listsChanging_ is set.
void OptionsWindow::AddMacroHotkeyRow(const MacroHotkeyRow& row) {
  ChangeLists([&] { macroHotkeys_.Add({row.hotkey, row.file}, row.tag); });
}

void OptionsWindow::SetMacroHotkeyRow(std::int32_t index, const MacroHotkeyRow& row) {
  ChangeLists([&] { macroHotkeys_.Set(index, {row.hotkey, row.file}, row.tag); });
}

// The rows below move up by one, so an index taken before the call may name another row after it.
void OptionsWindow::RemoveMacroHotkeyRow(std::int32_t index) {
  ChangeLists([&] { macroHotkeys_.Remove(index); });
}

std::optional<std::int32_t> OptionsWindow::SelectedMacroHotkeyRow() { return macroHotkeys_.Selected(); }

}  // namespace tapwright
