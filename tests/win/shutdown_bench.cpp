// Prints what closing Tapwright costs under Wine: the time from WM_CLOSE to setting.ini holding what the exit
// wrote, and to the process gone, each exit in a program folder of its own (so the exit creates the file).
// Figures only; never fails on time. Fails when the program does not start, the exit writes no settings or
// the macro files cannot be made.
//
// Xvfb has no window manager, and Wine waits up to two seconds for one whenever a window it lets one manage
// is hidden or destroyed. So the exits are measured twice: as Wine runs the program in the test display, and
// with Wine's X11 driver told not to hand Tapwright.exe's windows to a window manager (AppDefaults, for that
// executable only and only while the later sets run; the benchmark runs alone), which is the program's own
// cost. The last set closes with 10,000 macro files in the tree, against the set before it with none.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "platform/win32/wide_text.h"
#include "program_bench.h"
#include "tapwright_session.h"

namespace {

constexpr int kRounds = 5;
constexpr double kExitLimitMs = 30000;
// Start-up work still running when the window shows would blur the exit.
constexpr DWORD kSettleMs = 500;
// A big macro folder: 200 folders of 50 files each.
constexpr int kMacroFolders = 200;
constexpr int kFilesPerFolder = 50;

using tapwright::testing::NowMs;

// What a poll can see of the file without opening it, so that polling never stands in the way of a replace.
struct FileStamp {
  bool exists = false;
  FILETIME written = {};
  ULONGLONG size = 0;

  bool operator==(const FileStamp& other) const {
    return exists == other.exists && CompareFileTime(&written, &other.written) == 0 && size == other.size;
  }
};

FileStamp StampOf(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return {};
  return {true, data.ftLastWriteTime, (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow};
}

struct Exit {
  double settingsFirstChangedMs = -1;
  double settingsWrittenMs = -1;  // when the poll first saw the file as it was once the process had gone
  double processGoneMs = -1;
  int changesSeen = 0;  // states of the file the poll saw, each a replace or more
  ULONGLONG settingsBytes = 0;
};

enum class RoundEnd { kMeasured, kDidNotStart, kNoSettings, kDidNotEnd, kNoMacroFiles };

std::string Numbered(const char* prefix, int n) {
  const std::string number = std::to_string(n);
  return prefix + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number;
}

// False when a folder or a file could not be made.
bool MakeMacroFiles(const tapwright::testing::TapwrightSession& tapwright) {
  const std::string macro = tapwright.ProgramFile("Macro");
  // The session may have made the folder already, as a release has it.
  if (!CreateDirectoryW(tapwright::Utf8ToWide(macro).c_str(), nullptr) &&
      GetLastError() != ERROR_ALREADY_EXISTS)
    return false;
  for (int f = 0; f < kMacroFolders; ++f) {
    const std::string folder = macro + "\\" + Numbered("folder", f);
    if (!CreateDirectoryW(tapwright::Utf8ToWide(folder).c_str(), nullptr)) return false;
    for (int i = 0; i < kFilesPerFolder; ++i) {
      if (!tapwright::testing::WriteFileBytes(folder + "\\" + Numbered("m", i) + ".txt", "")) return false;
    }
  }
  return true;
}

RoundEnd MeasureExit(const std::wstring& exe, bool bigMacroFolder, Exit& exit) {
  tapwright::testing::TapwrightSession tapwright(exe);
  if (bigMacroFolder && !MakeMacroFiles(tapwright)) return RoundEnd::kNoMacroFiles;
  if (!tapwright.Start({})) return RoundEnd::kDidNotStart;
  const HWND window = tapwright.WaitForVisibleMainWindow();
  if (window == nullptr) return RoundEnd::kDidNotStart;
  Sleep(kSettleMs);
  const std::wstring settings = tapwright::Utf8ToWide(tapwright.ProgramFile("setting.ini"));
  FileStamp stamp = StampOf(settings);
  const double closed = NowMs();
  PostMessageW(window, WM_CLOSE, 0, 0);
  double firstChange = -1, lastChange = -1;
  for (;;) {
    // The exit check comes first: a change seen after it is sure to be the last one.
    const bool gone = tapwright.WaitForExit(0);
    const double now = NowMs();
    if (const FileStamp seen = StampOf(settings); !(seen == stamp)) {
      stamp = seen;
      if (firstChange < 0) firstChange = now;
      lastChange = now;
      ++exit.changesSeen;
    }
    if (gone) {
      exit.processGoneMs = now - closed;
      break;
    }
    if (now - closed > kExitLimitMs) return RoundEnd::kDidNotEnd;
    Sleep(1);
  }
  if (lastChange < 0 || !stamp.exists) return RoundEnd::kNoSettings;
  exit.settingsFirstChangedMs = firstChange - closed;
  exit.settingsWrittenMs = lastChange - closed;
  exit.settingsBytes = stamp.size;
  return RoundEnd::kMeasured;
}

// Wine's per-program setting that keeps the windows of Tapwright.exe away from a window manager, removed
// again when the scope ends.
class UnmanagedWindows {
 public:
  UnmanagedWindows() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      return;
    }
    set_ = RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"N"),
                          2 * sizeof(wchar_t)) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  ~UnmanagedWindows() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\Tapwright.exe"); }
  UnmanagedWindows(const UnmanagedWindows&) = delete;
  UnmanagedWindows& operator=(const UnmanagedWindows&) = delete;
  bool set() const { return set_; }

 private:
  static constexpr wchar_t kKey[] = L"Software\\Wine\\AppDefaults\\Tapwright.exe\\X11 Driver";
  bool set_ = false;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Five exits; false when the program failed to start or to write its settings.
