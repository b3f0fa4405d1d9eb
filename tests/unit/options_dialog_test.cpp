// The options dialog's logic over a fake window and the fake desktop: what it loads from the settings
// file, how its lists are edited, what Apply writes and changes on the main window, and the file
// association buttons.
#include "options/options_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "main_controller_fixture.h"
#include "platform/virtual_keys.h"
#include "settings/setting_keys.h"
#include "support/fake_desktop.h"
#include "support/fake_options_view.h"
#include "text/split_text.h"

namespace tapwright {

// Readable failures.
void PrintTo(const HotkeyBoxValue& value, std::ostream* out) {
  *out << "{key " << value.keyCode << ", modifiers " << value.modifiers << ", \"" << value.text << "\"}";
}
// GoogleTest finds these overloads through the namespace of the types they print, so they have to
// stay outside the unnamed namespace below.
void PrintTo(const MacroHotkeyRow& row, std::ostream* out) {
  *out << "{\"" << row.hotkey << "\", \"" << row.file << "\", tag \"" << row.tag << "\"}";
}
void PrintTo(const ScheduleRow& row, std::ostream* out) {
  *out << "{\"" << row.kind << "\", \"" << row.time << "\", \"" << row.file << "\"}";
}

namespace {

namespace s = setting;

using vk::kDelete;
using vk::kF11;
using vk::kF12;
using vk::kF5;
using vk::kF6;
using vk::kPause;
constexpr std::string_view kDuplicate = "既に同じホットキーが登録されています";
// Subkeys come before the keys that hold them. The removal tests go through this list to see that
// none is left.
constexpr std::string_view kAssociationKeys[] = {"tpw_auto_file\\Shell\\open\\command",
                                                 "tpw_auto_file\\Shell\\open",
                                                 "tpw_auto_file\\Shell",
                                                 "tpw_auto_file\\DefaultIcon",
                                                 "tpw_auto_file",
                                                 ".tpw"};

// The main window as the dialog changes it, one entry per call.
class FakeTarget final : public OptionsTarget {
 public:
  std::int32_t EditorFontSize() override { return fontSize; }
  // Stores the size as well as logging the call, so a dialog loaded afterwards reads the new size
  // back.
  void SetEditorFontSize(std::int32_t points) override {
    fontSize = points;
    calls.push_back("SetEditorFontSize " + std::to_string(points));
  }
  void ShowEditor(std::optional<std::int32_t> layout) override {
    // A call without a layout is logged as "keeps", so it can be told from one that chooses layout
    // 0.
    calls.push_back("ShowEditor " + (layout ? std::to_string(*layout) : std::string("keeps")));
  }
  void HideEditor() override { calls.push_back("HideEditor"); }
  void SetRecordingKeys(std::uint16_t moveKey, std::uint16_t clickKey) override {
    calls.push_back("SetRecordingKeys " + std::to_string(moveKey) + " " + std::to_string(clickKey));
  }

  // Differs from the sizes in the test files, so a dialog that showed the file's size instead of
  // the editor's would be noticed.
  std::int32_t fontSize = 11;
  std::vector<std::string> calls;
};

class OptionsDialogTest : public ::testing::Test {
 public:
  // The file as the program keeps it, in Shift-JIS.
  void Settings(std::string lines) {
    // Puts the section header before the lines, so an empty argument gives a file with the section
    // and no keys. The call to value() throws if a test's text has no Shift-JIS form.
    desktop.AddFile(std::string(kIni), desktop.codec.EncodeCp932("[Macro]\r\n" + lines).value());
  }
  // A missing file reads as empty text.
  std::string IniText() { return desktop.codec.DecodeCp932(desktop.ReadFileBytes(kIni).value_or("")); }
  void Open() { dialog.Load(view); }
  // Types a hotkey into the per-macro box and a file into its file box.
  void EnterMacroHotkey(std::int32_t key, std::int32_t shift, std::string file) {
    // The shift state given here is that of a key press. The box turns it into the modifier bits
    // that the rows and the settings hold.
    view.PressHotkey(HotkeyBox::kMacro, key, shift);
    view.fileBoxes[FileBox::kMacroHotkeyFile] = std::move(file);
  }
  // The keys of the section in the order the file holds them.
  std::vector<std::string> IniKeys() {
    std::vector<std::string> keys;
    const std::string text = IniText();
    for (const std::string_view line : SplitText(text, "\r\n")) {
      const std::size_t equals = line.find('=');
      // Lines without an equals sign, such as the section header, are passed over.
      if (equals != line.npos) keys.emplace_back(line.substr(0, equals));
    }
    return keys;
  }

