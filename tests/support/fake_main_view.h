#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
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
  // A new text shows from its start, with the caret there, as the editor shows one.
  void SetEditorText(std::string_view text) override {
    editorText = text;
    editorPlace = {};
    Log("SetEditorText " + editorText);
    EditorChanged();
  }
  void InsertEditorText(std::string_view text) override {
    editorText += text;
    Log("InsertEditorText " + std::string(text));
    EditorChanged();
  }
  void AppendEditorText(std::string_view text) override {
    editorText += text;
    Log("AppendEditorText " + std::string(text));
    EditorChanged();
  }
  // The user types at the end of the text.
  void Type(std::string_view text) {
    editorText += text;
    EditorChanged();
  }
  void FocusEditor() override { Log("FocusEditor"); }
  void SelectEditorLine(std::int32_t line) override { Log("SelectEditorLine " + std::to_string(line)); }
  void SetEditorFontSize(std::int32_t points) override { fontSize = points; }
  void SetEditorMode(EditorMode mode) override { editorMode = mode; }
  void SetEditorLineMarks(const std::vector<LineMark>& marks) override { lineMarks = marks; }
  EditorPlace GetEditorPlace() override { return editorPlace; }
  void SetEditorPlace(const EditorPlace& place) override {
    editorPlace = place;
    Log("SetEditorPlace");
  }
  std::string RepeatCountText() override { return repeatCountText; }
  std::string SpeedText() override { return speedText; }
  void SetSpeedText(std::string_view text) override { speedText = text; }
  std::string RapidFireIntervalText() override { return intervalText; }
  void CreateSpinBoxes() override { spinBoxes = true; }
  void DestroySpinBoxes() override { spinBoxes = false; }
  void AllowDigitsOnly() override { digitsOnly = true; }
  void SetControlsLocked(bool locked) override {
    controlsLocked = locked;
    Log(locked ? "Lock" : "Unlock");
  }
  void SetMainControlsEnabled(bool enabled) override {
    mainControlsEnabled = enabled;
    Log(enabled ? "EnableMainControls on" : "EnableMainControls off");
  }
  void SetEditorLocked(bool locked) override {
    editorLocked = locked;
    Log(locked ? "LockEditor" : "UnlockEditor");
  }
  void SetRecordButtonText(std::string_view text) override {
    recordButtonText = text;
    Log("SetRecordButtonText " + recordButtonText);
  }
  void SetPlayEnabled(bool enabled) override {
    playEnabled = enabled;
    Log(enabled ? "EnablePlay on" : "EnablePlay off");
  }
  void SetFileCommandsEnabled(bool enabled) override {
    fileCommandsEnabled = enabled;
    Log(enabled ? "EnableFileCommands on" : "EnableFileCommands off");
  }
  void SetMacroTreeEnabled(bool enabled) override {
    treeEnabled = enabled;
    Log(enabled ? "EnableTree on" : "EnableTree off");
  }
  void SetPaneWidth(std::int32_t twips) override { splitterLeft = twips; }
  std::int32_t SplitterLeft() override { return splitterLeft; }
  // The macro tree shows every node in a row of its own, in the order given, as if every branch were
  // open; a point anywhere in a row finds its node. It does not model scrolling.
  void ShowMacroTree(const std::vector<MacroTreeNode>& nodes, bool withIcons) override {
    treeNodes = nodes;
    treeIcons = withIcons;
    selectedTreeNode.reset();
    Log("ShowMacroTree " + std::to_string(nodes.size()));
  }
  std::optional<std::int32_t> MacroTreeNodeAt(std::int32_t xTwips, std::int32_t yTwips) override {
    if (xTwips < 0 || xTwips >= kTreeWidthTwips || yTwips < 0) return std::nullopt;
    const std::int32_t row = yTwips / kTreeRowTwips;
    if (static_cast<std::size_t>(row) >= treeNodes.size()) return std::nullopt;
    return row;
  }
  void SelectMacroTreeNode(std::int32_t node) override {
    selectedTreeNode = node;
    Log("SelectMacroTreeNode " + std::to_string(node));
  }
  std::optional<std::int32_t> SelectedMacroTreeNode() override { return selectedTreeNode; }
  void PopUpTreeMenu() override { Log("PopUpTreeMenu"); }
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
  void Relayout() override { ++relayouts; }
  void Destroy() override {
    destroyed = true;
    Log("Destroy");
  }
  void SetOptionChecked(OptionItem item, bool checked) override { optionChecked[item] = checked; }
  void SetOptionEnabled(OptionItem item, bool enabled) override { optionEnabled[item] = enabled; }
  void PopUpFileMenu() override { Log("PopUpFileMenu"); }
  void SetHelpItemEnabled(HelpItem item, bool enabled) override { helpEnabled[item] = enabled; }
  void SetRapidFireChecked(RapidFireMode mode, bool checked) override { rapidFireChecked[mode] = checked; }
  void SetCommandMenuEnabled(bool enabled) override { commandMenuEnabled = enabled; }
  void SetFileStatusText(std::string_view text) override {
    fileStatusText = text;
    Log("SetFileStatusText " + fileStatusText);
  }
  void SetStatusText(std::string_view text) override {
    statusText = text;
    Log("SetStatusText " + statusText);
  }
  void SetLineStatusText(std::string_view text) override {
    lineStatusText = text;
    Log("SetLineStatusText " + lineStatusText);
  }
  void ShowOptionsDialog(OptionsDialog& dialog) override {
    Log("ShowOptionsDialog");
    ++optionsDialogOpenings;
    if (onOptionsDialog) onOptionsDialog(dialog);
  }
  void Flash(FlashKind kind, std::uint32_t count) override {
    Log("Flash " + std::to_string(static_cast<std::uint32_t>(kind)) + " " + std::to_string(count));
  }
  void Beep() override { Log("Beep"); }
  void ShowMessage(std::string_view text) override { ShowBox("ShowMessage " + std::string(text)); }
  void ShowWarning(std::string_view text) override { ShowBox("ShowWarning " + std::string(text)); }
  bool ConfirmOkCancel(std::string_view text) override {
    ShowBox("ConfirmOkCancel " + std::string(text));
    return confirmAnswer;
  }
  OtherCopy FindOtherCopy() override { return otherCopy; }
  void EndProgramNow() override {
    Log("EndProgramNow");
    endedNow = true;
  }

  // Entries of the log that start with prefix, in order.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const;

  std::string editorText;
  std::string repeatCountText = "1";
  std::string speedText = "100";
  std::string intervalText = "100";
  std::int32_t fontSize = 0;
  EditorMode editorMode = EditorMode::kLineNumbersAndRuler;
  EditorPlace editorPlace;
  bool spinBoxes = false;
  bool digitsOnly = false;
  bool controlsLocked = false;
  bool mainControlsEnabled = true;
  bool editorLocked = false;
  std::string recordButtonText = "記録";
  bool playEnabled = true;
  bool fileCommandsEnabled = true;
  bool commandMenuEnabled = true;
  bool treeEnabled = true;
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
  std::map<HelpItem, bool> helpEnabled;
  std::map<RapidFireMode, bool> rapidFireChecked;
  std::string statusText;
  std::string lineStatusText;
  std::vector<LineMark> lineMarks;
  std::string fileStatusText;
  static constexpr std::int32_t kTreeRowTwips = 240;
  static constexpr std::int32_t kTreeWidthTwips = 2000;
  std::vector<MacroTreeNode> treeNodes;
  bool treeIcons = false;
  std::optional<std::int32_t> selectedTreeNode;
  // Told of every change of the editor's text, the program's own too, as the real editor tells.
  std::function<void()> onEditorChanged;
  // Runs while the options dialog is open, with its logic, which a test drives through a view of its own.
  std::function<void(OptionsDialog&)> onOptionsDialog;
  int optionsDialogOpenings = 0;
  int relayouts = 0;
  bool confirmAnswer = true;
  // Runs while a message box is open, with its log entry, as the box's own message loop would.
  std::function<void(const std::string& box)> whileBoxOpen;
  int openBoxes = 0;
  int mostBoxesOpen = 0;
  OtherCopy otherCopy = OtherCopy::kNone;
  bool endedNow = false;
  std::vector<std::string> calls;

 private:
  void Log(std::string call) { calls.push_back(std::move(call)); }
  void ShowBox(const std::string& call) {
    Log(call);
    ++openBoxes;
    mostBoxesOpen = std::max(mostBoxesOpen, openBoxes);
    if (whileBoxOpen) whileBoxOpen(call);
    --openBoxes;
  }
  void EditorChanged() {
    if (onEditorChanged) onEditorChanged();
  }
};

}  // namespace tapwright::testing
