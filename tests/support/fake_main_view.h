#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/main_view.h"

namespace tapwright::testing {

// The main window as the controller sees it: the state a real window would show, and a log of the calls
// that change something, one entry per call, such as "Show kHide", "SetTitle 残り2回" or "PopUpFileMenu".
class FakeMainView final : public MainView {
 public:
  std::string EditorText() override { return editorText; }
  void SetEditorText(std::string_view text) override {
    editorText = text;
    Log("SetEditorText " + editorText);
  }
  void InsertEditorText(std::string_view text) override {
    editorText += text;
    Log("InsertEditorText " + std::string(text));
  }
  void FocusEditor() override { Log("FocusEditor"); }
  void SelectEditorLine(std::int32_t line) override { Log("SelectEditorLine " + std::to_string(line)); }
  void SetEditorFontSize(std::int32_t points) override { fontSize = points; }
  void SetEditorMode(EditorMode mode) override { editorMode = mode; }
  std::string RepeatCountText() override { return repeatCountText; }
  void CreateSpinBoxes() override { spinBoxes = true; }
  void DestroySpinBoxes() override { spinBoxes = false; }
  void AllowDigitsOnly() override { digitsOnly = true; }
  void SetControlsLocked(bool locked) override {
    controlsLocked = locked;
    Log(locked ? "Lock" : "Unlock");
  }
  void SetPaneWidth(std::int32_t twips) override { splitterLeft = twips; }
  std::int32_t SplitterLeft() override { return splitterLeft; }
  void RebuildMacroTree() override { Log("RebuildMacroTree"); }
  WindowHandle MainWindowHandle() override { return mainWindow; }
  WindowHandle TaskbarOwnerHandle() override { return ownerWindow; }
  void SetTitle(std::string_view text) override {
    title = text;
    Log("SetTitle " + title);
  }
  void SetIcon(WindowIcon value) override { icon = value; }
  void SetTopmost(bool value) override {
    topmost = value;
    Log(value ? "SetTopmost on" : "SetTopmost off");
  }
  void ShowInTaskbar(bool shown) override {
    inTaskbar = shown;
    Log(shown ? "ShowInTaskbar on" : "ShowInTaskbar off");
  }
  bool IsVisible() override { return visible; }
  bool IsMinimized() override { return minimized; }
  void Show(WindowShow how) override;
  void BringToFront() override { Log("BringToFront"); }
  void RestorePosition(const FormPosition& value) override { position = value; }
  FormPosition CurrentPosition() override { return position; }
  void Relayout() override {}
  void Destroy() override {
    destroyed = true;
    Log("Destroy");
  }
  void SetOptionChecked(OptionItem item, bool checked) override { optionChecked[item] = checked; }
  void SetOptionEnabled(OptionItem item, bool enabled) override { optionEnabled[item] = enabled; }
  void PopUpFileMenu() override { Log("PopUpFileMenu"); }
  void Flash(FlashKind kind, std::uint32_t count) override {
    Log("Flash " + std::to_string(static_cast<std::uint32_t>(kind)) + " " + std::to_string(count));
  }
  void Beep() override { Log("Beep"); }
  void ShowMessage(std::string_view text) override { Log("ShowMessage " + std::string(text)); }
  void ShowWarning(std::string_view text) override { Log("ShowWarning " + std::string(text)); }
  bool ConfirmOkCancel(std::string_view text) override {
    Log("ConfirmOkCancel " + std::string(text));
    return confirmAnswer;
  }
  bool AnotherCopyRuns() override { return anotherCopy; }
  void EndProgramNow() override {
    Log("EndProgramNow");
    endedNow = true;
  }

  // Entries of the log that start with prefix, in order.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;

  std::string editorText;
  std::string repeatCountText = "1";
  std::int32_t fontSize = 0;
  EditorMode editorMode = EditorMode::kLineNumbersAndRuler;
  bool spinBoxes = false;
  bool digitsOnly = false;
  bool controlsLocked = false;
  std::int32_t splitterLeft = 0;
  WindowHandle mainWindow = 0;
  WindowHandle ownerWindow = 0;
  std::string title = "Tapwright";
  WindowIcon icon = WindowIcon::kIdle;
  bool topmost = false;
  bool inTaskbar = false;
  bool visible = false;
  bool minimized = false;
  FormPosition position;
  bool destroyed = false;
  std::map<OptionItem, bool> optionChecked;
  std::map<OptionItem, bool> optionEnabled;
  bool confirmAnswer = true;
  bool anotherCopy = false;
  bool endedNow = false;
  std::vector<std::string> calls;

 private:
  void Log(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace tapwright::testing
