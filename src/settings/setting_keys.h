#pragma once
#include <cstdint>
#include <string_view>

// The keys of the settings file's one section, spelled as the file has always spelled them, and the value
// each reads as when it is absent.
namespace tapwright::setting {

inline constexpr std::string_view kWinState = "WinState";
inline constexpr std::string_view kX = "X";
inline constexpr std::string_view kY = "Y";
inline constexpr std::string_view kW = "W";
inline constexpr std::string_view kH = "H";
inline constexpr std::string_view kHotkeyV = "HotkeyV";
inline constexpr std::string_view kHotkeyVMod = "HotkeyVMod";
inline constexpr std::string_view kHotkeyRec = "HotkeyRec";
inline constexpr std::string_view kHotkeyRecMod = "HotkeyRecMod";
inline constexpr std::string_view kHotkeyPlay = "HotkeyPlay";
inline constexpr std::string_view kHotkeyPlayMod = "HotkeyPlayMod";
inline constexpr std::string_view kHotkeyStop = "HotkeyStop";
inline constexpr std::string_view kHotkeyStopMod = "HotkeyStopMod";
inline constexpr std::string_view kFontSize = "FontSize";
inline constexpr std::string_view kTextMode = "TextMode";
inline constexpr std::string_view kMouse = "Mouse";
inline constexpr std::string_view kMove = "Move";
inline constexpr std::string_view kMouCl = "MouCl";
inline constexpr std::string_view kRecAct = "RecAct";
inline constexpr std::string_view kTime = "Time";
inline constexpr std::string_view kTop = "Top";
inline constexpr std::string_view kTray = "Tray";
inline constexpr std::string_view kTreeIcon = "TreeIcon";
inline constexpr std::string_view kRecKeyMouse = "RecKeyMouse";
inline constexpr std::string_view kRecKeyClick = "RecKeyClick";
inline constexpr std::string_view kDefMacro = "DefMacro";
inline constexpr std::string_view kSplit = "Split";
inline constexpr std::string_view kHotkey = "Hotkey";
inline constexpr std::string_view kAuto = "Auto";
inline constexpr std::string_view kLinkage = "Linkage";
inline constexpr std::string_view kEndNotifer = "EndNotifer";
// The address the Help menu opens as the author's home page.
inline constexpr std::string_view kHomePage = "HomePage";

// Integers (geometry in twips, virtual-key codes 0 to 255, RegisterHotKey modifier masks).
inline constexpr std::int32_t kDefaultWinState = 0;
inline constexpr std::int32_t kDefaultX = 0;
inline constexpr std::int32_t kDefaultY = 0;
// Wide enough for the menu bar on one line and for the tree's default pane beside a usable editor. Both
// sizes are whole pixels at 96, 120 and 144 dpi, so a first exit writes back what it read.
inline constexpr std::int32_t kDefaultW = 7200;
inline constexpr std::int32_t kDefaultH = 6000;
inline constexpr std::int32_t kDefaultHotkeyV = 122;    // F11
inline constexpr std::int32_t kDefaultHotkeyVMod = 1;   // Alt
inline constexpr std::int32_t kDefaultHotkeyRec = 122;  // F11
inline constexpr std::int32_t kDefaultHotkeyRecMod = 0;
inline constexpr std::int32_t kDefaultHotkeyPlay = 19;  // Pause
inline constexpr std::int32_t kDefaultHotkeyPlayMod = 0;
inline constexpr std::int32_t kDefaultHotkeyStop = 0;  // no key
inline constexpr std::int32_t kDefaultHotkeyStopMod = 0;
inline constexpr std::int32_t kDefaultFontSize = 9;
inline constexpr std::int32_t kDefaultTextMode = 0;  // line numbers and ruler
inline constexpr std::int32_t kDefaultRecKeyMouse = 0;
inline constexpr std::int32_t kDefaultRecKeyClick = 0;
// Room in the tree for a name of about ten full-width characters; the splitter still goes down to 1335.
inline constexpr std::int32_t kDefaultSplit = 2400;
inline constexpr std::int32_t kDefaultLinkage = 9;  // plain ".txt" macro files
inline constexpr std::int32_t kDefaultEndNotifer = 0;

inline constexpr std::string_view kDefaultHomePage = "https://github.com/tapwright/tapwright";

// The flags of the Option menu read off when absent (SettingsFile::ReadFlag), and the strings DefMacro,
// Hotkey and Auto read empty (SettingsFile::ReadIniString).

}  // namespace tapwright::setting
