#include "shell/win32/main_menus.h"

#include <array>

#include "editing/command_menu_items.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// The text after a tab is only displayed, as the shortcut column; the keys themselves work through
// the accelerator table made in Create.
constexpr std::array<const wchar_t*, kFileMenuItemCount> kFileCaptions = {
    L"記録(&R)",
    L"再生(&A)",
    L"クリア(&C)",
    L"マクロの保存(&V)...",
    L"マクロの読み込み(&O)...\tCtrl+O",
    L"マクロの上書き保存(&S)...\tCtrl+S",
};

// nullptr marks a separator.
constexpr std::array<const wchar_t*, kOptionItemCount> kOptionCaptions = {
    L"マウスクリック記録(&C)",
    L"マウス移動記録(&M)",
    L"相対位置でマウス記録(&R)",
    L"アクティブウィンドウ記録(&A)",
    L"時間記録(&N)",
    nullptr,
    L"常に手前に表示(&F)",
    L"タスクトレイに表示(&T)",
    L"マクロリストにアイコン表示(&I)",
    nullptr,
    L"オプション画面表示(&O)...",
};

// nullptr marks a separator.
constexpr std::array<const wchar_t*, kHelpItemCount> kHelpCaptions = {
    L"ReadMeを開く(&R)...",
    L"操作記録名一覧を開く(&T)...",
    L"作者のHPへ(&H)",
    L"バージョン情報(&V)...",
    nullptr,
    L"自動更新(&U)...",
};

constexpr std::array<const wchar_t*, kRapidFireModeCount> kRapidFireCaptions = {
    L"キー連打(&Start/Stop)",
    L"マウス連打(S&tart/Stop)",
    L"マウス連打(&Push)",
};

}  // namespace

HMENU MainMenus::Create() {
  bar_ = CreateMenu();
  file_ = CreatePopupMenu();
  for (int i = 0; i < kFileMenuItemCount; ++i)
    AppendMenuW(file_, MF_STRING, kFileItemBase + i, kFileCaptions[i]);
  AppendMenuW(file_, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file_, MF_STRING, kFileEnd, L"終了(&E)");
  AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(file_), L"ファイル(&F)");

  option_ = CreatePopupMenu();
  for (int i = 0; i < kOptionItemCount; ++i) {
    if (kOptionCaptions[i] == nullptr) {
      AppendMenuW(option_, MF_SEPARATOR, kOptionItemBase + i, nullptr);
    } else {
      AppendMenuW(option_, MF_STRING, kOptionItemBase + i, kOptionCaptions[i]);
    }
  }
  AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(option_), L"オプション(&O)");

  command_ = CreatePopupMenu();
  AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(command_), Utf8ToWide(kCommandMenuCaption).c_str());

  rapidFire_ = CreatePopupMenu();
  for (int i = 0; i < kRapidFireModeCount; ++i) {
    AppendMenuW(rapidFire_, MF_STRING, kRapidFireItemBase + i, kRapidFireCaptions[i]);
  }
  AppendMenuW(rapidFire_, MF_SEPARATOR, kRapidFireItemBase + kRapidFireModeCount, nullptr);
  AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(rapidFire_), L"連打機能(&R)");

  help_ = CreatePopupMenu();
  for (int i = 0; i < kHelpItemCount; ++i) {
    if (kHelpCaptions[i] == nullptr) {
      AppendMenuW(help_, MF_SEPARATOR, kHelpItemBase + i, nullptr);
    } else {
      AppendMenuW(help_, MF_STRING, kHelpItemBase + i, kHelpCaptions[i]);
    }
  }
  AppendMenuW(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(help_), L"ヘルプ(&H)");

  ACCEL keys[] = {
      {FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(kFileItemBase + static_cast<int>(FileMenuItem::kOpen))},
      {FVIRTKEY | FCONTROL, 'S',
       static_cast<WORD>(kFileItemBase + static_cast<int>(FileMenuItem::kOverwriteSave))},
  };
  accelerators_.Reset(CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys))));
  return bar_;
}

void MainMenus::SetOptionChecked(OptionItem item, bool checked) {
  CheckMenuItem(option_, kOptionItemBase + static_cast<int>(item),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void MainMenus::SetOptionEnabled(OptionItem item, bool enabled) {
  EnableMenuItem(option_, kOptionItemBase + static_cast<int>(item),
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void MainMenus::SetHelpItemEnabled(HelpItem item, bool enabled) {
  EnableMenuItem(help_, kHelpItemBase + static_cast<int>(item),
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Changes this one tick only; when the mode switches, the caller must also untick the old one.
void MainMenus::SetRapidFireChecked(RapidFireMode mode, bool checked) {
  CheckMenuItem(rapidFire_, kRapidFireItemBase + static_cast<int>(mode),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void MainMenus::SetCommandMenuEnabled(bool enabled) {
  // A greyed submenu entry does not open, so the items inside need nothing of their own.
  const int count = GetMenuItemCount(command_);
  for (int i = 0; i < count; ++i) {
    EnableMenuItem(command_, static_cast<UINT>(i), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
  }
}

void MainMenus::SetFileItemsEnabled(bool enabled) {
  for (int i = 0; i < kFileMenuItemCount; ++i) SetFileItemEnabled(static_cast<FileMenuItem>(i), enabled);
}

void MainMenus::SetFileItemEnabled(FileMenuItem item, bool enabled) {
  EnableMenuItem(file_, kFileItemBase + static_cast<int>(item),
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace tapwright
