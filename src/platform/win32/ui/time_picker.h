#pragma once
#include <windows.h>

#include <string>

namespace tapwright {

// A date and time picker that fills container, with style added to the ones every picker has (child,
// visible, clipped, bordered, a tab stop); nullptr on any failure. DTS_TIMEFORMAT gives the time alone, with
// up-down arrows.
HWND CreateTimePicker(HWND container, DWORD style);

// Sets the picker to this time of today's date; false when the picker refused it (a value out of range).
bool SetPickerTime(HWND picker, int hour, int minute, int second);

// What the picker shows, in UTF-8: the time in the user's long time format.
std::string PickerText(HWND picker);

}  // namespace tapwright
