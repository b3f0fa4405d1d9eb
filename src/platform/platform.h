#pragma once
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/file_dialogs.h"
#include "platform/file_system.h"
#include "platform/hotkeys.h"
#include "platform/html_document.h"
#include "platform/input_device.h"
#include "platform/input_hooks.h"
#include "platform/processes.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/timers.h"
#include "platform/tray.h"
#include "platform/window_system.h"
#include "platform/workers.h"

namespace tapwright {

// The platform areas the portable code reaches; each backend (Win32, the fake desktop) fills one.
struct Platform {
  Clock& clock;
  EventPump& events;
  InputDevice& input;
  FileSystem& files;
  TextCodec& codec;
  WindowSystem& windows;
  Clipboard& clipboard;
  Shell& shell;
  Processes& processes;
  HtmlDocuments& html;
  FileDialogs& dialogs;
  Hotkeys& hotkeys;
  Timers& timers;
  Tray& tray;
  InputHooks& hooks;
  Registry& registry;
  Screen& screen;
  Workers& workers;
};

}  // namespace tapwright
