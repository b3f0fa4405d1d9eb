// Prints what starting Tapwright costs under Wine: the time from process start to the main window shown,
// the size of the program file, and the private memory of the idle program. Figures only; never fails on
// time.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_clock.h"
#include "program_bench.h"
#include "tapwright_session.h"
#include "wait_until.h"

namespace {

// Each round builds a new session, so every start runs a fresh copy in a new program folder. With
// 5 successful rounds the median is the third smallest time.
constexpr int kRounds = 5;

using tapwright::testing::NowMs;

// Polls without sleeping so the moment the window shows is not blurred by the poll.
double MillisecondsToVisibleWindow(tapwright::testing::TapwrightSession& tapwright) {
  // The clock starts before Start, so the cost of creating the process counts, as do the 200 ms
  // pauses Start makes between failed attempts.
  const double start = NowMs();
  // A negative result means failure; main tests for it, since a measured time cannot be below
  // zero.
  if (!tapwright.Start({})) return -1;
  for (;;) {
    const double now = NowMs();
    if (now - start > 20000) return -1;
    const std::vector<HWND> windows =
        tapwright::testing::WindowsOfProcess(tapwright.ProcessId(), L"TapwrightMain");
    if (!windows.empty() && IsWindowVisible(windows.front())) {
      // The loop looked the window up without telling the session. This call makes the session
      // store the handle, which Close needs for its WM_CLOSE message.
      tapwright.WaitForMainWindow(0);
      return now - start;
    }
    SwitchToThread();
  }
}

void PrintMemory(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) return;
  PROCESS_MEMORY_COUNTERS_EX counters = {};
  // The size tells GetProcessMemoryInfo that the longer EX structure was passed, so that it also
  // fills PrivateUsage.
  counters.cb = sizeof counters;
  const BOOL ok =
      GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  CloseHandle(process);
  if (!ok) return;
  constexpr double kMegabyte = 1024.0 * 1024.0;
  std::printf("idle memory: private %.2f MB, page file %.2f MB, working set %.2f MB\n",
              counters.PrivateUsage / kMegabyte, counters.PagefileUsage / kMegabyte,
              counters.WorkingSetSize / kMegabyte);
}

}  // namespace

int tapwright::testing::RunBenchmark(const ProgramPaths& paths) {
  const std::wstring& exe = paths.tapwrightExe;
  WIN32_FILE_ATTRIBUTE_DATA attributes = {};
  GetFileAttributesExW(exe.c_str(), GetFileExInfoStandard, &attributes);
  std::printf("Tapwright.exe: %.2f MB (%lu bytes)\n", attributes.nFileSizeLow / (1024.0 * 1024.0),
              attributes.nFileSizeLow);

  std::vector<double> starts;
  for (int round = 0; round < kRounds; ++round) {
    tapwright::testing::TapwrightSession tapwright(exe);
    const double ms = MillisecondsToVisibleWindow(tapwright);
    if (ms < 0) {
      std::printf("round %d: the window did not show\n", round + 1);
      continue;
    }
    starts.push_back(ms);
    if (round == 0) {
      Sleep(2000);
      PrintMemory(tapwright.ProcessId());
    }
    tapwright.Close();
  }
  std::sort(starts.begin(), starts.end());
  for (double ms : starts) std::printf("process start to main window shown: %.1f ms\n", ms);
  if (!starts.empty())
    std::printf("median: %.1f ms over %zu starts\n", starts[starts.size() / 2], starts.size());
  return 0;
}