  // The order of these members matters: settings and dialog are built from desktop and target and
  // keep using them, so those have to be declared first.
  testing::FakeDesktop desktop;
  testing::FakeOptionsView view;
  FakeTarget target;
  SettingsFile settings{desktop, desktop.codec, std::string(kIni)};
  OptionsDialog dialog{desktop.platform(), settings, "C:\\Tapwright", target};
};

// The modifiers are the bits Windows uses for hotkeys: 1 is Alt, 2 is Ctrl and 4 is Shift, so 3
// stands for Alt + Ctrl.
HotkeyBoxValue Box(std::int32_t key, std::int32_t modifiers, std::string text) {
  return {key, modifiers, std::move(text)};
}

TEST_F(OptionsDialogTest, WithoutTheSectionEverySettingOpensAtItsDefault) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
  };
  // The second file holds known keys under another section, which must not be picked up.
  const Case cases[] = {{"no settings file", std::nullopt},
                        {"another section only", "[Other]\r\nTextMode=3\r\nHotkey=65|0|A|a.txt\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These locals hide the fixture's members on purpose: each case needs a desktop with its own
    // settings file, or with none.
    testing::FakeDesktop desktop;
    if (c.file) desktop.AddFile(std::string(kIni), *c.file);
    SettingsFile settings{desktop, desktop.codec, std::string(kIni)};
    testing::FakeOptionsView view;
    FakeTarget target;
    OptionsDialog dialog{desktop.platform(), settings, "C:\\Tapwright", target};
    dialog.Load(view);

    EXPECT_EQ(view.fontSizeChoices,
              (std::vector<std::string>{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24"}));
    EXPECT_EQ(view.fontSizeText, std::to_string(target.fontSize)) << "the editor's size, not the file's";
    EXPECT_EQ(view.endNotifier, 0);
    EXPECT_TRUE(view.editorShown);
    EXPECT_EQ(view.editorLayout, 0);
    EXPECT_TRUE(view.editorLayoutEnabled);
    EXPECT_EQ(view.Hotkey(HotkeyBox::kShowHide), Box(122, 1, "Alt + F11"));
    EXPECT_EQ(view.Hotkey(HotkeyBox::kRecord), Box(122, 0, "F11"));
    EXPECT_EQ(view.Hotkey(HotkeyBox::kPlayAbort), Box(19, 0, "Pause"));
    EXPECT_EQ(view.Hotkey(HotkeyBox::kPauseResume), Box(0, 0, ""));
    EXPECT_EQ(view.Hotkey(HotkeyBox::kMoveKey), Box(0, 0, ""));
    EXPECT_EQ(view.Hotkey(HotkeyBox::kClickKey), Box(0, 0, ""));
    EXPECT_EQ(view.fileBoxes[FileBox::kStartMacro], "");
    // Without a stored Linkage the file type counts as not associated, so Associate is on offer
    // and Remove is not.
    EXPECT_TRUE(view.buttonEnabled[AssociationButton::kAssociate]);
    EXPECT_FALSE(view.buttonEnabled[AssociationButton::kRemove]);
    EXPECT_TRUE(view.macroRows.empty());
    EXPECT_TRUE(view.scheduleRows.empty());
    EXPECT_EQ(view.PickerText(), "0:00:00");
    EXPECT_TRUE(view.messages.empty());
  }
}

TEST_F(OptionsDialogTest, StoredValuesFillTheirControls) {
  // HotkeyVMod=3 combines Alt and Ctrl. Linkage=8 is the stored form of "associated", which turns
  // the two association buttons around. The recording keys have no modifier setting and may be
  // bare modifier keys: 160 and 162 are the left Shift and the left Ctrl.
  Settings(
      "EndNotifer=2\r\nTextMode=1\r\nHotkeyV=65\r\nHotkeyVMod=3\r\nHotkeyRec=120\r\nHotkeyRecMod=0\r\n"
      "HotkeyPlay=121\r\nHotkeyPlayMod=4\r\nHotkeyStop=145\r\nHotkeyStopMod=0\r\nRecKeyMouse=160\r\n"
      "RecKeyClick=162\r\nDefMacro=C:\\m\\start.txt\r\nLinkage=8\r\n");
  Open();
  EXPECT_EQ(view.endNotifier, 2);
  EXPECT_TRUE(view.editorShown);
  EXPECT_EQ(view.editorLayout, 1);
  EXPECT_EQ(view.Hotkey(HotkeyBox::kShowHide), Box(65, 3, "Alt + Ctrl + A"));
  EXPECT_EQ(view.Hotkey(HotkeyBox::kRecord), Box(120, 0, "F9"));
  EXPECT_EQ(view.Hotkey(HotkeyBox::kPlayAbort), Box(121, 4, "Shift + F10"));
  EXPECT_EQ(view.Hotkey(HotkeyBox::kPauseResume), Box(145, 0, "ScrollLock"));
  EXPECT_EQ(view.Hotkey(HotkeyBox::kMoveKey), Box(160, 0, "LShift"));
  EXPECT_EQ(view.Hotkey(HotkeyBox::kClickKey), Box(162, 0, "LCtrl"));
  EXPECT_EQ(view.fileBoxes[FileBox::kStartMacro], "C:\\m\\start.txt");
  EXPECT_FALSE(view.buttonEnabled[AssociationButton::kAssociate]);
  EXPECT_TRUE(view.buttonEnabled[AssociationButton::kRemove]);
}

TEST_F(OptionsDialogTest, TheCheckBoxEnablesTheLayoutsAndKeepsTheirChoice) {
  Settings("TextMode=2\r\n");
  Open();
  ASSERT_TRUE(view.editorLayoutEnabled);
  // The test sets the tick itself and then calls the handler, as a click on the real box would.
  // The handler reads the new state from the view.
  view.editorShown = false;
  dialog.OnEditorShownClicked();
  EXPECT_FALSE(view.editorLayoutEnabled);
  EXPECT_EQ(view.editorLayout, 2);
  view.editorShown = true;
  dialog.OnEditorShownClicked();
  EXPECT_TRUE(view.editorLayoutEnabled);
  EXPECT_EQ(view.editorLayout, 2);
}

TEST_F(OptionsDialogTest, AHiddenEditorOpensUntickedAndTickingWithoutALayoutChoosesTheFirst) {
  Settings("TextMode=3\r\n");
  // Emptied before loading, so the check below proves that Load chose no layout. TextMode=3 means
  // hidden and says nothing about which layout to use once the editor is shown again.
  view.editorLayout.reset();
  Open();
  EXPECT_FALSE(view.editorShown);
  EXPECT_FALSE(view.editorLayoutEnabled);
  EXPECT_EQ(view.editorLayout, std::nullopt);
  view.editorShown = true;
  dialog.OnEditorShownClicked();
  // The first layout is filled in when the box is ticked, so Apply has a value to write instead of
  // the 3 that stood there.
  EXPECT_EQ(view.editorLayout, 0);
  dialog.OnApply();
  EXPECT_EQ(settings.ReadInt(s::kTextMode, -1), 0);
  EXPECT_EQ(target.calls.back(), "ShowEditor 0");
}

TEST_F(OptionsDialogTest, UntickingTheBoxHidesTheEditorAtOnceAndWritesThree) {
  Settings("TextMode=1\r\n");
  Open();
  view.editorShown = false;
  dialog.OnEditorShownClicked();
  dialog.OnApply();
  EXPECT_EQ(settings.ReadInt(s::kTextMode, -1), 3);
  // Counted over the log because Apply makes other calls too. The editor changes on Apply, not on
  // the click: the Cancel test below unticks the box and finds no call at all.
  EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), "HideEditor"), 1);
  EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), "ShowEditor 1"), 0);

  // Cleared so that the counts below belong to the second Apply alone.
  target.calls.clear();
  view.editorShown = true;
  dialog.OnEditorShownClicked();
  view.SelectEditorLayout(2);
  dialog.OnApply();
  EXPECT_EQ(settings.ReadInt(s::kTextMode, -1), 2);
  EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), "ShowEditor 2"), 1);
  EXPECT_EQ(std::count(target.calls.begin(), target.calls.end(), "HideEditor"), 0);
}

TEST_F(OptionsDialogTest, AddingTwoHotkeysGivesTwoRowsAndTheSameHotkeyAgainIsRefused) {
  Open();
  EnterMacroHotkey(kF5, 0, "C:\\m\\a.txt");
  dialog.OnAddMacroHotkey();
  EnterMacroHotkey(kF5, kShiftStateCtrl, "C:\\m\\b.txt");
  dialog.OnAddMacroHotkey();
  const std::vector<MacroHotkeyRow> twoRows = {{"F5", "C:\\m\\a.txt", "116|0|F5|C:\\m\\a.txt"},
                                               {"Ctrl + F5", "C:\\m\\b.txt", "116|2|Ctrl + F5|C:\\m\\b.txt"}};
  EXPECT_EQ(view.macroRows, twoRows);
  EXPECT_TRUE(view.messages.empty());
  // The boxes are emptied; the hotkey box keeps its pair.
  EXPECT_EQ(view.Hotkey(HotkeyBox::kMacro), Box(kF5, kHotkeyControl, ""));
  EXPECT_EQ(view.fileBoxes[FileBox::kMacroHotkeyFile], "");

  EnterMacroHotkey(kF5, 0, "C:\\m\\c.txt");
  dialog.OnAddMacroHotkey();
  EXPECT_EQ(view.messages, std::vector<std::string>{std::string(kDuplicate)});
  EXPECT_EQ(view.macroRows, twoRows);
  EXPECT_EQ(view.fileBoxes[FileBox::kMacroHotkeyFile], "C:\\m\\c.txt") << "a refusal keeps the inputs";
}

