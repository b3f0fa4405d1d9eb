// Scheduled runs of the real program under Wine: entries of setting.ini play their macros into notepad on
// the system's own clock.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "code_page_932.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "tapwright_session.h"
#include "temp_folder.h"

namespace tapwright {
namespace {

using testing::NotepadSession;
using testing::TapwrightExe;
using testing::TapwrightSession;

// A macro that brings notepad forward by its class and types text into it.
bool WriteTypingMacro(const std::string& path, const std::string& text) {
  return testing::WriteFileBytes(path, "W Notepad\r\nKEY " + text + "\r\n");
}

// Starts the copy with this schedule in its setting.ini, in code page 932 as the program reads it.
bool StartWithSchedule(TapwrightSession& tapwright, const std::string& schedule) {
  if (!testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"),
                               testing::Cp932Bytes("[Macro]\r\nAuto=" + schedule + "\r\n"))) {
    return false;
  }
  return tapwright.Start({}) && tapwright.WaitForVisibleMainWindow() != nullptr;
}

// The local time of day this many seconds from now, as the time picker writes it (H:mm:ss).
std::string TimeOfDayFromNow(int seconds) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const int of = (now.wHour * 3600 + now.wMinute * 60 + now.wSecond + seconds + 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", of / 3600, of / 60 % 60, of % 60);
  return text;
}

TEST(ScheduleExe, AnIntervalEntryTypesItsMacroIntoNotepadEveryThreeSeconds) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  notepad.Clear();
  TapwrightSession tapwright(TapwrightExe());
  const std::string macro = tapwright.ProgramFile("入力.txt");
  ASSERT_TRUE(WriteTypingMacro(macro, "abc"));
  ASSERT_TRUE(StartWithSchedule(tapwright, "インターバル,0:00:03," + macro));
  const DWORD started = GetTickCount();
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"abc", 7000)), "abc");
  const DWORD first = GetTickCount() - started;
  EXPECT_GE(first, 1000u) << "the first run waits for the interval";
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"abcabc", 7000)), "abcabc");
  ASSERT_TRUE(tapwright.Close());
}

TEST(ScheduleExe, ADailyEntryRunsWhenTheLocalClockShowsItsTime) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  notepad.Clear();
  TapwrightSession tapwright(TapwrightExe());
  const std::string macro = tapwright.ProgramFile("毎日.txt");
  ASSERT_TRUE(WriteTypingMacro(macro, "day"));
  // A time that has passed today and one a few seconds ahead: only the second one is due.
  ASSERT_TRUE(StartWithSchedule(tapwright, "毎日," + TimeOfDayFromNow(-600) + "," + macro + "|毎日," +
                                               TimeOfDayFromNow(5) + "," + macro));
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"day", 10000)), "day");
  Sleep(2000);
  EXPECT_EQ(WideToUtf8(notepad.Text()), "day") << "once in its second";
  ASSERT_TRUE(tapwright.Close());
}

}  // namespace
}  // namespace tapwright
