#pragma once
#include <string>

namespace tapwright::testing {

// Starts xdotool (its Unix path) with these arguments: the user's own keys and pointer for a test. Wine runs
// a Unix program for CreateProcess but hands back no process to wait for, so what it did shows only in what
// the test then sees.
bool StartXdotool(const std::wstring& xdotoolPath, const std::wstring& arguments);

}  // namespace tapwright::testing