TEST_F(OptionsDialogTest, AddAndChangeDoNothingWithAnEmptyInput) {
  Open();
  EnterMacroHotkey(kF5, 0, "C:\\m\\a.txt");
  dialog.OnAddMacroHotkey();
  // Selects the row so that Change has something it could alter; without a selection it would do
  // nothing anyway and the test would prove little.
  view.selectedMacroRow = 0;
  struct Case {
    const char* what;
    std::string hotkeyText;
    std::string file;
  };
  const Case cases[] = {{"no hotkey", "", "C:\\m\\b.txt"}, {"no file", "F6", ""}, {"neither", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.PressHotkey(HotkeyBox::kMacro, kF6, 0);
    // Replaces the text but leaves the key code of F6 in place. An empty text alone is therefore
    // enough for the hotkey to count as missing.
    view.SetHotkeyText(HotkeyBox::kMacro, c.hotkeyText);
    view.fileBoxes[FileBox::kMacroHotkeyFile] = c.file;
    dialog.OnAddMacroHotkey();
    dialog.OnChangeMacroHotkey();
    EXPECT_EQ(view.macroRows.size(), 1u);
    EXPECT_EQ(view.macroRows[0].file, "C:\\m\\a.txt");
    EXPECT_TRUE(view.messages.empty());
  }
}

TEST_F(OptionsDialogTest, ChangeRewritesTheSelectedRowAndRefusesAnotherRowsHotkey) {
  // Two bars part the rows and single bars part the fields within a row.
  Settings("Hotkey=116|0|F5|C:\\m\\a.txt||116|2|Ctrl + F5|C:\\m\\b.txt\r\n");
  Open();
  EnterMacroHotkey(kF6, kShiftStateShift, "C:\\m\\c.txt");
  dialog.OnChangeMacroHotkey();
  EXPECT_EQ(view.macroRows[0].file, "C:\\m\\a.txt") << "no row is selected";

  view.selectedMacroRow = 0;
  // Ctrl + F5 belongs to the second row, so the first one may not take it.
  EnterMacroHotkey(kF5, kShiftStateCtrl, "C:\\m\\c.txt");
  dialog.OnChangeMacroHotkey();
  EXPECT_EQ(view.messages, std::vector<std::string>{std::string(kDuplicate)});
  EXPECT_EQ(view.macroRows[0].tag, "116|0|F5|C:\\m\\a.txt");

  // Its own hotkey again, with another file.
  EnterMacroHotkey(kF5, 0, "C:\\m\\d.txt");
  // The row being changed is left out of the search for duplicates. Otherwise its file could not
  // be replaced without also picking a new hotkey.
  dialog.OnChangeMacroHotkey();
  EXPECT_EQ(view.macroRows[0], (MacroHotkeyRow{"F5", "C:\\m\\d.txt", "116|0|F5|C:\\m\\d.txt"}));
  EnterMacroHotkey(kF6, kShiftStateShift, "C:\\m\\e.txt");
  dialog.OnChangeMacroHotkey();
  EXPECT_EQ(view.macroRows[0],
            (MacroHotkeyRow{"Shift + F6", "C:\\m\\e.txt", "117|4|Shift + F6|C:\\m\\e.txt"}));
  EXPECT_EQ(view.macroRows[1].tag, "116|2|Ctrl + F5|C:\\m\\b.txt");
  EXPECT_EQ(view.Hotkey(HotkeyBox::kMacro).text, "Shift + F6") << "Change keeps the inputs";
  EXPECT_EQ(view.fileBoxes[FileBox::kMacroHotkeyFile], "C:\\m\\e.txt");
  // The one message is still that of the earlier refusal; the two changes after it were accepted.
  EXPECT_EQ(view.messages.size(), 1u);
}

TEST_F(OptionsDialogTest, AMacroHotkeyThatAnotherHotkeyHasIsRefusedAtAddAndChangeNamingIt) {
  struct Case {
    const char* what;
    std::int32_t key;
    std::int32_t shift;
    // Empty: the row is taken.
    std::string message;
  };
  const Case cases[] = {
      {"the record key", kF11, 0, "「F11」は「記録」のホットキーと同じです"},
      {"the show/hide key", kF11, kShiftStateAlt, "「Alt + F11」は「表示/非表示」のホットキーと同じです"},
      {"the play/abort key", kPause, 0, "「Pause」は「再生/中断」のホットキーと同じです"},
      {"the pause/resume key", kF6, kShiftStateCtrl,
       "「Ctrl + F6」は「一時停止/再開」のホットキーと同じです"},
      {"another row's key", kF5, kShiftStateShift, std::string(kDuplicate)},
      {"a key of none of them", kF11, kShiftStateShift, ""},
      {"the modifiers of one without its key", 0, kShiftStateAlt, ""},
  };
  Settings(
      "HotkeyStop=117\r\nHotkeyStopMod=2\r\nHotkey=116|0|F5|C:\\m\\a.txt||116|4|Shift + F5|C:\\m\\b.txt\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool change : {false, true}) {
      SCOPED_TRACE(change ? "change" : "add");
      view = testing::FakeOptionsView();
      Open();
      const std::vector<MacroHotkeyRow> before = view.macroRows;
      view.selectedMacroRow = 0;
      EnterMacroHotkey(c.key, c.shift, "C:\\m\\c.txt");
      const std::string text = view.Hotkey(HotkeyBox::kMacro).text;
      change ? dialog.OnChangeMacroHotkey() : dialog.OnAddMacroHotkey();
      if (c.message.empty()) {
        EXPECT_TRUE(view.messages.empty());
        ASSERT_EQ(view.macroRows.size(), before.size() + (change ? 0 : 1));
        EXPECT_EQ(change ? view.macroRows[0].hotkey : view.macroRows.back().hotkey, text);
      } else {
        EXPECT_EQ(view.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(view.macroRows, before);
        EXPECT_EQ(view.fileBoxes[FileBox::kMacroHotkeyFile], "C:\\m\\c.txt") << "a refusal keeps the inputs";
      }
    }
  }
}

TEST_F(OptionsDialogTest, TheGlobalHotkeysCountAsTheirBoxesHoldThemNow) {
  Settings("HotkeyRec=122\r\nHotkeyRecMod=0\r\n");
  Open();
  view.PressHotkey(HotkeyBox::kRecord, kF12, kShiftStateCtrl);
  EnterMacroHotkey(kF12, kShiftStateCtrl, "C:\\m\\a.txt");
  dialog.OnAddMacroHotkey();
  EXPECT_EQ(view.messages, std::vector<std::string>{"「Ctrl + F12」は「記録」のホットキーと同じです"});
  EnterMacroHotkey(kF11, 0, "C:\\m\\a.txt");
  dialog.OnAddMacroHotkey();
  EXPECT_EQ(view.messages.size(), 1u) << "F11 is free once the record hotkey is another";
  EXPECT_EQ(view.macroRows, (std::vector<MacroHotkeyRow>{{"F11", "C:\\m\\a.txt", "122|0|F11|C:\\m\\a.txt"}}));
}

TEST_F(OptionsDialogTest, ARowWithAnotherTextForTheSameKeysIsADuplicate) {
  // A display text edited by hand.
  Settings("Hotkey=116|2|Strg + F5|C:\\m\\a.txt\r\n");
  Open();
  EnterMacroHotkey(kF5, kShiftStateCtrl, "C:\\m\\b.txt");
  dialog.OnAddMacroHotkey();
  EXPECT_EQ(view.messages, std::vector<std::string>{std::string(kDuplicate)});
  EXPECT_EQ(view.macroRows.size(), 1u);
}

TEST_F(OptionsDialogTest, ApplyRefusesTwoHotkeysWithTheSameKeysAndWritesNothing) {
  struct Case {
    const char* what;
    HotkeyBox box;
    std::int32_t key;
    std::int32_t shift;
    std::string message;
  };
  const Case cases[] = {
      {"a global hotkey a row has", HotkeyBox::kPlayAbort, kF5, 0,
       "「F5」が「再生/"
       "中断」とマクロ「C:\\m\\a.txt」の両方のホットキーになっています。どちらかを変えてください"},
      {"two global hotkeys", HotkeyBox::kPauseResume, kF11, kShiftStateAlt,
       "「Alt + "
       "F11」が「表示/非表示」と「一時停止/再開」の両方のホットキーになっています。どちらかを変えてください"},
  };
  Settings("Hotkey=116|0|F5|C:\\m\\a.txt\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view = testing::FakeOptionsView();
    Open();
    view.PressHotkey(c.box, c.key, c.shift);
    view.fontSizeText = "20";
    const std::string before = IniText();
    const int writesBefore = desktop.writeCount;
    dialog.OnOk();
    EXPECT_EQ(view.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(view.closed, 0);
    EXPECT_EQ(desktop.writeCount, writesBefore);
    EXPECT_EQ(IniText(), before);
    EXPECT_TRUE(target.calls.empty()) << "the main window is left as it was";

    view.PressHotkey(c.box, kDelete, 0);
    dialog.OnOk();
    EXPECT_EQ(view.closed, 1) << "an empty box takes no key";
    EXPECT_EQ(view.messages.size(), 1u);
    target.calls.clear();
  }
}

TEST_F(OptionsDialogTest, DeleteRemovesTheSelectedRowAndEmptiesTheInputs) {
  Settings("Hotkey=116|0|F5|C:\\m\\a.txt||116|2|Ctrl + F5|C:\\m\\b.txt\r\n");
  Open();
  EnterMacroHotkey(kF6, 0, "C:\\m\\c.txt");
  // Without a selection the inputs stay as well; they are emptied as part of a deletion.
  dialog.OnDeleteMacroHotkey();
  EXPECT_EQ(view.macroRows.size(), 2u) << "no row is selected";
  EXPECT_EQ(view.fileBoxes[FileBox::kMacroHotkeyFile], "C:\\m\\c.txt");

  view.selectedMacroRow = 1;
  dialog.OnDeleteMacroHotkey();
  ASSERT_EQ(view.macroRows.size(), 1u);
  EXPECT_EQ(view.macroRows[0].hotkey, "F5");
  EXPECT_EQ(view.Hotkey(HotkeyBox::kMacro).text, "");
  EXPECT_EQ(view.fileBoxes[FileBox::kMacroHotkeyFile], "");
}

TEST_F(OptionsDialogTest, ARowOrFileWithTheListsSeparatorIsRefusedWithAMessage) {
  Settings("Hotkey=116|0|F5|C:\\m\\a.txt\r\n");
  Open();
  // A bar inside the file name would be taken for the separator when the list is read back, and
  // the row would fall apart. Add and Change both check for it, so two messages are expected.
  EnterMacroHotkey(kF6, 0, "C:\\m\\a|b.txt");
  dialog.OnAddMacroHotkey();
  view.selectedMacroRow = 0;
  dialog.OnChangeMacroHotkey();
  EXPECT_EQ(view.macroRows, (std::vector<MacroHotkeyRow>{{"F5", "C:\\m\\a.txt", "116|0|F5|C:\\m\\a.txt"}}));
  ASSERT_EQ(view.messages.size(), 2u);
  EXPECT_NE(view.messages[0].find("「|」"), std::string::npos) << view.messages[0];

  // The schedule list parts its rows with a bar too, so the same name is refused there.
  view.fileBoxes[FileBox::kScheduleFile] = "C:\\m\\a|b.txt";
  dialog.OnAddSchedule();
  EXPECT_TRUE(view.scheduleRows.empty());
  EXPECT_EQ(view.messages.size(), 3u);
  // A comma belongs in a path, and the schedule reads the path whole.
  view.fileBoxes[FileBox::kScheduleFile] = "C:\\m\\a,b.txt";
  dialog.OnAddSchedule();
  // No kind and no time were chosen in this test, so the row gets the first kind and the picker's
  // 0:00:00.
  EXPECT_EQ(view.scheduleRows, (std::vector<ScheduleRow>{{"停止", "0:00:00", "C:\\m\\a,b.txt"}}));
  EXPECT_EQ(view.messages.size(), 3u);
}

TEST_F(OptionsDialogTest, ARowClickShowsTheRowsHotkeyWhateverTheBoxHeld) {
  Settings(
      "Hotkey=46|2|Ctrl + Delete|C:\\m\\x.txt||116|0|F5|C:\\m\\a.txt||8|1|Alt + BackSpace|C:\\m\\y.txt\r\n");
  Open();
  view.PressHotkey(HotkeyBox::kMacro, 'A', kShiftStateShift | kShiftStateAlt);
  dialog.OnMacroHotkeyRowClick(0);
  EXPECT_EQ(view.Hotkey(HotkeyBox::kMacro), Box(kDelete, kHotkeyControl, "Ctrl + Delete"));
  EXPECT_EQ(view.fileBoxes[FileBox::kMacroHotkeyFile], "C:\\m\\x.txt");
  dialog.OnMacroHotkeyRowClick(1);
  EXPECT_EQ(view.Hotkey(HotkeyBox::kMacro), Box(kF5, 0, "F5"));
  dialog.OnMacroHotkeyRowClick(2);
  EXPECT_EQ(view.Hotkey(HotkeyBox::kMacro), Box(8, kHotkeyAlt, "Alt + BackSpace"));
  EXPECT_EQ(view.fileBoxes[FileBox::kMacroHotkeyFile], "C:\\m\\y.txt");
  dialog.OnMacroHotkeyRowClick(3);
  EXPECT_EQ(view.fileBoxes[FileBox::kMacroHotkeyFile], "C:\\m\\y.txt") << "no such row";
}

TEST_F(OptionsDialogTest, AStoredCtrlDeleteOpensAsItIsAndIsWrittenBackUnchanged) {
  Settings("HotkeyV=46\r\nHotkeyVMod=2\r\nHotkeyStop=8\r\nHotkeyStopMod=4\r\n");
  Open();
  EXPECT_EQ(view.Hotkey(HotkeyBox::kShowHide), Box(kDelete, kHotkeyControl, "Ctrl + Delete"));
  EXPECT_EQ(view.Hotkey(HotkeyBox::kPauseResume), Box(8, kHotkeyShift, "Shift + BackSpace"));
  dialog.OnApply();
  EXPECT_EQ(settings.ReadInt(s::kHotkeyV, -1), kDelete);
  EXPECT_EQ(settings.ReadInt(s::kHotkeyVMod, -1), kHotkeyControl);
  EXPECT_EQ(settings.ReadInt(s::kHotkeyStop, -1), 8);
  EXPECT_EQ(settings.ReadInt(s::kHotkeyStopMod, -1), kHotkeyShift);
}

TEST_F(OptionsDialogTest, ApplyJoinsTheRowsTagsWithOneSeparatorAndRemovesTheKeyWithoutRows) {
  Settings("Hotkey=65|0|A|C:\\m\\old.txt\r\nAuto=毎日,9:00:00,C:\\m\\old.txt\r\n");
  Open();
  // Deletes the row loaded from the file, so the value written later comes from the two added rows
  // alone.
  view.selectedMacroRow = 0;
  dialog.OnDeleteMacroHotkey();
  EnterMacroHotkey(kF5, 0, "C:\\m\\a.txt");
  dialog.OnAddMacroHotkey();
  EnterMacroHotkey(kF5, kShiftStateCtrl, "C:\\m\\b.txt");
  dialog.OnAddMacroHotkey();
  dialog.OnApply();
  EXPECT_EQ(settings.ReadIniString(s::kHotkey), "116|0|F5|C:\\m\\a.txt||116|2|Ctrl + F5|C:\\m\\b.txt");

  // Deletes the last row first, so that index 0 still names the row that is left.
  for (const int row : {1, 0}) {
    view.selectedMacroRow = row;
    dialog.OnDeleteMacroHotkey();
  }
  view.selectedScheduleRow = 0;
  dialog.OnDeleteSchedule();
  dialog.OnApply();
  // The key itself has to go: a line reading "Hotkey=" with nothing after it would also fail here.
  EXPECT_EQ(IniText().find("Hotkey="), std::string::npos) << IniText();
  EXPECT_EQ(IniText().find("Auto="), std::string::npos) << IniText();
}

TEST_F(OptionsDialogTest, ApplyWritesEverySettingInOneReplaceInItsOrder) {
  Settings("");
  Open();
  EnterMacroHotkey(kF5, 0, "C:\\m\\a.txt");
  dialog.OnAddMacroHotkey();
  view.fileBoxes[FileBox::kScheduleFile] = "C:\\m\\b.txt";
  dialog.OnAddSchedule();
  view.fontSizeText = "14";
  view.PressHotkey(HotkeyBox::kMoveKey, 'Q', 0);
  view.PressHotkey(HotkeyBox::kClickKey, 'W', 0);
  const int writesBefore = desktop.writeCount;
  dialog.OnApply();
  EXPECT_EQ(desktop.writeCount, writesBefore + 1);
  EXPECT_EQ(IniKeys(),
            (std::vector<std::string>{"DefMacro", "FontSize", "HotkeyV", "HotkeyVMod", "HotkeyRec",
                                      "HotkeyRecMod", "HotkeyPlay", "HotkeyPlayMod", "HotkeyStop",
                                      "HotkeyStopMod", "RecKeyMouse", "RecKeyClick", "EndNotifer", "WinWait",
                                      "CheckBeforePlay", "TextMode", "Hotkey", "Auto", "Linkage"}));
  EXPECT_EQ(settings.ReadIniString(s::kFontSize), "14");
  EXPECT_EQ(settings.ReadInt(s::kRecKeyMouse, -1), 'Q');
  EXPECT_EQ(settings.ReadInt(s::kRecKeyClick, -1), 'W');
  EXPECT_EQ(settings.ReadInt(s::kLinkage, -1), 9);
  EXPECT_EQ(settings.ReadIniString(s::kAuto), "停止,0:00:00,C:\\m\\b.txt");
  // The main window changes in the same order.
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{"SetEditorFontSize 14", "SetRecordingKeys 81 87", "ShowEditor 0"}));
  EXPECT_EQ(view.closed, 0);
}

