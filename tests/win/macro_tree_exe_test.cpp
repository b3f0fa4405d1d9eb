// The macro tree of the real program under Wine: what it shows of a Macro folder on disk, and what the
// user's clicks and double-clicks on it do, with xdotool's real pointer.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "notepad_session.h"
#include "platform/file_system.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright {
namespace {

using testing::NotepadSession;
using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::XdotoolPath;

struct Row {
  std::wstring text;
  int depth = 0;
  int image = 0;
  friend bool operator==(const Row&, const Row&) = default;
};

// The tree's items in the order they show when every branch is open. The tree lives in another process,
// so item data comes through a buffer allocated there.
class RemoteTree {
 public:
  explicit RemoteTree(HWND tree) : tree_(tree) {
    DWORD processId = 0;
    GetWindowThreadProcessId(tree, &processId);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process_ != nullptr) {
      remote_ = VirtualAllocEx(process_, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
  }
  ~RemoteTree() {
    if (remote_ != nullptr) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
    if (process_ != nullptr) CloseHandle(process_);
  }
  RemoteTree(const RemoteTree&) = delete;
  RemoteTree& operator=(const RemoteTree&) = delete;

  std::vector<Row> Rows() {
    std::vector<Row> rows;
    Walk(reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0, rows);
    return rows;
  }

 private:
  static constexpr SIZE_T kSize = 4096;

  void Walk(HTREEITEM item, int depth, std::vector<Row>& rows) {
    for (; item != nullptr; item = reinterpret_cast<HTREEITEM>(SendMessageW(
                                tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
      rows.push_back(Read(item, depth));
      Walk(reinterpret_cast<HTREEITEM>(
               SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
           depth + 1, rows);
    }
  }

  Row Read(HTREEITEM item, int depth) {
    auto* remoteItem = static_cast<TVITEMW*>(remote_);
    auto* remoteText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote_) + 512);
    TVITEMW query{};
    query.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_HANDLE;
    query.hItem = item;
    query.pszText = remoteText;
    query.cchTextMax = 1000;
    WriteProcessMemory(process_, remoteItem, &query, sizeof query, nullptr);
    SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remoteItem));
    TVITEMW answer{};
    ReadProcessMemory(process_, remoteItem, &answer, sizeof answer, nullptr);
    wchar_t text[1000] = {};
    ReadProcessMemory(process_, remoteText, text, sizeof text - sizeof(wchar_t), nullptr);
    return {text, depth, answer.iImage};
  }

  HWND tree_;
  HANDLE process_ = nullptr;
  void* remote_ = nullptr;
};

HWND TreeOf(HWND mainWindow) { return FindWindowExW(mainWindow, nullptr, WC_TREEVIEWW, nullptr); }

// A Macro folder with a sub-folder, files in no order, a hidden and a system file and a save's leftover; the
// program started with the tree's pictures on.
class MacroTreeExe : public ::testing::Test {
 public:
  void SetUp() override {
    const std::string macro = tapwright.ProgramFile("Macro");
    CreateDirectoryW(Utf8ToWide(macro).c_str(), nullptr);
    CreateDirectoryW(Utf8ToWide(macro + "\\web").c_str(), nullptr);
    ASSERT_TRUE(testing::WriteFileBytes(macro + "\\b.tpw", "KEY tree\r\n"));
    ASSERT_TRUE(testing::WriteFileBytes(macro + "\\A.txt", "KEY first\r\n"));
    ASSERT_TRUE(testing::WriteFileBytes(macro + "\\c.txt", "KEY c\r\n"));
    ASSERT_TRUE(testing::WriteFileBytes(macro + "\\web\\login.tpw", "KEY login\r\n"));
    for (const char* name : {"secret.txt", "system.txt"}) {
      ASSERT_TRUE(testing::WriteFileBytes(macro + "\\" + name, "x"));
    }
    SetFileAttributesW(Utf8ToWide(macro + "\\secret.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesW(Utf8ToWide(macro + "\\system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
    // What a save killed before its new file took the old one's place leaves, named as the system names it.
    wchar_t leftover[MAX_PATH + 1] = {};
    ASSERT_NE(
        GetTempFileNameW(Utf8ToWide(macro).c_str(), Utf8ToWide(kReplacementFilePrefix).c_str(), 0, leftover),
        0u);
    ASSERT_TRUE(testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"), "[Macro]\r\nTreeIcon=1\r\n"));
    ASSERT_TRUE(tapwright.Start({}));
    ASSERT_NE(tapwright.WaitForVisibleMainWindow(), nullptr);
    tree = TreeOf(tapwright.MainWindow());
    ASSERT_NE(tree, nullptr);
  }

  // Where the pointer goes for the row, on the screen: a little right of the tree's left edge.
  POINT RowPoint(int row) const {
    const int height = static_cast<int>(SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0));
    POINT point = {12, row * height + height / 2};
    ClientToScreen(tree, &point);
    return point;
  }
  bool ClickRow(int row, const std::wstring& clicks) {
    const POINT at = RowPoint(row);
    return testing::StartXdotool(XdotoolPath(), L"mousemove --sync " + std::to_wstring(at.x) + L" " +
                                                    std::to_wstring(at.y) + L" " + clicks);
  }

  TapwrightSession tapwright{TapwrightExe()};
  HWND tree = nullptr;
};

TEST_F(MacroTreeExe, ShowsSubFoldersFirstThenTheFilesInOrderWithoutHiddenSystemOrLeftoverFiles) {
  RemoteTree remote(tree);
  const std::vector<Row> expected = {
      {L"web", 0, 1}, {L"login.tpw", 1, 3}, {L"A.txt", 0, 3}, {L"b.tpw", 0, 3}, {L"c.txt", 0, 3}};
  EXPECT_EQ(remote.Rows(), expected);
  EXPECT_NE(SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
  ASSERT_TRUE(tapwright.Close());
}

TEST_F(MacroTreeExe, AClickLoadsTheFileAndADoubleClickPlaysIt) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  // With no window manager a window started later covers the earlier ones: notepad goes beside the tree.
  RECT main{};
  GetWindowRect(tapwright.MainWindow(), &main);
  SetWindowPos(notepad.window(), nullptr, main.right + 10, main.top, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  // The collapsed tree's rows: web, A.txt, b.tpw, c.txt.
  ASSERT_TRUE(ClickRow(1, L"click 1"));
  EXPECT_TRUE(WaitUntil([&] { return tapwright.EditorText() == L"KEY first\r\n"; }, 5000))
      << WideToUtf8(tapwright.EditorText());

  notepad.Clear();
  ASSERT_TRUE(notepad.Focus());
  // The foreground tracker looks every 250 ms for the window the user works in.
  Sleep(700);
  ASSERT_TRUE(ClickRow(2, L"click --repeat 2 --delay 60 1"));
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"tree", 8000)), "tree");
  EXPECT_EQ(tapwright.EditorText(), L"KEY tree\r\n");
  ASSERT_TRUE(tapwright.Close());
}

}  // namespace
}  // namespace tapwright
