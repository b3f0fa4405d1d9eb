#pragma once
#include <windows.h>

namespace tapwright {

// Command ids of the menu items: mnuFileItem(i) and mnuOptionItem(i) are the base plus their index.
inline constexpr int kFileItemBase = 1000;
inline constexpr int kFileItemCount = 6;
inline constexpr int kFileEnd = 1010;
inline constexpr int kOptionItemBase = 1100;
inline constexpr int kOptionItemCount = 11;

// Option items by their index.
inline constexpr int kOptionMouse = 0;
inline constexpr int kOptionMove = 1;
inline constexpr int kOptionMouCl = 2;
inline constexpr int kOptionRecAct = 3;
inline constexpr int kOptionTime = 4;
inline constexpr int kOptionTop = 6;
inline constexpr int kOptionTray = 7;
inline constexpr int kOptionTreeIcon = 8;
inline constexpr int kOptionDialog = 10;

// The menu bar of the main window, the command menu that pops up over the editor, and the keyboard
// shortcuts of the File menu.
class MainMenus {
 public:
  MainMenus() = default;
  ~MainMenus();
  MainMenus(const MainMenus&) = delete;
  MainMenus& operator=(const MainMenus&) = delete;

  // The bar, for SetMenu; the window destroys it with itself.
  HMENU Create();
  HMENU FileMenu() const { return file_; }
  // mnuCmd "命令(&C)"; its items are added by the command insertion menus.
  HMENU CommandMenu() const { return command_; }
  HACCEL Accelerators() const { return accelerators_; }

  bool OptionChecked(int index) const;
  void SetOptionChecked(int index, bool checked);
  void ToggleOption(int index);
  void SetOptionEnabled(int index, bool enabled);

 private:
  HMENU bar_ = nullptr;
  HMENU file_ = nullptr;
  HMENU option_ = nullptr;
  HMENU command_ = nullptr;
  HACCEL accelerators_ = nullptr;
};

}  // namespace tapwright
