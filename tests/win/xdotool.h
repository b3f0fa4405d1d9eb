#pragma once
#include <string>

namespace tapwright::testing {

// Starts xdotool (its Unix path) with these arguments: the user's own keys and pointer for a test. Wine runs
// a Unix program for CreateProcess but hands back no process to wait for, so what it did shows only in what
// the test then sees.
bool StartXdotool(const std::wstring& xdotoolPath, const std::wstring& arguments);

// Keys reach Wine only while one of its windows has the X focus: Wine notepad's gets it, and stays there
// even while Tapwright's window is hidden; then the keys go, 50 ms apart.
bool PressInNotepad(const std::wstring& xdotoolPath, const std::wstring& keys);

}  // namespace tapwright::testing
