/*
 * Holds the design of each command button of the options dialog as one row of a compile-time
 * table: parent, caption, tip, place and a captureless function that forwards the click to
 * OptionsDialog. DesignOf finds a row by using the enum value as the index, so the rows have to
 * follow the enum. OptionsWindow::MakeButton reads a row to create and place the button, and wires
 * its press function to the click.
 */
#include "options/win32/options_buttons.h"

#include <array>

namespace tapwright {
namespace {

constexpr std::string_view kBrowseTip = "ファイル参照ダイアログを表示";
constexpr std::string_view kAddTip = "設定を新規登録";
constexpr std::string_view kChangeTip = "選択している設定を入力した内容に変更";
constexpr std::string_view kDeleteTip = "選択している設定を削除";

using B = OptionsButton;

// In the order of OptionsButton.
constexpr std::array<OptionsButtonDesign, kOptionsButtonCount> kButtons = {{
    {B::kOk, kOnDialog, "OK", {}, 232, 381, 80, 24, [](OptionsDialog& d) { d.OnOk(); }},
    {B::kApply, kOnDialog, "適用", {}, 404, 381, 80, 24, [](OptionsDialog& d) { d.OnApply(); }},
    {B::kCancel, kOnDialog, "キャンセル", {}, 318, 381, 80, 24, [](OptionsDialog& d) { d.OnCancel(); }},
    {B::kBrowseStartMacro, 0, "参照", kBrowseTip, 406, 32, 72, 24,
     [](OptionsDialog& d) { d.OnBrowse(FileBox::kStartMacro); }},
    {B::kAddMacroHotkey, 1, "追加", kAddTip, 240, 264, 76, 24,
     [](OptionsDialog& d) { d.OnAddMacroHotkey(); }},
    {B::kChangeMacroHotkey, 1, "編集", kChangeTip, 320, 264, 76, 24,
     [](OptionsDialog& d) { d.OnChangeMacroHotkey(); }},
    {B::kDeleteMacroHotkey, 1, "削除", kDeleteTip, 400, 264, 76, 24,
     [](OptionsDialog& d) { d.OnDeleteMacroHotkey(); }},
    {B::kBrowseMacroHotkeyFile, 1, "参照", kBrowseTip, 400, 207, 76, 24,
     [](OptionsDialog& d) { d.OnBrowse(FileBox::kMacroHotkeyFile); }},
    {B::kAssociate, 0, "マクロファイルを.tpwで保存＆関連付け",
     "マクロファイルの拡張子を.tpwで保存。.tpwファイルをTapwrightに関連付けします", 14, 321, 282, 23,
     [](OptionsDialog& d) { d.OnAssociate(); }},
    {B::kRemoveAssociation, 0, "関連付け解除", ".tpwファイルの関連付けを解除し、保存も.txtで保存します。",
     302, 321, 130, 23, [](OptionsDialog& d) { d.OnRemoveAssociation(); }},
    {B::kAddSchedule, 2, "追加", kAddTip, 240, 98, 76, 24, [](OptionsDialog& d) { d.OnAddSchedule(); }},
    {B::kChangeSchedule, 2, "編集", kChangeTip, 320, 98, 76, 24,
     [](OptionsDialog& d) { d.OnChangeSchedule(); }},
    {B::kDeleteSchedule, 2, "削除", kDeleteTip, 400, 98, 76, 24,
     [](OptionsDialog& d) { d.OnDeleteSchedule(); }},
    {B::kBrowseScheduleFile, 2, "参照", kBrowseTip, 400, 67, 76, 24,
     [](OptionsDialog& d) { d.OnBrowse(FileBox::kScheduleFile); }},
    {B::kResetTime, 2, "クリア", {}, 210, 37, 72, 24, [](OptionsDialog& d) { d.OnResetTime(); }},
}};

// Swapping the first two rows would put kApply, 1, at index 0 and return false, which stops the
// build. A missing row shows too: the array then ends in a zeroed row whose button reads kOk, and
// 0 is not 14.
constexpr bool InButtonOrder() {
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    if (static_cast<std::size_t>(kButtons[i].button) != i) return false;
  }
  return true;
}
static_assert(InButtonOrder());

}  // namespace

// No range check: the value must be one of the enumerators. The row is in static storage, so the
// reference may be kept.
const OptionsButtonDesign& DesignOf(OptionsButton button) {
  return kButtons[static_cast<std::size_t>(button)];
}

}  // namespace tapwright
