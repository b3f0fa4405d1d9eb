#pragma once
#include "platform/platform.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_event_pump.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_input_device.h"
#include "platform/win32/win32_text_codec.h"
#include "platform/win32/win32_window_system.h"

namespace tapwright {

// The real system, one of each area, for the thread that creates it.
class Win32Platform {
 public:
  Win32Platform();
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  Platform& platform() { return platform_; }
  Win32Clock& clock() { return clock_; }

 private:
  Win32Clock clock_;
  Win32EventPump events_;
  Win32InputDevice input_;
  Win32FileSystem files_;
  Win32TextCodec codec_;
  Win32WindowSystem windows_;
  Platform platform_;
};

}  // namespace tapwright
