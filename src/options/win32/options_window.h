#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "options/options_dialog.h"
#include "options/options_dialog_view.h"
#include "options/win32/hotkey_entry_control.h"
#include "options/win32/options_buttons.h"
#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/button.h"
#include "platform/win32/ui/file_name_box.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/report_list.h"
#include "platform/win32/ui/scaled_layout.h"
#include "platform/win32/ui/unique_handle.h"

namespace tapwright {

// Shows the options dialog "Tapwright オプション" modally to owner and returns once it has closed.
void ShowOptionsWindow(HWND owner, OptionsDialog& dialog);

// Control ids of the dialog, for whoever must find its controls. A control's index in its array is added to
// the base of the array.
inline constexpr int kOptionsButtonIdBase = 1000;        // + OptionsButton
inline constexpr int kOptionsFileBoxIdBase = 1100;       // + FileBox
inline constexpr int kOptionsHotkeyIdBase = 1200;        // + HotkeyBox
inline constexpr int kOptionsLabelIdBase = 1300;         // the labels, indices 0 to 11
inline constexpr int kOptionsEndNotifierIdBase = 1400;   // 0 to 3
inline constexpr int kOptionsEditorLayoutIdBase = 1410;  // 0 to 2
inline constexpr int kOptionsScheduleKindIdBase = 1420;  // 0 to 3, the kind
inline constexpr int kOptionsPageIdBase = 1430;          // the three pages
inline constexpr int kOptionsGroupIdBase = 1440;         // the five group boxes
inline constexpr int kOptionsEditorShownId = 1500;
inline constexpr int kOptionsFontSizeId = 1501;
inline constexpr int kOptionsMacroHotkeyListId = 1502;
inline constexpr int kOptionsScheduleListId = 1503;
inline constexpr int kOptionsTabsId = 1504;
inline constexpr int kOptionsPickerBoxId = 1505;
inline constexpr int kOptionsTimeLabelId = 1506;
inline constexpr int kOptionsEndNotifierPaneId = 1507;
inline constexpr int kOptionsEditorLayoutPaneId = 1508;
inline constexpr int kOptionsScheduleKindPaneId = 1509;
inline constexpr int kOptionsScheduleMenuStopId = 1510;
inline constexpr int kOptionsWindowWaitId = 1511;
inline constexpr int kOptionsCheckBeforePlayId = 1512;

// The options dialog: its controls on three pages of a tab strip, with the logic's events wired to them.
// Made by Create, which loads the controls through the logic and shows the window; Run keeps it modal until
// the logic closes it.
class OptionsWindow final : public OptionsDialogView {
 public:
  OptionsWindow(HWND owner, OptionsDialog& dialog);
  OptionsWindow(const OptionsWindow&) = delete;
  OptionsWindow& operator=(const OptionsWindow&) = delete;

  bool Create();
  // Owner disabled, until the dialog has closed; the window is gone afterwards.
  void Run();
  HWND Window() const { return hwnd_.get(); }
  bool Closed() const { return closed_; }

  // OptionsDialogView
  WindowHandle DialogWindow() override;
  void SetFontSizeChoices(const std::vector<std::string>& sizes) override;
  std::string FontSizeText() override;
  void SetFontSizeText(std::string_view text) override;
  std::optional<std::int32_t> SelectedEndNotifier() override;
  void SelectEndNotifier(std::int32_t index) override;
  bool EditorShownChecked() override;
  void SetEditorShownChecked(bool checked) override;
  std::optional<std::int32_t> SelectedEditorLayout() override;
  void SelectEditorLayout(std::int32_t index) override;
  void SetEditorLayoutEnabled(bool enabled) override;
  std::string WindowWaitText() override;
  void SetWindowWaitText(std::string_view text) override;
  bool CheckBeforePlayChecked() override;
  void SetCheckBeforePlayChecked(bool checked) override;
  HotkeyBoxValue Hotkey(HotkeyBox box) override;
  void SetHotkey(HotkeyBox box, std::int32_t modifiers, std::int32_t keyCode) override;
  void SetHotkeyText(HotkeyBox box, std::string_view text) override;
  std::string FileBoxText(FileBox box) override;
  void SetFileBoxText(FileBox box, std::string_view text) override;
  bool AssociationButtonEnabled(AssociationButton button) override;
  void SetAssociationButtonEnabled(AssociationButton button, bool enabled) override;
  std::vector<MacroHotkeyRow> MacroHotkeyRows() override;
  void AddMacroHotkeyRow(const MacroHotkeyRow& row) override;
  void SetMacroHotkeyRow(std::int32_t index, const MacroHotkeyRow& row) override;
  void RemoveMacroHotkeyRow(std::int32_t index) override;
  std::optional<std::int32_t> SelectedMacroHotkeyRow() override;
  std::optional<std::int32_t> SelectedScheduleKind() override;
  void SelectScheduleKind(std::int32_t index) override;
  std::string PickerText() override;
  void SetPickerTime(std::int32_t hour, std::int32_t minute, std::int32_t second) override;
  void FocusPicker() override;
  std::vector<ScheduleRow> ScheduleRows() override;
  void AddScheduleRow(const ScheduleRow& row) override;
  void SetScheduleRow(std::int32_t index, const ScheduleRow& row) override;
  void RemoveScheduleRow(std::int32_t index) override;
  std::optional<std::int32_t> SelectedScheduleRow() override;
  void SelectScheduleRow(std::int32_t index) override;
  void PopUpScheduleMenu() override;
  void ShowMessage(std::string_view text) override;
  void Close() override;

