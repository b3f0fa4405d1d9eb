#pragma once
#include <cstdint>

#include "settings/setting.h"

namespace tapwright {

// The farthest a window edge can be from the screen's origin, in twips: the system keeps window coordinates
// within 16 bits, which at 96 dpi or more is never beyond this. Values read are held inside it, so that no
// sum of them can overflow.
inline constexpr std::int32_t kFarthestWindowTwips = 32767 * 15;

}  // namespace tapwright

// The settings of the settings file's one section.
namespace tapwright::setting {

// The main window's geometry, in twips.
inline constexpr IntSetting kWinState{"WinState", 0};
inline constexpr IntSetting kX{"X", 0, -kFarthestWindowTwips, kFarthestWindowTwips};
inline constexpr IntSetting kY{"Y", 0, -kFarthestWindowTwips, kFarthestWindowTwips};
// Wide enough for the menu bar on one line and for the tree's default pane beside a usable editor. Both
// sizes are whole pixels at 96, 120 and 144 dpi, so a first exit writes back what it read.
inline constexpr IntSetting kW{.name = "W", .defaultValue = 7200, .highest = kFarthestWindowTwips};
inline constexpr IntSetting kH{.name = "H", .defaultValue = 6000, .highest = kFarthestWindowTwips};
// Room in the tree for a name of about ten full-width characters; the splitter still goes down to 1335.
inline constexpr IntSetting kSplit{"Split", 2400};

// The global hotkeys: virtual-key codes and RegisterHotKey modifier masks (settings/global_hotkeys.h pairs
// them).
inline constexpr IntSetting kHotkeyV{"HotkeyV", 122};      // F11
inline constexpr IntSetting kHotkeyVMod{"HotkeyVMod", 1};  // Alt
inline constexpr IntSetting kHotkeyRec{"HotkeyRec", 122};  // F11
inline constexpr IntSetting kHotkeyRecMod{"HotkeyRecMod", 0};
inline constexpr IntSetting kHotkeyPlay{"HotkeyPlay", 19};  // Pause
inline constexpr IntSetting kHotkeyPlayMod{"HotkeyPlayMod", 0};
inline constexpr IntSetting kHotkeyStop{"HotkeyStop", 0};  // no key
inline constexpr IntSetting kHotkeyStopMod{"HotkeyStopMod", 0};
// The keys that, held during a recording, record movement and clicks; 0 is none.
inline constexpr IntSetting kRecKeyMouse{"RecKeyMouse", 0};
inline constexpr IntSetting kRecKeyClick{"RecKeyClick", 0};

inline constexpr IntSetting kFontSize{"FontSize", 9};
inline constexpr IntSetting kTextMode{"TextMode", 0};  // line numbers and ruler
inline constexpr IntSetting kLinkage{"Linkage", 9};    // plain ".txt" macro files
inline constexpr IntSetting kEndNotifer{"EndNotifer", 0};
// How long, in milliseconds, a W line waits for its window to show before it goes on; 0 does not wait.
inline constexpr IntSetting kWinWait{.name = "WinWait", .defaultValue = 0, .lowest = 0};
// The playback speed in percent: 200 plays every wait line in half its time.
inline constexpr IntSetting kSpeed{"Speed", 100, 25, 400};
// 1: a playback whose script has a line that would fail does not start.
inline constexpr IntSetting kCheckBeforePlay{
    .name = "CheckBeforePlay", .defaultValue = 0, .lowest = 0, .highest = 1};

// The flags of the Option menu.
inline constexpr FlagSetting kMouse{"Mouse"};
inline constexpr FlagSetting kMove{"Move"};
inline constexpr FlagSetting kMouCl{"MouCl"};
inline constexpr FlagSetting kRecAct{"RecAct"};
inline constexpr FlagSetting kTime{"Time"};
inline constexpr FlagSetting kTop{"Top"};
inline constexpr FlagSetting kTray{"Tray"};
inline constexpr FlagSetting kTreeIcon{"TreeIcon"};

inline constexpr TextSetting kDefMacro{"DefMacro", ""};
inline constexpr TextSetting kHotkey{"Hotkey", ""};  // the per-macro hotkeys (settings/hotkey_list.h)
inline constexpr TextSetting kAuto{"Auto", ""};      // the schedule (settings/schedule_list.h)
// The address the Help menu opens as the author's home page.
inline constexpr TextSetting kHomePage{"HomePage", "https://github.com/tapwright/tapwright"};

}  // namespace tapwright::setting
