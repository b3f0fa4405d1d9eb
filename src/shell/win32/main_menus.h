#pragma once
#include <windows.h>

#include "platform/win32/ui/unique_handle.h"
#include "shell/main_commands.h"

namespace tapwright {

// Command ids of the menu items: File menu item i and Option menu item i are the base plus their index.
inline constexpr int kFileItemBase = 1000;
inline constexpr int kFileEnd = 1010;
inline constexpr int kOptionItemBase = 1100;
inline constexpr int kHelpItemBase = 1200;
// Rapid-fire menu item i is the base plus i, which is also its mode.
inline constexpr int kRapidFireItemBase = 1300;

// The menu bar of the main window, the command menu that pops up over the editor, and the keyboard
// shortcuts of the File menu.
class MainMenus {
 public:
  MainMenus() = default;
  MainMenus(const MainMenus&) = delete;
  MainMenus& operator=(const MainMenus&) = delete;

  // The bar, for SetMenu; the window destroys it with itself.
  HMENU Create();
  HMENU FileMenu() const { return file_; }
  HMENU OptionMenu() const { return option_; }
  HMENU HelpMenu() const { return help_; }
  // "命令(&C)", in the bar and popped up over the editor; the command menu fills it.
  HMENU CommandMenu() const { return command_; }
  HACCEL Accelerators() const { return accelerators_.get(); }

  void SetOptionChecked(OptionItem item, bool checked);
  void SetOptionEnabled(OptionItem item, bool enabled);
  void SetHelpItemEnabled(HelpItem item, bool enabled);
  void SetRapidFireChecked(RapidFireMode mode, bool checked);
  // Every item of the command menu, its submenus' entries among them.
  void SetCommandMenuEnabled(bool enabled);
  // The first six File menu items, which do what the main buttons do.
  void SetFileItemsEnabled(bool enabled);
  void SetFileItemEnabled(FileMenuItem item, bool enabled);

 private:
  HMENU bar_ = nullptr;
  HMENU file_ = nullptr;
  HMENU option_ = nullptr;
  HMENU command_ = nullptr;
  HMENU help_ = nullptr;
  HMENU rapidFire_ = nullptr;
  UniqueAccelerators accelerators_;
};

}  // namespace tapwright
