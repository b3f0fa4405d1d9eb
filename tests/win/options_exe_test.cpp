// The options dialog of the real program under Wine, opened from the Option menu and driven with the user's
// own keys and clicks from xdotool; what it does is read back from setting.ini, the registry and notepad.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "code_page_932.h"
#include "notepad_session.h"
#include "options/win32/options_window.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "program_windows.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright {
namespace {

using testing::FindById;
using testing::NotepadSession;
using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::WindowText;
using testing::XdotoolPath;

bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool HasLine(const std::string& settings, const std::string& line) {
  return settings.find(line + "\r\n") != std::string::npos;
}

// The default value of a key under HKCU\Software\Classes; nothing when the key is missing.
std::optional<std::wstring> ClassesValue(const std::wstring& key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, (L"Software\\Classes\\" + key).c_str(), 0, KEY_READ, &opened) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  wchar_t value[1024] = {};
  DWORD size = sizeof value - sizeof(wchar_t);
  const LSTATUS read =
      RegQueryValueExW(opened, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(opened);
  return read == ERROR_SUCCESS ? std::optional<std::wstring>(value) : std::wstring();
}

// Whether a key under HKCU\Software\Classes holds a value of this name, of any type ("" the default).
bool HasClassesValue(const std::wstring& key, const wchar_t* name) {
  return RegGetValueW(HKEY_CURRENT_USER, (L"Software\\Classes\\" + key).c_str(), name, RRF_RT_ANY, nullptr,
                      nullptr, nullptr) == ERROR_SUCCESS;
}

class OptionsExe : public ::testing::Test {
 protected:
  // Starts the program over a settings file with these bytes and opens the dialog from its menu with the
  // user's keys.
  void OpenDialog(const std::string& settings) {
    ASSERT_TRUE(testing::WriteFileBytes(tapwright_.ProgramFile("setting.ini"), settings));
    ASSERT_TRUE(tapwright_.Start({})) << tapwright_.StartError();
    main_ = tapwright_.WaitForVisibleMainWindow();
    ASSERT_NE(main_, nullptr);
    // Without a window manager the X focus alone does not make Wine send the keys to the window that has
    // it, once another window of the prefix was in front: the window is brought forward first, and the menu
    // is asked for again when its keys went astray.
    for (int attempt = 0; attempt < 3 && dialog_ == nullptr; ++attempt) {
      SetForegroundWindow(main_);
      ASSERT_TRUE(testing::StartXdotool(
          XdotoolPath(),
          L"search --onlyvisible --classname tapwright.exe windowfocus --sync key --delay 150 alt+o o"));
      dialog_ = tapwright_.WaitForDialog(5000);
      if (dialog_ == nullptr) {
        testing::StartXdotool(L"key Escape Escape");
        Sleep(500);
      }
    }
    ASSERT_NE(dialog_, nullptr);
    ASSERT_EQ(WindowText(dialog_), L"Tapwright オプション");
  }

  HWND Control(int id) const { return FindById(dialog_, id); }
  HWND HotkeyEdit(HotkeyBox box) const {
    return GetWindow(Control(kOptionsHotkeyIdBase + static_cast<int>(box)), GW_CHILD);
  }
  HWND Button(int index) const { return Control(kOptionsButtonIdBase + index); }

  // Clicks in the middle of a control with the user's pointer, then presses the keys there. The dialog gets
  // the X focus first: with no window manager here nothing else gives it back once a tooltip has shown.
  bool ClickAndPress(HWND control, const std::wstring& keys) const {
    RECT rect;
    GetWindowRect(control, &rect);
    const std::wstring at =
        std::to_wstring((rect.left + rect.right) / 2) + L" " + std::to_wstring((rect.top + rect.bottom) / 2);
    return testing::StartXdotool(XdotoolPath(),
                                 L"search --onlyvisible --name \"^Tapwright オプション$\" windowfocus --sync "
                                 L"mousemove " +
                                     at + L" click 1 sleep 0.3 key --delay 100 " + keys);
  }

  bool CloseDialog(int button) {
    PostMessageW(Button(button), BM_CLICK, 0, 0);
    return WaitUntil([&] { return !IsWindow(dialog_); }, 5000) &&
           WaitUntil([&] { return IsWindowEnabled(main_) != FALSE; }, 5000);
  }

