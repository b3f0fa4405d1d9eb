#pragma once
#include "platform/platform.h"
#include "platform/thread_workers.h"
#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_event_pump.h"
#include "platform/win32/win32_file_dialogs.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_hotkeys.h"
#include "platform/win32/win32_html_document.h"
#include "platform/win32/win32_input_device.h"
#include "platform/win32/win32_input_hooks.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_screen.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_text_codec.h"
#include "platform/win32/win32_timers.h"
#include "platform/win32/win32_tray.h"
#include "platform/win32/win32_window_system.h"

namespace tapwright {

// The real system, one of each area, for the thread that creates it; that thread joins a COM apartment
// for the object's lifetime.
class Win32Platform {
 public:
  Win32Platform();
  // The timers, tray and hooks inside cannot be copied either.
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  Platform& platform() { return platform_; }
  Win32Clock& clock() { return clock_; }
  Win32Tray& tray() { return tray_; }

 private:
  Win32Clock clock_;
  Win32EventPump events_;
  Win32InputDevice input_;
  Win32FileSystem files_;
  Win32TextCodec codec_;
  Win32WindowSystem windows_;
  Win32Clipboard clipboard_;
  Win32Shell shell_;
  Win32Processes processes_;
  Win32HtmlDocuments html_;
  Win32FileDialogs dialogs_;
  Win32Hotkeys hotkeys_;
  Win32Timers timers_;
  Win32Tray tray_;
  Win32InputHooks hooks_;
  Win32Registry registry_;
  Win32Screen screen_{input_};
  ThreadWorkers workers_;
  // Last: members are constructed in declaration order and destroyed in reverse, so the services
  // exist before this and outlive it.
  Platform platform_;
};

}  // namespace tapwright
