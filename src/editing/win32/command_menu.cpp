/*
 * Builds a popup menu from the table of entries and turns its WM_COMMAND ids back into items for
 * insertion_. Fill adds kCommandMenuIdFirst to each item's number and OnCommand takes it off
 * again, so item 5 travels as 2005.
 */
#include "editing/win32/command_menu.h"

#include "editing/command_menu_items.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

void AppendEntries(HMENU menu, std::span<const CommandMenuEntry> entries) {
  for (const CommandMenuEntry& entry : entries) {
    if (entry.IsSubmenu()) {
      const HMENU submenu = CreatePopupMenu();
      AppendEntries(submenu, entry.Submenu());
      // The parent menu now owns the submenu and destroys it with itself.
      AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), Utf8ToWide(entry.caption).c_str());
    } else if (entry.IsSeparator()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(kCommandMenuIdFirst + CommandItemNumber(entry.id)),
                  Utf8ToWide(entry.caption).c_str());
    }
  }
}

}  // namespace

CommandMenu::CommandMenu(ScriptEditor& editor, FileDialogs& dialogs, Processes& processes)
    : port_(editor), insertion_(port_, dialogs, processes) {
  // Looks at onCapture when an item fires, so it may be set after construction.
  insertion_.onCapture = [this](CaptureMode mode) {
    if (onCapture) onCapture(mode);
  };
}

void CommandMenu::Fill(HMENU menu) const { AppendEntries(menu, CommandMenuEntries()); }

bool CommandMenu::OnCommand(int id) {
  if (id < kCommandMenuIdFirst || id > kCommandMenuIdLast) return false;
  const auto item = CommandItemFromNumber(id - kCommandMenuIdFirst);
  return item && insertion_.OnItem(*item);
}

}  // namespace tapwright