TEST_F(OptionsDialogTest, OkAppliesAndClosesAndCancelClosesWritingNothing) {
  Settings("HotkeyPlay=19\r\nHotkey=65|0|A|C:\\m\\a.txt\r\n");
  Open();
  view.PressHotkey(HotkeyBox::kPlayAbort, kF6, kShiftStateCtrl);
  EnterMacroHotkey(kF5, 0, "C:\\m\\b.txt");
  dialog.OnAddMacroHotkey();
  view.editorShown = false;
  dialog.OnEditorShownClicked();
  const std::string before = IniText();
  const int writesBefore = desktop.writeCount;
  dialog.OnCancel();
  EXPECT_EQ(view.closed, 1);
  EXPECT_EQ(IniText(), before);
  EXPECT_EQ(desktop.writeCount, writesBefore);
  EXPECT_TRUE(target.calls.empty());

  testing::FakeOptionsView again;
  dialog.Load(again);
  again.PressHotkey(HotkeyBox::kPlayAbort, kF6, kShiftStateCtrl);
  dialog.OnOk();
  EXPECT_EQ(again.closed, 1);
  EXPECT_EQ(settings.ReadInt(s::kHotkeyPlay, -1), kF6);
  EXPECT_EQ(settings.ReadInt(s::kHotkeyPlayMod, -1), kHotkeyControl);
}

