/*
 * Checks which window CommandLineTarget picks for typing when the program starts. Each case builds
 * a fresh fake desktop, stacks the listed windows bottom first, puts this copy's owner and main
 * windows on top and then sets the foreground. Windows are known by name in the cases and turned
 * into handles through one map, which serves both the foreground and the expected answer. The
 * cases fall into two halves: a foreground that may be used wins outright, and otherwise the
 * search goes down the Z order.
 */
#include "shell/command_line_target.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using testing::FakeWindowSpec;

constexpr std::string_view kOwnProgram = "C:\\Tools\\Tapwright.exe";

// The name is the key under which the window's handle is stored, so it must differ from the other
// names in the same case and from "main".
struct NamedWindow {
  std::string name;
  FakeWindowSpec spec;
};

FakeWindowSpec Program(std::string path) { return {.className = "App", .programPath = std::move(path)}; }

// Changes its own copy of the spec and returns it. A plain function pointer is enough because the
// lambdas here capture nothing; one with captures would not compile.
FakeWindowSpec With(FakeWindowSpec spec, void (*change)(FakeWindowSpec&)) {
  change(spec);
  return spec;
}

const FakeWindowSpec kUser = Program("C:\\Windows\\notepad.exe");
// Both flags are set, so this window alone does not show which of them rules it out; the fallback
// case tests a topmost and a tool window separately.
const FakeWindowSpec kTaskbar =
    With(Program("C:\\Windows\\explorer.exe"), [](FakeWindowSpec& s) { s.topmost = s.toolWindow = true; });
// Differs from kOwnProgram in folder and letter case, so it counts as another copy only if the
// file name alone is compared, ignoring case.
const FakeWindowSpec kOtherCopy = Program("D:\\Other\\TAPWRIGHT.EXE");

struct Case {
  std::string_view what;
  // Other programs' windows from the top of the Z order down; this copy's main and owner windows, visible
  // here, are above them all.
  std::vector<NamedWindow> topDown;
  // "" for none, "main" for this copy's main window.
  std::string_view foreground;
  std::string_view expected;  // "" for none
  // Last, so that the cases can leave it out. The owner and main windows are created with the same
  // path.
  std::string_view ownProgram = kOwnProgram;
};

TEST(CommandLineTarget, TheForegroundAtStartUpOrTheFirstWindowAUserTypesInto) {
  // In the file name case, "C:\Tapwright.exe\editor.exe" is the topmost candidate and wins: its
  // file name is editor.exe, and the folder does not matter. In the case without a program name,
  // the other copy can no longer be told apart and is chosen, yet the owner and main windows above
  // it are still skipped, as their handles are passed in.
  const Case cases[] = {
      {"the foreground wins over the taskbar and another copy above it",
       {{"taskbar", kTaskbar}, {"other copy", kOtherCopy}, {"user", kUser}},
       "user",
       "user"},
      {"a foreground kept on top is still the user's",
       {{"sticky", With(Program("C:\\sticky.exe"), [](FakeWindowSpec& s) { s.topmost = true; })},
        {"user", kUser}},
       "sticky",
       "sticky"},
      {"no foreground: the taskbar and another copy are passed over",
       {{"taskbar", kTaskbar}, {"other copy", kOtherCopy}, {"user", kUser}},
       "",
       "user"},
      {"another copy in front does not count",
       {{"other copy", kOtherCopy}, {"user", kUser}},
       "other copy",
       "user"},
      {"this copy's own window in front does not count", {{"user", kUser}}, "main", "user"},
      {"the taskbar in front does not count", {{"taskbar", kTaskbar}, {"user", kUser}}, "taskbar", "user"},
      {"a hidden foreground does not count",
       {{"hidden", With(Program("C:\\a.exe"), [](FakeWindowSpec& s) { s.visible = false; })},
        {"user", kUser}},
       "hidden",
       "user"},
      {"a cloaked foreground does not count",
       {{"cloaked", With(Program("C:\\a.exe"), [](FakeWindowSpec& s) { s.cloaked = true; })},
        {"user", kUser}},
       "cloaked",
       "user"},
      {"fallback: topmost, tool, cloaked and hidden windows are passed over",
       {{"topmost", With(Program("C:\\a.exe"), [](FakeWindowSpec& s) { s.topmost = true; })},
        {"tool", With(Program("C:\\a.exe"), [](FakeWindowSpec& s) { s.toolWindow = true; })},
        {"cloaked", With(Program("C:\\a.exe"), [](FakeWindowSpec& s) { s.cloaked = true; })},
        {"hidden", With(Program("C:\\a.exe"), [](FakeWindowSpec& s) { s.visible = false; })},
        {"user", kUser},
        {"below", Program("C:\\b.exe")}},
       "",
       "user"},
      {"only the file name makes a copy of this program",
       {{"folder named like it", Program("C:\\Tapwright.exe\\editor.exe")},
        {"longer name", Program("C:\\MyTapwright.exe")},
        {"user", kUser}},
       "",
       "folder named like it"},
      {"a process that cannot be asked is another program's",
       {{"unknown", {}}, {"user", kUser}},
       "unknown",
       "unknown"},
      {"without its own program's name this copy still knows its own windows",
       {{"other copy", kOtherCopy}, {"user", kUser}},
       "main",
       "other copy",
       ""},
      {"nothing to type into", {{"taskbar", kTaskbar}, {"other copy", kOtherCopy}}, "", ""},
  };
  for (const Case& c : cases) {
    testing::FakeDesktop desktop;
    testing::FakeWindows& windows = desktop.windows;
    std::map<std::string, WindowHandle, std::less<>> named{{"", 0}};
    // Each added window lands above the earlier ones, so the list is walked backwards to leave its
    // first entry on top.
    for (auto it = c.topDown.rbegin(); it != c.topDown.rend(); ++it) named[it->name] = windows.Add(it->spec);
    const WindowHandle owner = windows.Add(
        {.className = "TapwrightOwner", .toolWindow = true, .programPath = std::string(c.ownProgram)});
    // Added after the owner and thus topmost, which makes the search step over both of this copy's
    // windows before it reaches the listed ones.
    named["main"] = windows.Add({.className = "TapwrightMain", .programPath = std::string(c.ownProgram)});
    // at() throws on a misspelled name, where operator[] would quietly add a handle of 0 and read
    // it as no window.
    windows.foreground = named.at(std::string(c.foreground));
    EXPECT_EQ(CommandLineTarget(windows, named.at("main"), owner), named.at(std::string(c.expected)))
        << c.what;
  }
}

}  // namespace
}  // namespace tapwright