 private:
  template <typename Owner>
  friend INT_PTR CALLBACK BoundDialogProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

  // Posted to the window when the schedule's pop-up menu item "停止" was chosen.
  static constexpr UINT kScheduleMenuChosen = WM_APP + 1;

  // Window and layout (options_window.cpp)
  INT_PTR HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool OnCommand(WPARAM wParam, LPARAM lParam);
  bool OnNotify(const NMHDR& header, LRESULT& result);
  void RowClicked(bool macroList, std::int32_t row);
  HBRUSH OnControlColor(HWND control, HDC dc, bool edit);
  bool FilterMessage(MSG& message);
  void ShowPage(int page);
  int Dpi() const;
  int Px(int pixelsAt96) const { return MulDiv(pixelsAt96, Dpi(), 96); }
  void Place(HWND control, int x, int y, int width, int height);
  void Arrange(const RECT* suggested);
  HWND MakeChild(HWND parent, const wchar_t* className, std::string_view text, DWORD style, int id,
                 DWORD exStyle = 0);
  HWND MakePane(HWND parent, int id);
  HWND MakeLabel(HWND parent, int index, std::string_view text);
  HWND MakeGroupBox(HWND page, int index, std::string_view caption, int top, int height);
  // Puts a group box below the controls over it, after that sibling in the Z order (and so in the Tab order
  // of what it holds), or at the bottom.
  void LowerGroupBox(int index, HWND after = HWND_BOTTOM);
  HWND MakeOption(HWND pane, int id, std::string_view caption, std::string_view tooltip, bool first);
  void AddTip(HWND control, std::string_view text);
  // Made, placed and wired as its design says.
  bool MakeButton(OptionsButton button);
  Button& ButtonOf(OptionsButton button) { return buttons_[static_cast<std::size_t>(button)]; }
  bool MakeFileBox(FileBox box, HWND parent, std::string_view tooltip, int labelIndex);
  bool MakeHotkeyBox(HotkeyBox box, HWND parent, HotkeyEntryMode mode, std::string_view tooltip,
                     int labelIndex);
  void Highlight(HWND control, bool on);
  // The window's own change of the lists' rows, which no one is to take for a choice of the user's.
  template <typename Change>
  void ChangeLists(Change change) {
    listsChanging_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{listsChanging_};
    change();
  }
  // A logic event, unless the dialog has closed.
  template <typename Event>
  void Raise(Event event) {
    if (!closed_) event();
  }

  // The pages (options_general_page.cpp, options_hotkey_page.cpp, options_schedule_page.cpp)
  bool CreateGeneralPage();
  bool CreateHotkeyPage();
  bool CreateSchedulePage();
  void PlaceEditorShownBox();
  HotkeyEntryControl& HotkeyControl(HotkeyBox box);
  FileNameBox& FileBoxControl(FileBox box);

  HWND owner_;
  OptionsDialog& dialog_;
  bool closed_ = false;
  // While the window changes the lists' rows itself, which is no selection of the user's.
  bool listsChanging_ = false;
  HWND tooltips_ = nullptr;
  HWND tabs_ = nullptr;
  std::array<HWND, 3> pages_{};
  std::array<HWND, 5> groups_{};
  ScaledLayout layout_;
  GdiObject<HFONT> font_;
  GdiObject<HBRUSH> pageBrush_;
  GdiObject<HBRUSH> focusedBoxBrush_;
  GdiObject<HBRUSH> boxBrush_;
  // The labels and option captions shown in blue while their control has the focus, and the file box shown
  // light cyan.
  std::vector<HWND> highlighted_;
  HWND focusedFileBox_ = nullptr;

  std::array<Button, kOptionsButtonCount> buttons_;
  std::array<HWND, 12> labels_{};
  // General page
  HWND fontSize_ = nullptr;
  HWND windowWait_ = nullptr;
  HWND checkBeforePlay_ = nullptr;
  std::array<HWND, 4> endNotifier_{};
  HWND editorShown_ = nullptr;
  std::array<HWND, 3> editorLayout_{};
  // The hotkey boxes in the order of HotkeyBox: 0 to 4, then 8 and 9.
  std::array<HotkeyEntryControl, 7> hotkeys_;
  std::array<FileNameBox, 3> fileBoxes_;
  // Per-macro hotkey page
  ReportList macroHotkeys_;
  // Schedule page
  std::array<HWND, 4> scheduleKind_{};
  HWND pickerBox_ = nullptr;
  HWND picker_ = nullptr;
  ReportList schedule_;
  // Last, so that it goes first: the controls go with the window, while their wrappers, the brushes and the
  // font they were given are still there.
  UniqueWindow hwnd_;
};

}  // namespace tapwright