TEST_F(OptionsDialogTest, AFailedWriteIsShownWithItsReasonsAndOkStaysOpen) {
  Settings("HotkeyPlay=19\r\n");
  Open();
  view.PressHotkey(HotkeyBox::kPlayAbort, kF6, 0);
  // Makes the write itself fail with a reason, which the message has to pass on to the user.
  desktop.FailWritesTo(std::string(kIni), "ディスクがいっぱいです");
  dialog.OnOk();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_NE(view.messages[0].find("ディスクがいっぱいです"), std::string::npos) << view.messages[0];
  // The dialog stays open so that the inputs are not lost, and the file keeps its old value of 19.
  EXPECT_EQ(view.closed, 0);
  EXPECT_EQ(settings.ReadInt(s::kHotkeyPlay, -1), 19);
}

TEST_F(OptionsDialogTest, AValueTheFileCannotStoreIsNamedAndTheRestIsWritten) {
  Settings("");
  Open();
  // U+1F600 has no Shift-JIS code.
  view.fileBoxes[FileBox::kStartMacro] = "C:\\m\\\xF0\x9F\x98\x80.txt";
  view.PressHotkey(HotkeyBox::kPlayAbort, kF6, 0);
  // The file name cannot be written in the file's encoding. That one setting is left out and named
  // in the message, while the other settings still go through.
  dialog.OnApply();
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_NE(view.messages[0].find("\xF0\x9F\x98\x80"), std::string::npos) << view.messages[0];
  EXPECT_EQ(settings.ReadInt(s::kHotkeyPlay, -1), kF6);
  EXPECT_EQ(IniText().find("DefMacro="), std::string::npos);
}

TEST_F(OptionsDialogTest, OutOfRangeValuesOpenWithoutHarm) {
  Settings(
      "EndNotifer=7\r\nTextMode=9\r\nLinkage=5\r\nHotkeyV=300\r\nHotkeyVMod=-4\r\n"
      "Hotkey=1|2||116|0|F5|C:\\m\\a.txt\r\nAuto=broken|毎日,9:00:00,C:\\m\\a.txt\r\n");
  target.fontSize = 13;
  Open();
  EXPECT_EQ(view.endNotifier, std::nullopt);
  EXPECT_TRUE(view.editorShown);
  EXPECT_EQ(view.editorLayout, 0);
  EXPECT_TRUE(view.buttonEnabled[AssociationButton::kAssociate]);
  EXPECT_FALSE(view.buttonEnabled[AssociationButton::kRemove]);
  EXPECT_EQ(view.Hotkey(HotkeyBox::kShowHide), Box(0, 0, ""));
  EXPECT_EQ(view.fontSizeText, "13");
  EXPECT_EQ(view.macroRows,
            (std::vector<MacroHotkeyRow>{{"", "", "1|2"}, {"F5", "C:\\m\\a.txt", "116|0|F5|C:\\m\\a.txt"}}));
  EXPECT_EQ(view.scheduleRows,
            (std::vector<ScheduleRow>{{"broken", "", ""}, {"毎日", "9:00:00", "C:\\m\\a.txt"}}));
  dialog.OnMacroHotkeyRowClick(0);
  EXPECT_EQ(view.Hotkey(HotkeyBox::kMacro), Box(1, kHotkeyControl, "Ctrl")) << "a key without a name";

  dialog.OnApply();
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(settings.ReadInt(s::kEndNotifer, -1), 7) << "no choice writes nothing";
  EXPECT_EQ(settings.ReadInt(s::kTextMode, -1), 0);
  EXPECT_EQ(settings.ReadInt(s::kLinkage, -1), 9);
  EXPECT_EQ(settings.ReadIniString(s::kHotkey), "1|2||116|0|F5|C:\\m\\a.txt");
  EXPECT_EQ(settings.ReadIniString(s::kFontSize), "13");
  EXPECT_EQ(target.fontSize, 13);
}

