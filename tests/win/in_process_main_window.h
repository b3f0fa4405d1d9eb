#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/win32_platform.h"
#include "shell/win32/main_window.h"
#include "temp_folder.h"

namespace tapwright::testing {

// Lets this thread's windows handle what has been posted to them.
inline void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The real processes area, except that the program lives in a folder of the test's.
class ProgramIn final : public Processes {
 public:
  ProgramIn(Processes& real, std::string folder) : real_(real), folder_(std::move(folder)) {}
  std::optional<std::uint32_t> StartProgram(std::string_view commandLine) override {
    return real_.StartProgram(commandLine);
  }
  std::string ProgramFolder() override { return folder_; }
  std::optional<ProgramVersion> Version() override { return real_.Version(); }
  std::optional<std::uint32_t> IntegrityLevelOf(std::uint32_t processId) override {
    return real_.IntegrityLevelOf(processId);
  }

 private:
  Processes& real_;
  std::string folder_;
};

// The editor's text box: the one multi-line Edit among the window's descendants.
inline HWND MultiLineEditOf(HWND window) {
  HWND found = nullptr;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        if (lstrcmpiW(className, L"Edit") == 0 && (GetWindowLongW(child, GWL_STYLE) & ES_MULTILINE) != 0) {
          *reinterpret_cast<HWND*>(data) = child;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

inline std::wstring MenuCaption(HMENU menu, int position) {
  wchar_t caption[256] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), caption, 256, MF_BYPOSITION);
  return caption;
}

// The real main window in this process, started as the program starts it, with its program folder a fresh
// folder of the test's.
class InProcessMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    OleInitialize(nullptr);
    programs_ = std::make_unique<ProgramIn>(system_.platform().processes, folder_.path());
    Platform& real = system_.platform();
    platform_ = std::make_unique<Platform>(
        Platform{real.clock, real.events, real.input, real.files, real.codec, real.windows, real.clipboard,
                 real.shell, *programs_, real.html, real.dialogs, real.hotkeys,
                 timersInstead_ != nullptr ? *timersInstead_ : real.timers, real.tray, real.hooks,
                 real.registry, real.screen, workersInstead_ != nullptr ? *workersInstead_ : real.workers});
    window_ = std::make_unique<MainWindow>(*platform_, GetModuleHandleW(nullptr));
    ASSERT_TRUE(window_->Start("").keepRunning);
    Pump();
    editor_ = MultiLineEditOf(window_->hwnd());
    ASSERT_NE(editor_, nullptr);
  }
  void TearDown() override {
    window_.reset();
    OleUninitialize();
  }

  TempFolder folder_;
  Win32Platform system_;
  // A test's own timers or workers for the window, in place of the real ones, when set before SetUp.
  Timers* timersInstead_ = nullptr;
  Workers* workersInstead_ = nullptr;
  std::unique_ptr<ProgramIn> programs_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<MainWindow> window_;
  HWND editor_ = nullptr;
};

}  // namespace tapwright::testing