bool MeasureExits(const std::wstring& program, const char* setting, bool bigMacroFolder = false) {
  std::printf("%s:\n", setting);
  std::vector<double> written, gone;
  for (int round = 1; round <= kRounds; ++round) {
    Exit exit;
    switch (MeasureExit(program, bigMacroFolder, exit)) {
      case RoundEnd::kNoMacroFiles:
        std::printf("round %d: the macro files could not be made\n", round);
        return false;
      case RoundEnd::kDidNotStart:
        std::printf("round %d: Tapwright did not start or showed no main window\n", round);
        return false;
      case RoundEnd::kNoSettings:
        std::printf("round %d: the exit wrote no setting.ini\n", round);
        return false;
      case RoundEnd::kDidNotEnd:
        std::printf("round %d: still running %.0f ms after WM_CLOSE; not counted\n", round, kExitLimitMs);
        continue;
      case RoundEnd::kMeasured: break;
    }
    std::printf(
        "round %d: WM_CLOSE to setting.ini first changed %.1f ms, written %.1f ms (%d changes of the file "
        "seen, %llu bytes), to process gone %.1f ms\n",
        round, exit.settingsFirstChangedMs, exit.settingsWrittenMs, exit.changesSeen,
        static_cast<unsigned long long>(exit.settingsBytes), exit.processGoneMs);
    written.push_back(exit.settingsWrittenMs);
    gone.push_back(exit.processGoneMs);
  }
  if (!written.empty()) {
    std::printf("median over %zu exits: WM_CLOSE to setting.ini written %.1f ms, to process gone %.1f ms\n",
                written.size(), Median(written), Median(gone));
  }
  return true;
}

}  // namespace

int tapwright::testing::RunBenchmark(const ProgramPaths& paths) {
  if (!MeasureExits(paths.tapwrightExe, "Windows handed to a window manager that Xvfb does not have"))
    return 1;
  const UnmanagedWindows unmanaged;
  if (!unmanaged.set()) {
    std::printf("Wine's per-program X11 setting could not be written\n");
    return 1;
  }
  if (!MeasureExits(paths.tapwrightExe, "Windows kept from a window manager (the program's own cost)"))
    return 1;
  return MeasureExits(paths.tapwrightExe, "The same with 10000 macro files in 200 folders in the tree", true)
             ? 0
             : 1;
}
