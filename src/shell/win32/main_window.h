#pragma once
#include <windows.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/win32/script_editor.h"
#include "library/macro_editor_view.h"
#include "library/macro_file_commands.h"
#include "platform/platform.h"
#include "player/block_state.h"
#include "player/playback_run.h"
#include "player/playback_window.h"
#include "player/player_state.h"
#include "player/script_player.h"
#include "shell/command_line.h"
#include "settings/form_position.h"
#include "shell/main_layout.h"
#include "shell/playback_commands.h"
#include "settings/settings_file.h"
#include "shell/win32/main_menus.h"
#include "shell/win32/number_boxes.h"
#include "shell/win32/single_instance.h"
#include "shell/win32/splitter.h"
#include "shell/win32/tray_icon.h"
#include "shell/win32/window_icons.h"

namespace tapwright {

// frmMain: the one window that owns everything that lasts while the program runs.
class MainWindow final : public PlaybackWindow, public CommandLineActions, public MacroEditorView {
 public:
  MainWindow(Platform& platform, HINSTANCE instance);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates the window hidden and brings the program up. False when the program is to end at once: a macro
  // on the command line was played, or another copy already runs.
  bool Start(std::string_view argumentText);
  HWND hwnd() const { return hwnd_; }
  HACCEL Accelerators() const { return menus_.Accelerators(); }

  // PlaybackWindow
  std::string EditorText() override;
  std::string RepeatCountText() override;
  void SetControlsLocked(bool locked) override;
  void SetTitle(std::string_view title) override;
  void SetIcon(WindowIcon icon) override;
  bool KeepOnTopChecked() override;
  void Flash(std::uint32_t flags, std::uint32_t count) override;
  void Beep() override;
  void ShowEndMessage(std::string_view text) override;
  void SelectEditorLine(std::int32_t line) override;

  // CommandLineActions
  void PlayMacro(const std::string& path) override;
  void Minimize() override;
  void Hide() override;
  void StartRecordingOnStart() override;

  // MacroEditorView
  void SetEditorText(std::string_view text) override;
  void InsertEditorText(std::string_view text) override;
  void FocusEditor() override;
  WindowHandle OwnerWindow() override;
  bool ConfirmOkCancel(std::string_view text) override;
  void ShowWarning(std::string_view text) override;
  void RebuildMacroTree() override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool CreateWindowAndControls();
  void CreateControls();
  void ApplyFont();

  // Start-up and shutdown, in their fixed order.
  bool FormLoad(std::string_view argumentText);
  void FormQueryUnload();
  void FormUnload();
  void RestorePosition();
  void SavePosition();
  void ApplySettings();
  void RegisterMacroHotkeys();
  void UnregisterAllHotkeys();
  void RegisterHotkey(int id, std::string_view modifiersKey, std::int32_t defaultModifiers,
                      std::string_view keyKey, std::int32_t defaultKey);
  void WriteOptionFlags();

  // Layout
  void ReSize();
  std::uint32_t Dpi() const;
  int Px(double twips) const;
  int Twips(int pixels) const;
  void MoveControl(HWND control, const LayoutRect& rect);
  void OnSplitterDragged(int pixelLeft);
  void OnSplitterReleased();

  // Commands
  void OnCommand(int id, int code, HWND control);
  void PressButton(int index);
  void OnButtonRightClick(int index);
  void OnOptionItem(int index);
  void SwitchTray();
  void ToggleMainWindow();
  void OnHotkey(WPARAM id);
  void PlayMacroHotkey(std::size_t index);
  void PopUpFileMenu();
  void PopUpCommandMenu();
  void OnTrayMessage(LPARAM lParam);
  void sLoopPlay();
  void sRec();
  void ConnectEditorEvents();
  HICON SmallIcon(WindowIcon icon) const;

  Platform& platform_;
  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  std::string programFolder_;
  std::optional<SettingsFile> settings_;
  std::string MacroDir;
  std::string IniPath;

  PlayerState player_;
  BlockState blocks_;
  std::unique_ptr<PlaybackCommands> playbackCommands_;
  std::unique_ptr<ScriptPlayer> script_;
  std::unique_ptr<PlaybackRun> playback_;
  std::unique_ptr<MacroFileCommands> files_;

  std::array<HWND, 5> cmdMenu{};
  HWND tv = nullptr;
  HWND tooltips_ = nullptr;
  NumberBoxes numberBoxes_;
  Splitter picSplit;
  ScriptEditor txtLog;
  MainMenus menus_;
  std::optional<WindowIcons> il;
  SingleInstance singleInstance_;
  HFONT font_ = nullptr;
  std::function<void(int)> onButtonRightClick_;

  // The layout's state in twips: the left pane's width (Split), where the splitter stands, and the
  // controls whose geometry a layout may keep.
  std::int32_t paneWidth_ = kMinimumPaneWidth;
  std::int32_t splitterLeft_ = kMinimumPaneWidth;
  LayoutRect treeRect_;
  LayoutRect frameRect_;
  LayoutRect editorRect_;

  bool editorShown_ = true;
  FormWindowState startState_ = FormWindowState::kNormal;
  bool startMinimized_ = false;
  bool startHidden_ = false;
  bool RecordOnStart = false;
  bool unloaded_ = false;
  std::int32_t recKeyMouse_ = 0;
  std::int32_t recKeyClick_ = 0;
  std::int64_t counterFrequency_ = 0;
  std::chrono::system_clock::time_point ProgramStartTime;
  std::vector<std::string> macroHotkeyFiles_;
  WindowIcon icon_ = WindowIcon::kIdle;
};

}  // namespace tapwright
