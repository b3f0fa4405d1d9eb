#include <windows.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_window_system.h"
#include "program_windows.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::ChildResult;
using testing::RunChild;
using testing::StartedProgram;
using testing::TempFolder;
using testing::WaitForWindowOf;
using testing::WaitUntil;
using testing::WriteFileBytes;

constexpr unsigned long kRunTimeoutMs = 20000;

// Set by main from the first argument: the program that reports its own folder.
std::wstring probeExe;

// Where a copy of the probe, put in folder, says it lives.
ChildResult RunProbeCopyIn(const std::wstring& folder) {
  const std::wstring copy = folder + L"\\場所を言う probe.exe";
  if (!CopyFileW(probeExe.c_str(), copy.c_str(), FALSE)) return ChildResult{};
  return RunChild(copy, L"\"" + copy + L"\"", kRunTimeoutMs);
}

// Wine starts no program from a path longer than MAX_PATH, so the longer paths that the folder's buffer grows
// for cannot be tried here.
TEST(Win32Processes, TellsTheFolderItsProgramWasStartedFrom) {
  TempFolder temp;
  const std::wstring folder = Utf8ToWide(temp.path());
  const ChildResult result = RunProbeCopyIn(folder);
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exitCode, 0u);
  EXPECT_EQ(result.standardError, WideToUtf8(folder));

  // The test program's own folder is the probe's too: the build puts them side by side.
  const std::wstring probeFolder = probeExe.substr(0, probeExe.find_last_of(L'\\'));
  const std::string ours = Win32Processes().ProgramFolder();
  EXPECT_EQ(CompareStringOrdinal(Utf8ToWide(ours).c_str(), -1, probeFolder.c_str(), -1, TRUE), CSTR_EQUAL)
      << ours << " against " << WideToUtf8(probeFolder);
}

TEST(Win32Processes, StartsAProgramFromItsWholeCommandLine) {
  TempFolder temp;
  const std::string document = temp.PathOf("起動した文書.txt");
  ASSERT_TRUE(WriteFileBytes(document, "started with its command line"));
  struct StartCase {
    const char* what;
    std::string commandLine;
    std::string text;
  };
  const std::vector<StartCase> cases = {
      {"a program name alone", "notepad.exe", ""},
      {"with a quoted Japanese path", "notepad.exe \"" + document + "\"", "started with its command line"},
  };
  Win32Processes processes;
  Win32WindowSystem windows;
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::uint32_t> processId = processes.StartProgram(c.commandLine);
    ASSERT_TRUE(processId.has_value());
    const StartedProgram program(*processId);
    const HWND notepad = WaitForWindowOf(*processId, L"Notepad");
    ASSERT_NE(notepad, nullptr) << "no notepad window of process " << *processId;
    // Another program's control answers WM_GETTEXT only: GetWindowText gives its caption.
    const WindowHandle edit =
        reinterpret_cast<std::uintptr_t>(FindWindowExW(notepad, nullptr, L"Edit", nullptr));
    std::string text;
    EXPECT_TRUE(WaitUntil(
        [&] {
          text = windows.TextOf(edit, 1024);
          return text == c.text;
        },
        5000))
        << text;
  }
}

TEST(Win32Processes, StartsNothingThatIsNotThere) {
  Win32Processes processes;
  for (const char* commandLine :
       {"tapwright-no-such-program.exe", "\"C:\\ないフォルダ\\ない.exe\" 引数", ""}) {
    SCOPED_TRACE(commandLine);
    EXPECT_EQ(processes.StartProgram(commandLine), std::nullopt);
  }
}

TEST(Win32Processes, TellsTheIntegrityLevelOfItselfAndOfAnotherProgram) {
  Win32Processes processes;
  const std::optional<std::uint32_t> own = processes.IntegrityLevelOf(0);
  ASSERT_TRUE(own);
  // Between untrusted and system, as every token's label is.
  EXPECT_GE(*own, 0x1000u);
  EXPECT_LE(*own, 0x4000u);
  EXPECT_EQ(processes.IntegrityLevelOf(GetCurrentProcessId()), own);
  std::printf("own integrity level: 0x%X\n", static_cast<unsigned>(*own));
  // Under Wine every program runs with the same rights.
  const std::optional<std::uint32_t> started = processes.StartProgram("notepad.exe");
  ASSERT_TRUE(started);
  EXPECT_EQ(processes.IntegrityLevelOf(*started), own);
  const HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, *started);
  ASSERT_NE(process, nullptr);
  TerminateProcess(process, 0);
  WaitForSingleObject(process, 5000);
  CloseHandle(process);
  // A process that is not there cannot be looked at.
  EXPECT_EQ(processes.IntegrityLevelOf(0xFFFFFFF0u), std::nullopt);
}

}  // namespace
}  // namespace tapwright

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::optional<std::wstring> path =
      tapwright::testing::PathArgument(argc, argv, "PATH-OF-THE-FOLDER-PROBE");
  if (!path) return 2;
  tapwright::probeExe = *path;
  return RUN_ALL_TESTS();
}
