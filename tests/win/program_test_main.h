#pragma once
#include <string>

#include "xdotool.h"

namespace tapwright::testing {

// What a GoogleTest program that drives Tapwright.exe was started with; program_test_main.cpp holds its
// main().
const std::wstring& TapwrightExe();
// Ends the program, saying why, when it was started without xdotool's path.
const std::wstring& XdotoolPath();

// xdotool from that path: the user's own keys and pointer.
inline bool StartXdotool(const std::wstring& arguments) { return StartXdotool(XdotoolPath(), arguments); }
inline bool PressInNotepad(const std::wstring& keys) { return PressInNotepad(XdotoolPath(), keys); }

}  // namespace tapwright::testing
