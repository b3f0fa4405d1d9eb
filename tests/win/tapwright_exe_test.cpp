#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "tapwright_session.h"
#include "temp_folder.h"

namespace tapwright {
namespace {

using testing::ChildResult;
using testing::NotepadSession;
using testing::RunChild;
using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::TempFolder;
using testing::WriteFileBytes;

// A run that wrongly opens its window would wait for a user forever. The limit turns that into a
// failed check of result.finished.
constexpr unsigned long kRunTimeoutMs = 20000;

// The path is given twice: as the program to start and, in quotes, as the first word of the
// command line. Each argument is put in quotes, but quotes inside it are not escaped, so text that
// brings its own quotes belongs in RunTapwrightWith.
ChildResult RunTapwrightAt(const std::wstring& exe, const std::vector<std::string>& arguments) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  for (const std::string& argument : arguments) commandLine += L" \"" + Utf8ToWide(argument) + L"\"";
  return RunChild(exe, commandLine, kRunTimeoutMs);
}

ChildResult RunTapwright(const std::vector<std::string>& arguments) {
  return RunTapwrightAt(TapwrightExe(), arguments);
}

// The arguments as a user types them, quotes and all.
ChildResult RunTapwrightWith(const std::string& argumentText) {
  return RunChild(TapwrightExe(), L"\"" + TapwrightExe() + L"\" " + Utf8ToWide(argumentText), kRunTimeoutMs);
}

// The first visible top-level window from the top of the Z order that is not this test's own.
HWND TopVisibleForeignWindow() {
  // EnumWindows takes a plain function, so the lambda captures nothing and reaches this structure
  // through the LPARAM.
  struct Search {
    DWORD ownProcess = GetCurrentProcessId();
    HWND found = nullptr;
  } search;
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        // TRUE goes on to the next window down. The FALSE below stops the walk at the first match,
        // which is the topmost one.
        if (process == s->ownProcess || !IsWindowVisible(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Covers a Japanese comment line, a command indented by a tab, bare key names and a held modifier.
// KEY types "Hi", Enter adds the line break, and j between Shift Down and Shift Up arrives as a
// capital, giving "Hi\r\nJ".
TEST(TapwrightExe, PlaysACodePage932MacroFileIntoTheForegroundWindow) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  TempFolder folder;
  const std::string macro = folder.PathOf("挨拶マクロ.tpw");
  // "' メモ帳に挨拶を書く" in code page 932, then a line indented by a tab.
  const std::string bytes =
      "\x27\x20\x83\x81\x83\x82\x92\xa0\x82\xc9\x88\xa5\x8e\x41\x82\xf0\x8f\x91\x82\xad\r\n"
      "\tKEY Hi\r\n"
      "Enter\r\n"
      "Shift Down\r\n"
      "j\r\n"
      "Shift Up";
  ASSERT_TRUE(WriteFileBytes(macro, bytes));
  notepad.Clear();
  // Focus comes last before the run, since a window activated after it would receive the keys
  // instead.
  ASSERT_TRUE(notepad.Focus());

  const ChildResult result = RunTapwright({macro});
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_EQ(result.standardError, "");
  // Notepad may still be working through its queued input when the program has ended, so the text
  // is waited for and not read once.
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"Hi\r\nJ")), "Hi\r\nJ");
  // The high bit is set while a key is down. The last line, Shift Up, has no line break after it
  // and must still be played, or Shift would stay pressed for the tests that follow.
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST(TapwrightExe, APathInQuotesPlaysWithASwitchBeforeOrAfterIt) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  TempFolder folder;
  const std::string macro = folder.PathOf("a b.tpw");
  ASSERT_TRUE(WriteFileBytes(macro, "KEY ok"));
  // The blank in "a b.tpw" makes the quotes necessary. The two command lines end in "a b.tpw" /m
  // and /m "a b.tpw".
  for (const std::string& arguments : {"\"" + macro + "\" /m", "/m \"" + macro + "\""}) {
    SCOPED_TRACE(arguments);
    // Without clearing, the second turn would find the text of the first still there and could
    // pass without typing.
    notepad.Clear();
    ASSERT_TRUE(notepad.Focus());
    const ChildResult result = RunTapwrightWith(arguments);
    ASSERT_TRUE(result.finished) << "still running: did it open its window?";
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"ok")), "ok");
  }
}

