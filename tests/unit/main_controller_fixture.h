#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/virtual_keys.h"
#include "shell/main_controller.h"
#include "support/fake_desktop.h"
#include "support/fake_main_view.h"

namespace tapwright {

inline constexpr std::string_view kIni = "C:\\Tapwright\\setting.ini";
using vk::kF8;
using vk::kPause;
using vk::kScrollLock;

// The controller over the fake desktop and a fake main window, with a settings file the test writes.
class MainControllerTest : public ::testing::Test {
 public:
  MainControllerTest() {
    view.mainWindow =
        desktop.windows.Add({.className = "TapwrightMain", .text = "Tapwright", .thread = 1, .process = 1});
    notepad = desktop.windows.Add({.className = "Notepad", .text = "メモ帳", .visible = true});
    desktop.AddFolder("C:\\Tapwright");
    desktop.AddFolder("C:\\Tapwright\\Macro");
  }

  void Settings(std::string lines) { desktop.AddFile(std::string(kIni), "[Macro]\r\n" + lines); }
  // A macro for F8 that pauses after typing m, and ScrollLock as the Pause/Resume key; started.
  void StartWithAPausingMacroOnF8() {
    desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n<pause>\r\nKEY n\r\n");
    Settings("Hotkey=" + std::to_string(kF8) +
             "|0|F8|C:\\Tapwright\\Macro\\m.txt\r\nHotkeyStop=" + std::to_string(kScrollLock) + "\r\n");
    Start();
  }
  std::string IniText() { return desktop.ReadFileBytes(kIni).value_or(""); }
  // The program as a user starts it: no arguments unless given.
  void Start(std::string_view arguments = "") { started = controller.Start(arguments).keepRunning; }
  void PressHotkeyAt(std::uint32_t ms, std::uint32_t modifiers, std::uint32_t key) {
    desktop.At(ms, [=, this] { desktop.hotkeys.Press(modifiers, key); });
  }

  testing::FakeDesktop desktop;
  testing::FakeMainView view;
  MainController controller{desktop.platform(), view};
  WindowHandle notepad = 0;
  bool started = false;
};

}  // namespace tapwright
