#include "platform/win32/win32_platform.h"

namespace tapwright {

Win32Platform::Win32Platform()
    : platform_{clock_, events_,  input_,   files_,  codec_, windows_, clipboard_, shell_,  processes_,
                html_,  dialogs_, hotkeys_, timers_, tray_,  hooks_,   registry_,  screen_, workers_} {}

}  // namespace tapwright
