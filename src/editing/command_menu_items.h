#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tapwright {

// The groups of items of the command menu "命令(&C)". The key, modifier and mouse items insert a text derived
// from their caption; the others act by their number.
enum class CommandGroup : std::uint8_t { kModifier = 0, kKey = 1, kMouse = 2, kFlow = 3, kCommand = 4 };

// An item by its group and its number inside the group; numbers are not contiguous.
struct CommandItemId {
  CommandGroup group = CommandGroup::kModifier;
  std::int32_t index = 0;
  friend bool operator==(const CommandItemId&, const CommandItemId&) = default;
};

// The numbers of the flow and file items.
enum class FlowItem : std::int32_t {
  kRepeat = 2,
  kSwitch = 3,
  kDefault = 4,
  kOpenFile = 5,
  kOpenFolder = 6,
  kRunMacro = 7,
};

// The command items other than those that open the capture tool, whose numbers are the tool's modes.
inline constexpr std::int32_t kRemoveWaitsItem = 11;
// The items that insert a template of a line that waits for the screen.
inline constexpr std::int32_t kWaitWindowItem = 20;
inline constexpr std::int32_t kWaitControlItem = 21;
inline constexpr std::int32_t kWaitPixelItem = 22;
inline constexpr std::int32_t kWaitPictureItem = 23;
inline constexpr std::int32_t kFindPictureItem = 24;

// One line of a menu: an item, a separator (no caption) or a submenu (with entries).
struct CommandMenuEntry {
  CommandItemId id;
  std::string_view caption;
  const CommandMenuEntry* submenu = nullptr;
  std::size_t submenuSize = 0;

  bool IsSeparator() const { return caption.empty(); }
  bool IsSubmenu() const { return submenu != nullptr; }
  std::span<const CommandMenuEntry> Submenu() const { return {submenu, submenuSize}; }
};

inline constexpr std::string_view kCommandMenuCaption = "命令(&C)";

// The entries of "命令(&C)", top to bottom, with its submenus "キー操作(&K)" and "マウス操作(&M)".
std::span<const CommandMenuEntry> CommandMenuEntries();
// The item with that id, in any submenu; nothing for a separator or an unknown id.
const CommandMenuEntry* FindCommandItem(CommandItemId id);

// A number below 1000 for each id, for the window system's menu ids, and back.
std::int32_t CommandItemNumber(CommandItemId id);
std::optional<CommandItemId> CommandItemFromNumber(std::int32_t number);

// The lines a command item inserts as they are, ended by CR LF; nothing for the other command items.
std::optional<std::string_view> CommandTemplate(std::int32_t index);

// The text a key, modifier or mouse item inserts, derived from its caption; nothing for the other groups.
std::optional<std::string> CaptionInsertion(CommandGroup group, std::string_view caption);

}  // namespace tapwright