  TapwrightSession tapwright_{TapwrightExe()};
  HWND main_ = nullptr;
  HWND dialog_ = nullptr;
};

TEST_F(OptionsExe, ASettingsFileWithoutTheSectionOpensTheDialogWithTheDefaults) {
  OpenDialog("[Other]\r\nHotkeyRec=65\r\n");
  EXPECT_EQ(WindowText(Control(kOptionsFontSizeId)), L"9");
  EXPECT_TRUE(Checked(Control(kOptionsEndNotifierIdBase)));
  EXPECT_TRUE(Checked(Control(kOptionsEditorShownId)));
  EXPECT_TRUE(Checked(Control(kOptionsEditorLayoutIdBase)));
  EXPECT_EQ(WindowText(HotkeyEdit(HotkeyBox::kShowHide)), L"Alt + F11");
  EXPECT_EQ(WindowText(HotkeyEdit(HotkeyBox::kRecord)), L"F11");
  EXPECT_EQ(WindowText(HotkeyEdit(HotkeyBox::kPlayAbort)), L"Pause");
  for (const HotkeyBox box : {HotkeyBox::kPauseResume, HotkeyBox::kMoveKey, HotkeyBox::kClickKey})
    EXPECT_EQ(WindowText(HotkeyEdit(box)), L"") << static_cast<int>(box);
  EXPECT_EQ(WindowText(Control(kOptionsFileBoxIdBase + static_cast<int>(FileBox::kStartMacro))), L"");
  EXPECT_FALSE(IsWindowEnabled(Button(9)));
  EXPECT_EQ(SendMessageW(Control(kOptionsMacroHotkeyListId), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(Control(kOptionsScheduleListId), LVM_GETITEMCOUNT, 0, 0), 0);
  const std::string before = tapwright_.Settings();
  ASSERT_TRUE(CloseDialog(2));
  EXPECT_EQ(tapwright_.Settings(), before) << "Cancel writes nothing";
  EXPECT_TRUE(tapwright_.Close());
}

TEST_F(OptionsExe, KeysPressedInTheBoxesSetTheRecordHotkeyAndAMacroHotkeyThatPlaysItsMacro) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  const std::string macro = tapwright_.ProgramFile("Macro\\打つ.txt");
  // The wait lets go of the user's Ctrl before anything is typed.
  ASSERT_TRUE(testing::WriteFileBytes(macro, "500\r\nKEY m\r\n1500\r\n"));
  OpenDialog("[Macro]\r\n");

  const HWND record = HotkeyEdit(HotkeyBox::kRecord);
  // Not Ctrl+Alt with a function key: the X server keeps those for switching its consoles.
  ASSERT_TRUE(ClickAndPress(record, L"ctrl+alt+Home"));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(record) == L"Alt + Ctrl + Home"; }, 5000))
      << WideToUtf8(WindowText(record));
  PostMessageW(Button(1), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return HasLine(tapwright_.Settings(), "HotkeyRec=36"); }, 5000))
      << tapwright_.Settings();
  EXPECT_TRUE(HasLine(tapwright_.Settings(), "HotkeyRecMod=3"));
  EXPECT_TRUE(IsWindow(dialog_)) << "Apply keeps the dialog open";

  // The per-macro hotkeys are on the second page: Ctrl+Tab goes there.
  ASSERT_TRUE(
      ClickAndPress(Control(kOptionsFileBoxIdBase + static_cast<int>(FileBox::kStartMacro)), L"ctrl+Tab"));
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(Control(kOptionsPageIdBase + 1)) != FALSE; }, 5000));
  const HWND file = Control(kOptionsFileBoxIdBase + static_cast<int>(FileBox::kMacroHotkeyFile));
  SendMessageW(file, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Utf8ToWide(macro).c_str()));
  const HWND key = HotkeyEdit(HotkeyBox::kMacro);
  ASSERT_TRUE(ClickAndPress(key, L"ctrl+F9"));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(key) == L"Ctrl + F9"; }, 5000))
      << WideToUtf8(WindowText(key));
  PostMessageW(Button(4), BM_CLICK, 0, 0);
  const HWND list = Control(kOptionsMacroHotkeyListId);
  ASSERT_TRUE(WaitUntil([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 1; }, 5000));
  EXPECT_EQ(WindowText(key), L"") << "Add empties the boxes";
  ASSERT_TRUE(CloseDialog(0));
  EXPECT_TRUE(HasLine(tapwright_.Settings(), "Hotkey=120|2|Ctrl + F9|" + testing::Cp932Bytes(macro)))
      << tapwright_.Settings();

  ASSERT_TRUE(notepad.Focus());
  // The foreground tracker looks every 250 ms for the window the user works in.
  Sleep(1000);
  ASSERT_TRUE(testing::PressInNotepad(L"ctrl+F9"));
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"m", 10000)), "m");
  EXPECT_TRUE(tapwright_.Close());
}