TEST(TapwrightExe, TypesIntoTheForegroundWindowNotIntoAnotherCopyAboveIt) {
  TapwrightSession other(TapwrightExe());
  ASSERT_TRUE(other.Start({}));
  const HWND otherMain = other.WaitForVisibleMainWindow();
  ASSERT_NE(otherMain, nullptr);
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  notepad.Clear();
  ASSERT_TRUE(notepad.Focus());
  // Above notepad in the Z order while notepad keeps the foreground, as a window the user does not work in.
  SetWindowPos(otherMain, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_EQ(TopVisibleForeignWindow(), otherMain);
  ASSERT_EQ(GetForegroundWindow(), notepad.window());
  TempFolder folder;
  const std::string macro = folder.PathOf("hello.tpw");
  ASSERT_TRUE(WriteFileBytes(macro, "KEY hello"));

  const ChildResult result = RunTapwright({macro});
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"hello")), "hello");
  EXPECT_EQ(WideToUtf8(other.EditorText()), "");
}

// A path that looks like a macro file but does not exist must end the program with status 1 and a
// message naming that path, not open the window. The cases cover a switch before and after the
// path, an extension in capitals, and a name with a blank and Japanese letters.
TEST(TapwrightExe, AMissingMacroFileEndsWithAMessageAndAFailureStatus) {
  TempFolder folder;
  const std::string tpw = folder.PathOf("無い マクロ.tpw");
  const std::string txt = folder.PathOf("gone.TXT");
  const std::pair<std::string, std::string> cases[] = {
      {"\"" + tpw + "\"", tpw},
      {"/m \"" + txt + "\"", txt},
      {"\"" + tpw + "\" /h", tpw},
  };
  for (const auto& [arguments, missing] : cases) {
    SCOPED_TRACE(arguments);
    const ChildResult result = RunTapwrightWith(arguments);
    ASSERT_TRUE(result.finished) << "still running: did it open its window?";
    EXPECT_EQ(result.exitCode, 1u);
    EXPECT_EQ(result.standardError, "マクロファイルが見つかりません: " + missing + "\r\n");
  }
}

// A console of its own for the test, as cmd.exe has one, with the test's standard handles kept.
class OwnConsole {
 public:
  // The standard handles are read before the console is changed, because AllocConsole can replace
  // them with handles of the new console.
  OwnConsole()
      : input_(GetStdHandle(STD_INPUT_HANDLE)),
        output_(GetStdHandle(STD_OUTPUT_HANDLE)),
        error_(GetStdHandle(STD_ERROR_HANDLE)) {
    FreeConsole();
    if (AllocConsole()) {
      // CONOUT$ opens the screen of the attached console even when standard output is redirected,
      // as it often is under a test runner.
      screen_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
    }
  }
  ~OwnConsole() {
    if (screen_ != INVALID_HANDLE_VALUE) CloseHandle(screen_);
    // The console goes first and the saved handles are put back afterwards, so that later output
    // of the test goes where it went before.
    FreeConsole();
    SetStdHandle(STD_INPUT_HANDLE, input_);
    SetStdHandle(STD_OUTPUT_HANDLE, output_);
    SetStdHandle(STD_ERROR_HANDLE, error_);
  }
  OwnConsole(const OwnConsole&) = delete;
  OwnConsole& operator=(const OwnConsole&) = delete;

  // False when no console could be made or its screen could not be opened; FirstLine is of use
  // only when this is true.
  bool ready() const { return screen_ != INVALID_HANDLE_VALUE; }
  // The characters of the screen's first line, blanks at the end dropped.
  std::wstring FirstLine() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // The marker makes a failed query stand out in the test report, where an empty string would
    // look like a blank screen.
    if (!GetConsoleScreenBufferInfo(screen_, &info)) return L"<no screen>";
    std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen_, line.data(), static_cast<DWORD>(line.size()), COORD{0, 0}, &read);
    line.resize(read);
    // For "ab  " the last non-blank is at 1 and the erase starts at 2. On a blank line the search
    // gives npos, and npos + 1 wraps to 0, so the whole line is erased.
    line.erase(line.find_last_not_of(L' ') + 1);
    return line;
  }

 private:
  HANDLE input_;
  HANDLE output_;
  HANDLE error_;
  HANDLE screen_ = INVALID_HANDLE_VALUE;
};

TEST(TapwrightExe, AMissingMacroFileIsShownInTheConsoleOfTheProgramThatStartedIt) {
  const OwnConsole console;
  ASSERT_TRUE(console.ready());
  TempFolder folder;
  const std::string missing = folder.PathOf("無い.tpw");
  // Started with no standard handles at all, as a window program started from cmd.exe on Windows is.
  std::wstring commandLine = L"\"" + TapwrightExe() + L"\" \"" + Utf8ToWide(missing) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(TapwrightExe().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process));
  const bool ended = WaitForSingleObject(process.hProcess, kRunTimeoutMs) == WAIT_OBJECT_0;
  if (!ended) TerminateProcess(process.hProcess, 1);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  ASSERT_TRUE(ended) << "still running: did it open its window?";
  EXPECT_EQ(exitCode, 1u);
  EXPECT_EQ(WideToUtf8(console.FirstLine()), "マクロファイルが見つかりません: " + missing);
}

