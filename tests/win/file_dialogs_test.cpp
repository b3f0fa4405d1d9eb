#include <windows.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "files/macro_file.h"
#include "library/dialog_filters.h"
#include "library/save_dialog.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_dialogs.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_text_codec.h"
#include "temp_folder.h"

namespace tapwright::testing {
namespace {

// Upper limit for each wait on a dialog: a script that reaches it notes the missing window and
// ends.
constexpr DWORD kShowTimeoutMs = 10000;
// Expected both as the title of the save dialog and as the title of the question asked when an
// added extension leads to an existing file.
constexpr const char* kSaveTitle = "名前を付けて保存";

// The names in a folder, in the order the system lists them.
std::vector<std::string> NamesIn(const std::string& folder) {
  // Stays empty when the search cannot start, so a folder that cannot be listed looks the same as
  // an empty one.
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(Utf8ToWide(folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(WideToUtf8(name));
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // Sorting by UTF-8 bytes makes the result comparable with a fixed list: "フォルダ" starts with E3
  // and so comes before "読み取り専用.tpw", which starts with E8.
  std::sort(names.begin(), names.end());
  return names;
}

class ReplaceFileBytesTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  Win32FileSystem files_;
};

TEST_F(ReplaceFileBytesTest, WritesAndReplacesWithoutLeavingAnythingBeside) {
  const std::string path = folder_.PathOf("日本語のマクロ.tpw");
  ASSERT_TRUE(files_.ReplaceFileBytes(path, "first").succeeded);
  EXPECT_EQ(files_.ReadFileBytes(path), "first");
  const std::string longer(200000, 'x');
  // Each content is shorter than the one before, 200000 bytes, then 5, then 0, so a replace that
  // left the old tail in place would show. The last round also proves that empty content gives an
  // empty file and counts as success.
  for (const std::string& bytes : {longer, std::string("short"), std::string()}) {
    const WriteOutcome outcome = files_.ReplaceFileBytes(path, bytes);
    ASSERT_TRUE(outcome.succeeded) << outcome.reason;
    EXPECT_EQ(files_.ReadFileBytes(path), bytes);
  }
  // A helper file left over from any of the four writes would appear here as a second name.
  EXPECT_EQ(NamesIn(folder_.path()), std::vector<std::string>{"日本語のマクロ.tpw"});
}

TEST_F(ReplaceFileBytesTest, AFailedReplaceSaysWhyAndKeepsTheOldFile) {
  const std::string readOnly = folder_.PathOf("読み取り専用.tpw");
  ASSERT_TRUE(WriteFileBytes(readOnly, "old"));
  ASSERT_TRUE(SetFileAttributesW(Utf8ToWide(readOnly).c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(folder_.PathOf("フォルダ")).c_str(), nullptr));
  for (const std::string& path :
       {readOnly, folder_.PathOf("ないフォルダ\\m.tpw"), folder_.PathOf("フォルダ")}) {
    SCOPED_TRACE(path);
    const WriteOutcome outcome = files_.ReplaceFileBytes(path, "new");
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_FALSE(outcome.reason.empty());
  }
  EXPECT_EQ(files_.ReadFileBytes(readOnly), "old");
  EXPECT_EQ(NamesIn(folder_.path()), (std::vector<std::string>{"フォルダ", "読み取り専用.tpw"}));
  // What refuses the replace can be told before it is tried.
  EXPECT_TRUE(files_.IsReadOnly(readOnly));
  SetFileAttributesW(Utf8ToWide(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
  for (const std::string& path : {readOnly, folder_.PathOf("フォルダ"), folder_.PathOf("ない.tpw")}) {
    EXPECT_FALSE(files_.IsReadOnly(path)) << path;
  }
}

// Windows' own converter has no code page 932 form for these everyday characters: the file becomes UTF-8,
// says which character made it so, and reads back as it was.
TEST_F(ReplaceFileBytesTest, MacroTextCodePage932CannotHoldIsSavedAsUtf8) {
  Win32TextCodec codec;
  struct Case {
    std::string text;
    Cp932Misfit misfit;
  };
  const Case cases[] = {
      {"KEY a\r\nKEY 10〜20", {"〜", 2, 7}},
      {"−5", {"−", 1, 1}},
      {"a\u00A0b", {"\u00A0", 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = folder_.PathOf("utf8.tpw");
    // Puts back a plain file before each case. WriteMacroFile keeps the form of a file already
    // there, as the UTF-16 test below shows, so the UTF-8 file of the previous round must not
    // remain.
    ASSERT_TRUE(files_.ReplaceFileBytes(path, "KEY a\r\n").succeeded);
    const MacroWriteOutcome outcome = WriteMacroFile(files_, codec, path, c.text);
    ASSERT_TRUE(outcome.succeeded) << outcome.reason;
    EXPECT_EQ(outcome.madeUtf8By, c.misfit);
    // The file starts with the UTF-8 byte order mark, and the last line gets the line break that
    // the text lacked.
    EXPECT_EQ(files_.ReadFileBytes(path), "\xEF\xBB\xBF" + c.text + "\r\n");
    EXPECT_EQ(ReadMacroFile(files_, codec, path), c.text + "\r\n");
  }
}

TEST_F(ReplaceFileBytesTest, MacroFilesInUtf16AreReadAndKeepTheirForm) {
  Win32TextCodec codec;
  const std::string path = folder_.PathOf("utf16.tpw");
  // The length is given because the bytes contain zeros, at which a plain literal would end. Each
  // string is a 2-byte order mark and seven 2-byte units, 16 in all; "あ" is 42 30 in the first and
  // 30 42 in the second.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\xFF\xFEK\0E\0Y\0 \0B0\r\0\n\0", 16), "KEY あ\r\n"},
      {std::string("\xFE\xFF\0K\0E\0Y\0 \x30\x42\0\r\0\n", 16), "KEY あ\r\n"},
  };
  for (const auto& [bytes, text] : cases) {
    ASSERT_TRUE(files_.ReplaceFileBytes(path, bytes).succeeded);
    ASSERT_EQ(ReadMacroFile(files_, codec, path), text);
    ASSERT_TRUE(WriteMacroFile(files_, codec, path, text).succeeded);
    // The text already ends in a line break, so none is added and the bytes must match exactly,
    // mark and byte order included.
    EXPECT_EQ(files_.ReadFileBytes(path), bytes);
  }
}

// Shares one temporary folder among the dialogs and the file checks of a test, so a returned path
// can be compared with folder_.PathOf and then written or read.
class FileDialogsTest : public ::testing::Test {
 protected:
  std::string Save(const DialogFilter& filter) {
    // The 1 preselects the first type: this index counts from 1, while ChooseFileType counts from
    // 0.
    return ShowSaveDialog(dialogs_, 0, kSaveTitle, filter, 1, folder_.path());
  }

  TempFolder folder_;
  Win32FileDialogs dialogs_;
  Win32FileSystem files_;
  Win32TextCodec codec_;
};

// A script step: types name into the file dialog and presses its OK button.
void Enter(DialogDriver& driver, HWND dialog, std::wstring_view name) {
  // When the box is missing OK is not pressed, and the caller is not told; the extra note in the
  // log is what makes the test fail.
  if (!TypeFileName(dialog, name)) return driver.Note("no file name box");
  PressButton(dialog, IDOK);
}

// A script step: waits for the question that follows and answers it with the button given.
void Answer(DialogDriver& driver, int button) {
  const HWND question = driver.WaitForNewDialog(kShowTimeoutMs);
  if (question == nullptr) return driver.Note("no question");
  driver.Note("asked: " + TextOfWindow(question));
  // Sends what a click on the button would send, the button's id with a notification code of 0. It
  // is posted, so the script does not wait for the answer to be handled.
  PostMessageW(question, WM_COMMAND, button, 0);
}

TEST_F(FileDialogsTest, SaveAddsTheChosenTypesExtensionAndTheFileReadsBack) {
  struct Case {
    const char* what;
    int typeIndex;
    std::wstring typed;
    std::string saved;
  };
  // The chosen type supplies the extension unless the typed name already ends in a macro
  // extension, in whatever letter case. A foreign one is kept as part of the name: "表.csv" becomes
  // "表.csv.txt".
  const Case cases[] = {
      {"first type preselected", 0, L"新しいマクロ", "新しいマクロ.tpw"},
      {"second type chosen", 1, L"メモ", "メモ.txt"},
      {"a macro extension in another case", 0, L"大文字.TPW", "大文字.TPW"},
      {"the other macro extension typed with the text type chosen", 1, L"emoji.tpw", "emoji.tpw"},
      {"an extension the list does not offer", 1, L"表.csv", "表.csv.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogDriver driver([&](DialogDriver& d) {
      const HWND dialog = d.WaitForNewDialog(kShowTimeoutMs);
      if (dialog == nullptr) return d.Note("no dialog");
      d.Note(TextOfWindow(dialog));
      // Index 0 leaves the list alone, which tests the preselection itself.
      if (c.typeIndex != 0 && !ChooseFileType(dialog, c.typeIndex)) return d.Note("no type list");
      Enter(d, dialog, c.typed);
    });
    const std::string path = Save(SaveAsFilter(8));
    // The title alone means that no step failed and no question was asked.
    EXPECT_EQ(driver.Log(), std::vector<std::string>{kSaveTitle});
    EXPECT_FALSE(driver.WatchdogFired());
    EXPECT_EQ(path, folder_.PathOf(c.saved));
    // The dialog returns only a path, so the file is first created here. The flag has no code page
    // 932 form, so the second text also covers a switch to UTF-8 at the same path.
    for (const std::string text : {"KEY あ\r\nWait 100", "旗 🎌 の付いた行"}) {
      ASSERT_TRUE(WriteMacroFile(files_, codec_, path, text).succeeded);
      EXPECT_EQ(ReadMacroFile(files_, codec_, path), text + "\r\n");
    }
  }
}

TEST_F(FileDialogsTest, SaveAsksBeforeAnExistingFileIsReplaced) {
  const std::string existing = folder_.PathOf("既存.tpw");
  ASSERT_TRUE(WriteFileBytes(existing, "old"));
  DialogDriver driver([&](DialogDriver& d) {
    const HWND dialog = d.WaitForNewDialog(kShowTimeoutMs);
    if (dialog == nullptr) return d.Note("no dialog");
    Enter(d, dialog, L"既存.tpw");
    Answer(d, IDNO);
    // Declining leaves the dialog open for another name.
    Sleep(200);
    if (!IsWindowVisible(dialog)) return d.Note("the dialog closed");
    // Entering the same name again shows that the dialog still works after No and asks anew.
    Enter(d, dialog, L"既存.tpw");
    Answer(d, IDYES);
  });
  EXPECT_EQ(Save(SaveAsFilter(8)), existing);
  const std::vector<std::string> log = driver.Log();
  ASSERT_EQ(log.size(), 2u) << (log.empty() ? "" : log[0]);
  EXPECT_FALSE(driver.WatchdogFired());
  // Agreeing to replace the file does not touch it: the old bytes stay until something writes to
  // the returned path.
  EXPECT_EQ(files_.ReadFileBytes(existing), "old");
}

// The dialog only asks about the name typed; the name with the extension added may be an existing file.
TEST_F(FileDialogsTest, SaveAsksBeforeTheAddedExtensionLeadsToAnExistingFile) {
  const std::string existing = folder_.PathOf("既存.tpw");
  ASSERT_TRUE(WriteFileBytes(existing, "old"));
  // Yes returns the path with the extension added, while No ends the save with an empty path and
  // does not bring the dialog back. The file survives both rounds, so the second meets the same
  // question.
  for (const auto& [button, expected] : {std::pair{IDYES, existing}, std::pair{IDNO, std::string()}}) {
    SCOPED_TRACE(button);
    DialogDriver driver([&](DialogDriver& d) {
      const HWND dialog = d.WaitForNewDialog(kShowTimeoutMs);
      if (dialog == nullptr) return d.Note("no dialog");
      Enter(d, dialog, L"既存");
      Answer(d, button);
    });
    EXPECT_EQ(Save(SaveAsFilter(8)), expected);
    const std::vector<std::string> log = driver.Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::string("asked: ") + kSaveTitle);
    EXPECT_FALSE(driver.WatchdogFired());
  }
}

TEST_F(FileDialogsTest, OpenGivesTheChosenFileAndNothingOnCancel) {
  const std::string existing = folder_.PathOf("開く.txt");
  ASSERT_TRUE(WriteFileBytes(existing, "x"));
  {
    // The block ends this driver before the next one starts, so only one script is looking for
    // dialogs at a time.
    DialogDriver driver([&](DialogDriver& d) {
      const HWND dialog = d.WaitForNewDialog(kShowTimeoutMs);
      if (dialog == nullptr) return d.Note("no dialog");
      d.Note(TextOfWindow(dialog));
      Enter(d, dialog, L"開く.txt");
    });
    EXPECT_EQ(dialogs_.ShowOpenDialog(0, "ファイルを開く", OpenFilter(), 1, folder_.path()), existing);
    EXPECT_EQ(driver.Log(), std::vector<std::string>{"ファイルを開く"});
    EXPECT_FALSE(driver.WatchdogFired());
  }
  {
    DialogDriver driver([](DialogDriver& d) {
      const HWND dialog = d.WaitForNewDialog(kShowTimeoutMs);
      if (dialog == nullptr) return d.Note("no dialog");
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialogs_.ShowOpenDialog(0, "ファイルを開く", OpenFilter(), 1, folder_.path()), "");
    // The script notes nothing on success, so any entry means that the dialog was never found.
    EXPECT_TRUE(driver.Log().empty());
    EXPECT_FALSE(driver.WatchdogFired());
  }
}

TEST_F(FileDialogsTest, CancelledFolderDialogGivesNothing) {
  DialogDriver driver([](DialogDriver& d) {
    const HWND dialog = d.WaitForNewDialog(kShowTimeoutMs);
    if (dialog == nullptr) return d.Note("no dialog");
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(dialogs_.ShowFolderDialog(0, "フォルダの参照"), "");
  EXPECT_TRUE(driver.Log().empty());
  EXPECT_FALSE(driver.WatchdogFired());
}

TEST_F(FileDialogsTest, ShellDeleteAsksFirst) {
  const std::string doomed = folder_.PathOf("消す.tpw");
  ASSERT_TRUE(WriteFileBytes(doomed, "x"));
  // No has to come first, because the Yes round deletes the file that both rounds need.
  for (const int button : {IDNO, IDYES}) {
    SCOPED_TRACE(button);
    DialogDriver driver([&](DialogDriver& d) { Answer(d, button); });
    dialogs_.ShellFileOperation(0, doomed, "", FO_DELETE);
    ASSERT_EQ(driver.Log().size(), 1u);
    EXPECT_FALSE(driver.WatchdogFired());
    EXPECT_EQ(files_.GetPathKind(doomed), button == IDYES ? PathKind::kMissing : PathKind::kFile);
  }
}

}  // namespace
}  // namespace tapwright::testing