TEST_F(OptionsDialogTest, TheWindowWaitBoxShowsAndWritesItsSetting) {
  EXPECT_EQ(s::kWinWait.name, "WinWait");
  struct Case {
    const char* file;
    const char* shown;
    const char* typed;
    // What the file holds afterwards.
    const char* written;
  };
  const Case cases[] = {
      {"", "0", "5000", "5000"},
      {"WinWait=2500\r\n", "2500", "2500", "2500"},
      {"WinWait=2500\r\n", "2500", " 0 ", "0"},
      // An empty box waits for nothing.
      {"WinWait=2500\r\n", "2500", "", "0"},
      // A value below 0 reads as 0.
      {"WinWait=-7\r\n", "0", "0", "0"},
      // A box that holds no number leaves the setting alone.
      {"WinWait=300\r\n", "300", "3秒", "300"},
      {"WinWait=300\r\n", "300", "-5", "300"},
      {"WinWait=300\r\n", "300", "99999999999", "300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + "|" + c.typed);
    Settings(c.file);
    view = testing::FakeOptionsView();
    Open();
    EXPECT_EQ(view.windowWaitText, c.shown);
    view.windowWaitText = c.typed;
    dialog.OnApply();
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(settings.ReadIniString(s::kWinWait), c.written);
  }
}

TEST_F(OptionsDialogTest, TheCheckBeforePlayBoxShowsAndWritesItsSetting) {
  struct Case {
    const char* file;
    bool shown;
    bool clicked;
    const char* written;
  };
  const Case cases[] = {
      {"", false, true, "1"},
      {"CheckBeforePlay=1\r\n", true, false, "0"},
      {"CheckBeforePlay=1\r\n", true, true, "1"},
      // Beyond 0 and 1 it reads as the nearer one.
      {"CheckBeforePlay=7\r\n", true, true, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Settings(c.file);
    view = testing::FakeOptionsView();
    Open();
    EXPECT_EQ(view.checkBeforePlay, c.shown);
    view.checkBeforePlay = c.clicked;
    dialog.OnApply();
    EXPECT_EQ(settings.ReadIniString(s::kCheckBeforePlay), c.written);
  }
}

TEST_F(OptionsDialogTest, AFontBoxWithoutASizeChangesNeitherTheEditorNorTheSetting) {
  Settings("FontSize=12\r\n");
  Open();
  // The text has to be a whole positive number: "12pt" is not read as 12. The stored 12 and the
  // editor's 11 differ, so a size copied from one to the other would be seen.
  for (const char* text : {"", "大", "12pt", "0", "-3"}) {
    SCOPED_TRACE(text);
    view.fontSizeText = text;
    target.calls.clear();
    dialog.OnApply();
    EXPECT_EQ(settings.ReadIniString(s::kFontSize), "12");
    EXPECT_EQ(target.fontSize, 11);
    EXPECT_EQ(std::count_if(target.calls.begin(), target.calls.end(),
                            [](const std::string& call) { return call.starts_with("SetEditorFontSize"); }),
              0);
  }
}

TEST_F(OptionsDialogTest, BrowseAsksForAMacroFileInTheMacroFolder) {
  struct Case {
    FileBox box;
    const char* title;
  };
  const Case cases[] = {{FileBox::kStartMacro, "起動時に読み込むマクロファイルを選択"},
                        {FileBox::kMacroHotkeyFile, "マクロファイルを選択"},
                        {FileBox::kScheduleFile, "マクロファイルを選択"}};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    desktop.dialogs.requests.clear();
    view.fileBoxes[c.box] = "before";
    // Holds a single answer, so the second browse below finds none left, which the fake treats as
    // a cancel.
    desktop.dialogs.openAnswers = {"C:\\m\\chosen.txt"};
    dialog.OnBrowse(c.box);
    ASSERT_EQ(desktop.dialogs.requests.size(), 1u);
    // The folder offered is "macro" inside the program folder, whatever the box holds, and the
    // dialog window owns the file dialog.
    EXPECT_EQ(desktop.dialogs.requests[0],
              (testing::FakeFileDialogs::Request{testing::FakeFileDialogs::Kind::kOpen,
                                                 view.dialogWindow,
                                                 c.title,
                                                 {{"すべてのファイル(*.*)", "*.*"}},
                                                 1,
                                                 "C:\\Tapwright\\macro"}));
    EXPECT_EQ(view.fileBoxes[c.box], "C:\\m\\chosen.txt");
    dialog.OnBrowse(c.box);
    EXPECT_EQ(view.fileBoxes[c.box], "C:\\m\\chosen.txt") << "a cancel changes nothing";
  }
}

TEST_F(OptionsDialogTest, ADropOfSeveralFilesPutsTheFirstInTheBox) {
  Open();
  for (const FileBox box : {FileBox::kStartMacro, FileBox::kMacroHotkeyFile, FileBox::kScheduleFile}) {
    view.fileBoxes[box] = "before";
    // A drop without files must not reach for a first one.
    dialog.OnFileDrop(box, {});
    EXPECT_EQ(view.fileBoxes[box], "before");
    dialog.OnFileDrop(box, {"C:\\m\\first.txt", "C:\\m\\second.txt"});
    EXPECT_EQ(view.fileBoxes[box], "C:\\m\\first.txt");
  }
}

class SchedulePageTest : public OptionsDialogTest {
 public:
  SchedulePageTest() {
    // Two rows parted by a single bar. The second path contains a comma, so just the first two
    // commas of a row separate its fields. The base class is complete by now, so its helpers can
    // be used here, and the tests below start with both rows loaded.
    Settings("Auto=毎日,9:00:00,C:\\m\\a.txt|インターバル,0:30:00,C:\\m\\b,c.txt\r\n");
    Open();
  }
};

TEST_F(SchedulePageTest, AddTakesTheKindTheTimeAndTheFileAndKeepsTheInputs) {
  view.SelectScheduleKind(2);
  view.SetPickerTime(0, 5, 0);
  view.fileBoxes[FileBox::kScheduleFile] = "C:\\m\\d.txt";
  dialog.OnAddSchedule();
  // The same call twice: unlike hotkeys, equal schedule rows are allowed.
  dialog.OnAddSchedule();
  view.fileBoxes[FileBox::kScheduleFile] = "";
  // -1 clears the choice of kind. A new row then falls back to the first kind, 停止, as the last row
  // below shows.
  view.SelectScheduleKind(-1);
  dialog.OnAddSchedule();
  ASSERT_EQ(view.scheduleRows.size(), 5u);
  EXPECT_EQ(view.scheduleRows[2], (ScheduleRow{"インターバル", "0:05:00", "C:\\m\\d.txt"}));
  EXPECT_EQ(view.scheduleRows[3], view.scheduleRows[2]) << "duplicates are accepted";
  EXPECT_EQ(view.scheduleRows[4], (ScheduleRow{"停止", "0:05:00", ""}));
  EXPECT_EQ(view.PickerText(), "0:05:00");
  dialog.OnApply();
  // The last row was added without a file and is stored with nothing after its second comma.
  EXPECT_EQ(settings.ReadIniString(s::kAuto),
            "毎日,9:00:00,C:\\m\\a.txt|インターバル,0:30:00,C:\\m\\b,c.txt|インターバル,0:05:00,C:\\m\\d.txt|"
            "インターバル,0:05:00,C:\\m\\d.txt|停止,0:05:00,");
}

TEST_F(SchedulePageTest, ChangeRewritesTheSelectedRowAndKeepsItsKindWithoutAChoice) {
  view.SetPickerTime(1, 2, 3);
  view.fileBoxes[FileBox::kScheduleFile] = "C:\\m\\e.txt";
  dialog.OnChangeSchedule();
  EXPECT_EQ(view.scheduleRows[0].time, "9:00:00") << "no row is selected";
  view.selectedScheduleRow = 1;
  // With no kind chosen, Change leaves the row's own kind as it is, where Add would have used the
  // first one.
  view.SelectScheduleKind(-1);
  dialog.OnChangeSchedule();
  EXPECT_EQ(view.scheduleRows[1], (ScheduleRow{"インターバル", "1:02:03", "C:\\m\\e.txt"}));
  view.SelectScheduleKind(1);
  dialog.OnChangeSchedule();
  EXPECT_EQ(view.scheduleRows[1].kind, "起動後");
  EXPECT_EQ(view.scheduleRows[0], (ScheduleRow{"毎日", "9:00:00", "C:\\m\\a.txt"}));
}

TEST_F(SchedulePageTest, AnIntervalOfNoTimeIsRefusedAtAddAndChange) {
  constexpr std::string_view kZeroInterval =
      "インターバルが 0:00:00 では一度も実行されません。時間を指定してください";
  const std::vector<ScheduleRow> before = view.scheduleRows;
  view.fileBoxes[FileBox::kScheduleFile] = "C:\\m\\d.txt";
  view.SelectScheduleKind(2);
  dialog.OnAddSchedule();
  EXPECT_EQ(view.messages, std::vector<std::string>{std::string(kZeroInterval)});
  EXPECT_EQ(view.scheduleRows, before);

  // Without a kind chosen the row keeps its own, an interval.
  view.selectedScheduleRow = 1;
  view.SelectScheduleKind(-1);
  dialog.OnChangeSchedule();
  EXPECT_EQ(view.messages.size(), 2u);
  EXPECT_EQ(view.scheduleRows, before);

  // Midnight is a time of day, and a stopped entry never runs anyway.
  for (const std::int32_t kind : {3, 1, 0}) {
    view.SelectScheduleKind(kind);
    dialog.OnAddSchedule();
  }
  view.SelectScheduleKind(2);
  view.SetPickerTime(0, 0, 1);
  dialog.OnAddSchedule();
  EXPECT_EQ(view.messages.size(), 2u);
  ASSERT_EQ(view.scheduleRows.size(), before.size() + 4);
  EXPECT_EQ(view.scheduleRows.back(), (ScheduleRow{"インターバル", "0:00:01", "C:\\m\\d.txt"}));
}

// The kind is the one input that survives a deletion. Without a selected row the picker and the
// file box are left alone too.
TEST_F(SchedulePageTest, DeleteResetsThePickerAndEmptiesTheFileBoxButKeepsTheKind) {
  view.SelectScheduleKind(3);
  view.SetPickerTime(9, 0, 0);
  view.fileBoxes[FileBox::kScheduleFile] = "C:\\m\\a.txt";
  dialog.OnDeleteSchedule();
  EXPECT_EQ(view.scheduleRows.size(), 2u) << "no row is selected";
  EXPECT_EQ(view.PickerText(), "9:00:00");

  view.selectedScheduleRow = 0;
  dialog.OnDeleteSchedule();
  EXPECT_EQ(view.scheduleRows, (std::vector<ScheduleRow>{{"インターバル", "0:30:00", "C:\\m\\b,c.txt"}}));
  EXPECT_EQ(view.PickerText(), "0:00:00");
  EXPECT_EQ(view.fileBoxes[FileBox::kScheduleFile], "");
  EXPECT_EQ(view.scheduleKind, 3);
}

TEST_F(SchedulePageTest, ResetOnlyResetsThePickerAndFocusesIt) {
  view.SelectScheduleKind(2);
  view.SetPickerTime(4, 5, 6);
  view.fileBoxes[FileBox::kScheduleFile] = "C:\\m\\a.txt";
  // A selected row must not be taken as a reason to change its time: the button acts on the picker
  // and not on the list.
  view.selectedScheduleRow = 1;
  dialog.OnResetTime();
  EXPECT_EQ(view.PickerText(), "0:00:00");
  EXPECT_EQ(view.pickerFocused, 1);
  EXPECT_EQ(view.fileBoxes[FileBox::kScheduleFile], "C:\\m\\a.txt");
  EXPECT_EQ(view.scheduleKind, 2);
  EXPECT_EQ(view.scheduleRows.size(), 2u);
}

TEST_F(SchedulePageTest, ARowClickShowsItsKindTimeAndFile) {
  struct Case {
    std::string kind;
    std::string time;
    std::optional<std::int32_t> option;
    std::string picker;
  };
  // Besides h:mm:ss, a plain number is read as seconds, so 1800 shows as 0:30:00. 86400 is a full
  // day, one second past what the picker can show. A kind that is not among the four leaves no
  // option chosen.
  const Case cases[] = {
      {"停止", "0:01:00", 0, "0:01:00"},
      {"起動後", "12:34:56", 1, "12:34:56"},
      {"インターバル", "1800", 2, "0:30:00"},
      {"毎日", "9:05:00", 3, "9:05:00"},
      {"毎週", "9:05:01", std::nullopt, "9:05:01"},
      // Times the picker cannot show leave it where it was.
      {"毎日", "9:00:00 AM", 3, "7:07:07"},
      {"毎日", "25:00:00", 3, "7:07:07"},
      {"毎日", "86400", 3, "7:07:07"},
      {"毎日", "", 3, "7:07:07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + " " + c.time);
    // The clicked row has a neighbour with another file, so reading the wrong row would be
    // noticed.
    view.scheduleRows = {{"毎日", "9:00:00", "C:\\m\\a.txt"}, {c.kind, c.time, "C:\\m\\row.txt"}};
    view.SelectScheduleKind(3);
    // An unusual time that none of the rows holds. Finding it again after the click means the
    // picker was not touched.
    view.SetPickerTime(7, 7, 7);
    view.fileBoxes[FileBox::kScheduleFile] = "";
    dialog.OnScheduleRowClick(1);
    EXPECT_EQ(view.scheduleKind, c.option);
    EXPECT_EQ(view.PickerText(), c.picker);
    EXPECT_EQ(view.fileBoxes[FileBox::kScheduleFile], "C:\\m\\row.txt");
  }
}

TEST_F(SchedulePageTest, AReleasedButtonSelectsTheRowAndTheRightOnePopsUpTheMenu) {
  // A release beside the rows, even of the right button, neither selects anything nor opens the
  // menu.
  dialog.OnScheduleMouseUp(std::nullopt, true);
  EXPECT_EQ(view.selectedScheduleRow, std::nullopt);
  EXPECT_EQ(view.scheduleMenus, 0);
  dialog.OnScheduleMouseUp(0, false);
  EXPECT_EQ(view.selectedScheduleRow, 0);
  EXPECT_EQ(view.scheduleMenus, 0);
  // The row is selected before the menu opens, because the menu's commands act on the selected
  // row.
  dialog.OnScheduleMouseUp(1, true);
  EXPECT_EQ(view.selectedScheduleRow, 1);
  EXPECT_EQ(view.scheduleMenus, 1);

  dialog.OnScheduleMenuStop();
  // The command replaces the kind and keeps the time and the file.
  EXPECT_EQ(view.scheduleRows[1], (ScheduleRow{"停止", "0:30:00", "C:\\m\\b,c.txt"}));
  EXPECT_EQ(view.scheduleRows[0].kind, "毎日");
}

TEST_F(OptionsDialogTest, AssociateThenRemoveSwitchTheButtonsAndLeaveNoKey) {
  Open();
  dialog.OnAssociate();
  EXPECT_FALSE(view.buttonEnabled[AssociationButton::kAssociate]);
  EXPECT_TRUE(view.buttonEnabled[AssociationButton::kRemove]);
  EXPECT_EQ(desktop.registry.ReadString(".tpw", ""), "tpw_auto_file");
  EXPECT_EQ(desktop.registry.ReadString("tpw_auto_file", ""), "Tapwright マクロファイル");
  EXPECT_EQ(desktop.registry.ReadString("tpw_auto_file\\DefaultIcon", ""), "C:\\Tapwright\\Tapwright.exe,0");
  EXPECT_EQ(desktop.registry.ReadString("tpw_auto_file\\Shell\\open\\command", ""),
            "\"C:\\Tapwright\\Tapwright.exe\" \"%1\"");
  // The desktop is told once for each change, so that it can show the new icon without a restart.
  EXPECT_EQ(desktop.shell.associationNotifications, 1);

  dialog.OnRemoveAssociation();
  EXPECT_TRUE(view.buttonEnabled[AssociationButton::kAssociate]);
  EXPECT_FALSE(view.buttonEnabled[AssociationButton::kRemove]);
  for (const std::string_view key : kAssociationKeys) EXPECT_FALSE(desktop.registry.KeyExists(key)) << key;
  EXPECT_EQ(desktop.shell.associationNotifications, 2);

  // With nothing to remove the buttons still switch and the desktop is told.
  dialog.OnRemoveAssociation();
  EXPECT_EQ(desktop.shell.associationNotifications, 3);
  // Pressing the button changes the registry, but the setting waits for Apply, which then stores
  // 8.
  dialog.OnAssociate();
  dialog.OnApply();
  EXPECT_EQ(settings.ReadInt(s::kLinkage, -1), 8);
}

TEST_F(OptionsDialogTest, RemovingTheAssociationLeavesTheShellsListOfProgramsForTheType) {
  Open();
  dialog.OnAssociate();
  ASSERT_TRUE(desktop.registry.WriteString(".tpw\\OpenWithProgids", "Other.tpw", "").succeeded);
  dialog.OnRemoveAssociation();
  EXPECT_EQ(desktop.registry.ReadString(".tpw\\OpenWithProgids", "Other.tpw"), "");
  EXPECT_FALSE(desktop.registry.ReadString(".tpw", ""));
  EXPECT_FALSE(desktop.registry.KeyExists("tpw_auto_file"));
}

// Cancel undoes nothing in the registry, as Associate writes there at once. The stored setting
// still says 9.
TEST_F(OptionsDialogTest, AssociateThenCancelKeepsTheSettingAndTheRegistryChanged) {
  Settings("Linkage=9\r\n");
  Open();
  dialog.OnAssociate();
  dialog.OnCancel();
  EXPECT_EQ(settings.ReadInt(s::kLinkage, -1), 9);
  EXPECT_EQ(desktop.registry.ReadString(".tpw", ""), "tpw_auto_file");

  testing::FakeOptionsView reopened;
  // A new dialog shows that the buttons follow the stored setting and not the registry: Associate
  // is offered although the keys exist.
  OptionsDialog next{desktop.platform(), settings, "C:\\Tapwright", target};
  next.Load(reopened);
  EXPECT_TRUE(reopened.buttonEnabled[AssociationButton::kAssociate]);
  EXPECT_FALSE(reopened.buttonEnabled[AssociationButton::kRemove]);
}

TEST_F(OptionsDialogTest, AProgramFolderWithSpacesStaysWholeInTheCommand) {
  OptionsDialog spaced{desktop.platform(), settings, "C:\\Program Files\\Tapwright", target};
  spaced.Load(view);
  spaced.OnAssociate();
  // Without quotes around the program, Windows could split the command at the space in "Program
  // Files". The icon entry is a path and an index parted by a comma and carries no quotes.
  EXPECT_EQ(desktop.registry.ReadString("tpw_auto_file\\Shell\\open\\command", ""),
            "\"C:\\Program Files\\Tapwright\\Tapwright.exe\" \"%1\"");
  EXPECT_EQ(desktop.registry.ReadString("tpw_auto_file\\DefaultIcon", ""),
            "C:\\Program Files\\Tapwright\\Tapwright.exe,0");
}

// The dialog as the main window opens it from its Option menu.
class OptionsDialogOnTheMainWindowTest : public MainControllerTest {
 public:
  // Opens the dialog, which the user works in through `options`.
  void OpenOptions(const std::function<void(OptionsDialog&)>& use) {
    view.onOptionsDialog = [&](OptionsDialog& opened) {
      opened.Load(options);
      use(opened);
    };
    controller.OnOptionItem(OptionItem::kDialog);
    view.onOptionsDialog = nullptr;
  }
  void PressF11() {
    desktop.UserKey(vk::kF11, true);
    desktop.hotkeys.Press(0, 122);
    desktop.UserKey(vk::kF11, false);
  }
  void Type(std::uint16_t vk) {
    desktop.UserKey(vk, true);
    desktop.RunFor(80);
    desktop.UserKey(vk, false);
    desktop.RunFor(80);
  }

  testing::FakeOptionsView options;
};

TEST_F(OptionsDialogOnTheMainWindowTest, OkChangesTheEditorAtOnceAndTheNextOpeningShowsIt) {
  Settings("FontSize=14\r\nTextMode=1\r\n");
  Start();
  // Taken after the start, which may lay out the window itself, so the later comparison sees what
  // OK caused.
  const int relayouts = view.relayouts;
  OpenOptions([&](OptionsDialog& dialog) {
    EXPECT_EQ(options.fontSizeText, "14");
    EXPECT_EQ(options.editorLayout, 1);
    options.fontSizeText = "20";
    options.editorShown = false;
    dialog.OnEditorShownClicked();
    dialog.OnOk();
  });
  EXPECT_EQ(view.optionsDialogOpenings, 1);
  EXPECT_EQ(options.closed, 1);
  EXPECT_EQ(view.fontSize, 20);
  EXPECT_EQ(view.editorMode, EditorMode::kHidden);
  EXPECT_GT(view.relayouts, relayouts);
  // The file is checked as well as the window, because the dialog reads the layout from there when
  // it opens next.
  EXPECT_NE(IniText().find("FontSize=20\r\n"), std::string::npos) << IniText();
  EXPECT_NE(IniText().find("TextMode=3\r\n"), std::string::npos) << IniText();

  // A fresh view, so the values seen in the second opening come from Load and not from what the
  // test typed before.
  options = testing::FakeOptionsView();
  OpenOptions([&](OptionsDialog& dialog) {
    EXPECT_EQ(options.fontSizeText, "20");
    EXPECT_FALSE(options.editorShown);
    options.editorShown = true;
    dialog.OnEditorShownClicked();
    options.SelectEditorLayout(2);
    dialog.OnOk();
  });
  EXPECT_EQ(view.optionsDialogOpenings, 2);
  EXPECT_EQ(view.editorMode, EditorMode::kPlain);
}

TEST_F(OptionsDialogOnTheMainWindowTest, TheRecordingKeysTakeEffectForTheNextRecording) {
  Settings("HotkeyStop=" + std::to_string(kScrollLock) + "\r\n");
  Start();
  desktop.windows.foreground = notepad;
  PressF11();
  Type('Q');
  PressF11();
  // Before the setting changes, Q is recorded like any other key. This makes sure that its absence
  // further down is due to the new setting.
  ASSERT_EQ(view.editorText, "\r\nQ");

  OpenOptions([&](OptionsDialog& dialog) {
    options.PressHotkey(HotkeyBox::kMoveKey, 'Q', 0);
    dialog.OnOk();
  });
  // Emptied so that the comparison below sees the second recording alone.
  view.editorText.clear();
  PressF11();
  Type('Q');
  Type('A');
  PressF11();
  EXPECT_EQ(view.editorText, "\r\nA") << "the key held to record movement is no key of the recording";
}

}  // namespace
}  // namespace tapwright