TEST(TapwrightExe, AMissingPathThatNamesNoMacroFileIsIgnored) {
  TapwrightSession session(TapwrightExe());
  ASSERT_TRUE(session.Start({session.ProgramFile("missing.dat")}));
  EXPECT_NE(session.WaitForVisibleMainWindow(), nullptr);
  EXPECT_TRUE(session.Close());
}

TEST(TapwrightExe, FindsASubMacroInTheMacroFolderBesideIt) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  // A program folder of its own, with a Macro folder in it, and the calling macro somewhere else.
  TempFolder program;
  const std::wstring exe = Utf8ToWide(program.PathOf("Tapwright.exe"));
  ASSERT_TRUE(CopyFileW(TapwrightExe().c_str(), exe.c_str(), TRUE));
  ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(program.PathOf("Macro")).c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(program.PathOf("Macro\\部品.tpw"), "KEY sub"));
  TempFolder elsewhere;
  const std::string macro = elsewhere.PathOf("main.tpw");
  // "MF 部品.tpw" in code page 932.
  ASSERT_TRUE(WriteFileBytes(macro, "MF \x95\x94\x95\x69.tpw\r\nKEY main"));
  notepad.Clear();
  ASSERT_TRUE(notepad.Focus());

  const ChildResult result = RunTapwrightAt(exe, {macro});
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"submain")), "submain");
}

TEST(TapwrightExe, EndsAtOnceAfterAPathThatHoldsNoScript) {
  TempFolder folder;
  const std::string empty = folder.PathOf("空.tpw");
  const std::string locked = folder.PathOf("使用中.tpw");
  ASSERT_TRUE(WriteFileBytes(empty, ""));
  ASSERT_TRUE(WriteFileBytes(locked, "KEY a"));
  // Held without sharing, as another program might: it exists but cannot be read.
  HANDLE holder =
      CreateFileW(Utf8ToWide(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // Without this handle the locked file would be readable, and its macro would be played into
  // whatever window has the foreground.
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  struct Case {
    std::string path;
    unsigned long exitCode;
    std::string standardError;
  };
  // A folder and an empty file hold nothing to play and end silently with 0. A file that exists
  // but cannot be read gives status 3 and a message of its own, apart from the 1 of a missing
  // file.
  const Case cases[] = {
      {folder.path(), 0, ""},
      {empty, 0, ""},
      {locked, 3, "マクロファイルを読み込めませんでした: " + locked + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const ChildResult result = RunTapwright({c.path});
    ASSERT_TRUE(result.finished) << "still running: did it open its window?";
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(result.standardError, c.standardError);
  }
  // Closed before the folder goes out of scope, because a file held without sharing cannot be
  // deleted.
  CloseHandle(holder);
}

// Gives read access to the resources of a program file. The file is mapped as data, so none of its
// code runs, and it stays mapped for the lifetime of the object.
class ModuleResources {
 public:
  explicit ModuleResources(const std::wstring& path)
      : module_(LoadLibraryExW(path.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ModuleResources() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  ModuleResources(const ModuleResources&) = delete;
  ModuleResources& operator=(const ModuleResources&) = delete;

  bool loaded() const { return module_ != nullptr; }
  // Returns a copy, which may outlive the module. An empty string stands for a resource that is
  // absent or could not be loaded.
  std::string Bytes(const wchar_t* type, const wchar_t* name) const {
    // FindResourceW takes the name before the type, the reverse of this method's parameters.
    HRSRC resource = FindResourceW(module_, name, type);
    if (resource == nullptr) return {};
    HGLOBAL data = LoadResource(module_, resource);
    const void* bytes = data != nullptr ? LockResource(data) : nullptr;
    if (bytes == nullptr) return {};
    return std::string(static_cast<const char*>(bytes), SizeofResource(module_, resource));
  }

 private:
  HMODULE module_;
};

TEST(TapwrightExe, CarriesItsManifestAndVersion) {
  const ModuleResources resources(TapwrightExe());
  ASSERT_TRUE(resources.loaded());
  const std::string manifest = resources.Bytes(RT_MANIFEST, MAKEINTRESOURCEW(1));
  ASSERT_FALSE(manifest.empty()) << "no manifest with the process manifest id";
  const std::vector<const char*> expected = {
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
      ">PerMonitorV2, PerMonitor</dpiAwareness>",
      ">true/pm</dpiAware>",
      "level=\"asInvoker\"",
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
  };
  for (const char* part : expected) EXPECT_NE(manifest.find(part), std::string::npos) << part;
  EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);

  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(TapwrightExe().c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> version(size);
  ASSERT_TRUE(GetFileVersionInfoW(TapwrightExe().c_str(), 0, size, version.data()));
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\StringFileInfo\\041104B0\\ProductName", &value, &length));
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(value)), L"Tapwright");
}

}  // namespace
}  // namespace tapwright
