// The page "自動実行": the scheduled runs, a list of a kind, a time and a macro file a row.
#include <windows.h>
#include <commctrl.h>

#include "options/win32/options_window.h"
#include "platform/win32/ui/radio_group.h"
#include "platform/win32/ui/time_picker.h"
#include "platform/win32/ui/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// Kinds by their index; the options stand left to right from the most used one.
constexpr std::string_view kKindCaptions[] = {"停止", "起動後", "インターバル", "毎日"};
constexpr std::string_view kKindTips[] = {
    "自動実行を停止します", "Tapwright起動から指定時間後にマクロを実行します(起動何分後とか)",
    "指定時間毎にマクロを実行します(何分毎とか)", "毎日指定した時間にマクロを実行します(毎日何時何分とか)"};
// By kind, not by place: kind 3 stands at 0, kind 2 at 72, kind 1 at 190 and kind 0 at 274. Each
// starts 8 after its left neighbour ends, as 72 + 110 + 8 is 190.
constexpr int kKindLefts[] = {274, 190, 72, 0};
constexpr int kKindWidths[] = {64, 76, 110, 64};

// The list's columns by index: the row's text, its first and its second sub-item. The file shows second.
constexpr int kKindColumn = 0;
constexpr int kTimeColumn = 1;
constexpr int kFileColumn = 2;

}  // namespace

bool OptionsWindow::CreateSchedulePage() {
  const HWND page = pages_[2];
  const HWND kindPane = MakePane(page, kOptionsScheduleKindPaneId);
  Place(kindPane, 12, 10, 464, 20);
  // Created in the order they stand, so that Tab and the arrow keys walk them left to right.
  for (const int kind : {3, 2, 1, 0}) {
    scheduleKind_[kind] = MakeOption(kindPane, kOptionsScheduleKindIdBase + kind, kKindCaptions[kind],
                                     kKindTips[kind], kind == 3);
    Place(scheduleKind_[kind], kKindLefts[kind], 0, kKindWidths[kind], 20);
  }
  SendMessageW(scheduleKind_[0], BM_SETCHECK, BST_CHECKED, 0);

  Place(MakeChild(page, L"STATIC", "時間指定", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, kOptionsTimeLabelId),
        12, 38, 70, 22);
  pickerBox_ = MakePane(page, kOptionsPickerBoxId);
  Place(pickerBox_, 84, 38, 120, 22);
  if (!MakeButton(OptionsButton::kResetTime)) return false;

  Place(MakeLabel(page, 10, "マクロ"), 12, 68, 70, 22);
  if (!MakeFileBox(FileBox::kScheduleFile, page, "マクロファイルを指定してください", 10)) return false;
  Place(FileBoxControl(FileBox::kScheduleFile).Window(), 84, 68, 310, 22);
  if (!MakeButton(OptionsButton::kBrowseScheduleFile)) return false;

  if (!MakeButton(OptionsButton::kAddSchedule) || !MakeButton(OptionsButton::kChangeSchedule) ||
      !MakeButton(OptionsButton::kDeleteSchedule)) {
    return false;
  }

  if (!schedule_.Create(page, kOptionsScheduleListId,
                        {{"実行タイミング", 100}, {"時間指定", 80}, {"マクロファイル", 290}})) {
    return false;
  }
  schedule_.SetColumnOrder({kKindColumn, kFileColumn, kTimeColumn});
  Place(schedule_.Window(), 5, 130, 478, 218);

  // The picker takes the size of its box.
  MoveWindow(pickerBox_, Px(84), Px(38), Px(120), Px(22), FALSE);
  picker_ = CreateTimePicker(pickerBox_, DTS_TIMEFORMAT);
  return picker_ != nullptr;
}

std::optional<std::int32_t> OptionsWindow::SelectedScheduleKind() { return CheckedIndex(scheduleKind_); }

void OptionsWindow::SelectScheduleKind(std::int32_t index) { CheckOnly(scheduleKind_, index); }

// The namespace is needed: inside the class the bare name finds this member, which takes no
// arguments.
std::string OptionsWindow::PickerText() { return tapwright::PickerText(picker_); }

void OptionsWindow::SetPickerTime(std::int32_t hour, std::int32_t minute, std::int32_t second) {
  tapwright::SetPickerTime(picker_, hour, minute, second);
}

void OptionsWindow::FocusPicker() { SetFocus(picker_); }

std::vector<ScheduleRow> OptionsWindow::ScheduleRows() {
  std::vector<ScheduleRow> rows;
  for (int i = 0; i < schedule_.Count(); ++i) {
    std::vector<std::string> texts = schedule_.Row(i);
    // Picked by column index and not by the order seen on the screen. Unlike the macro hotkeys,
    // these rows carry no tag.
    rows.push_back(
        {std::move(texts[kKindColumn]), std::move(texts[kTimeColumn]), std::move(texts[kFileColumn])});
  }
  return rows;
}

void OptionsWindow::AddScheduleRow(const ScheduleRow& row) {
  ChangeLists([&] { schedule_.Add({row.kind, row.time, row.file}); });
}

void OptionsWindow::SetScheduleRow(std::int32_t index, const ScheduleRow& row) {
  ChangeLists([&] { schedule_.Set(index, {row.kind, row.time, row.file}); });
}

void OptionsWindow::RemoveScheduleRow(std::int32_t index) {
  ChangeLists([&] { schedule_.Remove(index); });
}

std::optional<std::int32_t> OptionsWindow::SelectedScheduleRow() { return schedule_.Selected(); }

void OptionsWindow::SelectScheduleRow(std::int32_t index) {
  // Without ChangeLists the selection could reach OnNotify as a row the user picked and raise
  // OnScheduleRowClick.
  ChangeLists([&] { schedule_.Select(index); });
}

void OptionsWindow::PopUpScheduleMenu() {
  const UniqueMenu menu(CreatePopupMenu());
  UniqueMenu owned(CreatePopupMenu());
  if (!menu || !owned) return;
  const HMENU items = owned.get();
  AppendMenuW(items, MF_STRING, kOptionsScheduleMenuStopId, L"停止");
  // "自動実行" owns its items once they are in it, and takes them with it.
  if (AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(items), L"自動実行")) owned.Release();
  POINT cursor;
  GetCursorPos(&cursor);
  const BOOL chosen = TrackPopupMenu(items, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                     cursor.x, cursor.y, 0, hwnd_.get(), nullptr);
  // After the event that popped it up has been handled.
  if (chosen == kOptionsScheduleMenuStopId) PostMessageW(hwnd_.get(), kScheduleMenuChosen, 0, 0);
}

}  // namespace tapwright