TEST_F(OptionsExe, TheAssociationButtonsWriteAndRemoveTheFileTypeAtOnce) {
  OpenDialog("[Macro]\r\n");
  ASSERT_FALSE(ClassesValue(L".tpw")) << "left over from elsewhere";
  PostMessageW(Button(8), BM_CLICK, 0, 0);
  // The command is the last key written.
  ASSERT_TRUE(
      WaitUntil([] { return ClassesValue(L"tpw_auto_file\\Shell\\open\\command").has_value(); }, 5000));
  const std::wstring program = Utf8ToWide(tapwright_.ProgramFile("Tapwright.exe"));
  EXPECT_EQ(ClassesValue(L".tpw"), L"tpw_auto_file");
  EXPECT_EQ(ClassesValue(L"tpw_auto_file"), L"Tapwright マクロファイル");
  EXPECT_EQ(ClassesValue(L"tpw_auto_file\\DefaultIcon"), program + L",0");
  EXPECT_EQ(ClassesValue(L"tpw_auto_file\\Shell\\open\\command"), L"\"" + program + L"\" \"%1\"");
  EXPECT_FALSE(IsWindowEnabled(Button(8)));
  EXPECT_TRUE(IsWindowEnabled(Button(9)));

  PostMessageW(Button(9), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitUntil([] { return !ClassesValue(L".tpw").has_value(); }, 5000));
  EXPECT_FALSE(ClassesValue(L"tpw_auto_file"));
  EXPECT_TRUE(IsWindowEnabled(Button(8)));
  EXPECT_FALSE(IsWindowEnabled(Button(9)));
  ASSERT_TRUE(CloseDialog(2));
  EXPECT_EQ(tapwright_.Settings().find("Linkage"), std::string::npos) << "the setting changes only on Apply";
  EXPECT_TRUE(tapwright_.Close());
}

TEST_F(OptionsExe, RemovingTheAssociationLeavesTheShellsListOfProgramsForTheType) {
  OpenDialog("[Macro]\r\n");
  ASSERT_FALSE(ClassesValue(L".tpw")) << "left over from elsewhere";
  PostMessageW(Button(8), BM_CLICK, 0, 0);
  ASSERT_TRUE(
      WaitUntil([] { return ClassesValue(L"tpw_auto_file\\Shell\\open\\command").has_value(); }, 5000));
  // What the shell writes when the user picks another program for the type: a value without data.
  const std::wstring openWith = L"Software\\Classes\\.tpw\\OpenWithProgids";
  struct RemovedAtTheEnd {
    ~RemovedAtTheEnd() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\.tpw"); }
  } removed;
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, openWith.c_str(), L"Other.tpw", REG_NONE, nullptr, 0),
            ERROR_SUCCESS);

  PostMessageW(Button(9), BM_CLICK, 0, 0);
  // The extension's key is the last one taken back.
  ASSERT_TRUE(WaitUntil([] { return !HasClassesValue(L".tpw", L""); }, 5000));
  EXPECT_TRUE(HasClassesValue(L".tpw\\OpenWithProgids", L"Other.tpw"));
  EXPECT_FALSE(ClassesValue(L"tpw_auto_file")) << "the type's own keys are all gone";
  EXPECT_TRUE(IsWindowEnabled(Button(8)));
  ASSERT_TRUE(CloseDialog(2));
  EXPECT_TRUE(tapwright_.Close());
}

}  // namespace
}  // namespace tapwright
