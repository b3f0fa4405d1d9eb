#include "editing/command_menu_items.h"

#include <array>

namespace tapwright {
namespace {

using enum CommandGroup;

constexpr CommandMenuEntry Item(CommandGroup group, std::int32_t index, std::string_view caption) {
  return {{group, index}, caption};
}

// The empty caption is what marks a separator; its number is a placeholder that no lookup finds.
constexpr CommandMenuEntry Separator(CommandGroup group, std::int32_t index) { return {{group, index}, {}}; }

template <std::size_t N>
constexpr CommandMenuEntry Submenu(std::string_view caption, const std::array<CommandMenuEntry, N>& entries) {
  // Only a pointer to the entries is kept, so the array must outlive the menu entry.
  return {{}, caption, entries.data(), N};
}

// The captions are the whole definition of these items: the inserted text is cut out of them.
constexpr auto kKeyMenu = std::to_array<CommandMenuEntry>({
    Item(kModifier, 0, "Shift Down    ShiftキーDown"),
    Item(kModifier, 1, "Shift Up       ShiftキーUp"),
    Item(kModifier, 6, "Ctrl Down     ControlキーDown"),
    Item(kModifier, 7, "Ctrl Up        ControlキーUp"),
    Item(kModifier, 8, "Alt Down      AltキーDown"),
    Item(kModifier, 9, "Alt Up         AltキーUp"),
    Separator(kModifier, 12),
    Item(kModifier, 15, "↑                  上矢印キー"),
    Item(kModifier, 16, "→                  右矢印キー"),
    Item(kModifier, 17, "↓                  下矢印キー"),
    Item(kModifier, 18, "←                  左矢印キー"),
    Item(kKey, 3, "&Application       右クリックメニュー表示キー"),
    Item(kKey, 4, "&BackSlash        ＼キー"),
    Item(kKey, 5, "&BackSpace"),
    Item(kKey, 6, "&Delete"),
    Item(kKey, 7, "&End"),
    Item(kKey, 8, "&Enter"),
    Item(kKey, 9, "&Esc"),
    Item(kKey, 10, "&Home"),
    Item(kKey, 11, "&Insert"),
    Item(kKey, 12, "&LWin               左Windowsキー"),
    Item(kKey, 13, "&NumLock"),
    Item(kKey, 25, "&NumpadEnter"),
    Item(kKey, 27, "&OEM(-)"),
    Item(kKey, 28, "&OEM(.)"),
    Item(kKey, 29, "&OEM(/)"),
    Item(kKey, 30, "&PageDown"),
    Item(kKey, 31, "&PageUp"),
    Item(kKey, 32, "&Pause"),
    Item(kKey, 33, "&PrintScreen"),
    Item(kKey, 34, "&RWin              右Windowsキー"),
    Item(kKey, 35, "&ScrollLock"),
    Item(kKey, 36, "&Space"),
    Item(kKey, 37, "&Tab"),
    Item(kKey, 53, "半角/全角"),
    Item(kKey, 54, "無変換"),
    Item(kKey, 55, "変換"),
    Item(kKey, 56, "カタカナ"),
});

// Each caption needs at least two spaces after its command, because the cut is made there; the
// single space in "LMouse Down" belongs to the inserted text.
constexpr auto kMouseMenu = std::to_array<CommandMenuEntry>({
    Item(kMouse, 0, "&LMouse Down    左クリックDown"),
    Item(kMouse, 1, "&LMouse Up        左クリックUp"),
    Item(kMouse, 2, "&RMouse Down    右クリックDown"),
    Item(kMouse, 3, "&RMouse Up       右クリックUp"),
    Item(kMouse, 4, "&MMouse Down   ホイールクリックDown"),
    Item(kMouse, 5, "&MMouse Up       ホイールクリックUp"),
    Item(kMouse, 6, "&LMouCl Down    左クリックDown(クライアント座標)"),
    Item(kMouse, 7, "&LMouCl Up        左クリックUp(クライアント座標)"),
    Item(kMouse, 8, "&RMouCl Down    右クリックDown(クライアント座標)"),
    Item(kMouse, 9, "&RMouCl Up       右クリックUp(クライアント座標)"),
    Item(kMouse, 10, "&MMouCl Down    ホイールクリックDown(クライアント座標)"),
    Item(kMouse, 11, "&MMouCl Up       ホイールクリックUp(クライアント座標)"),
    Item(kMouse, 12, "&Wheel              ホイール回転(120=上回転、-120=下回転)"),
    Item(kMouse, 13, "Mouse&Pos         マウス位置変更"),
    Item(kMouse, 14, "MouCl&Pos         マウス位置の変更(クライアント座標)"),
});

// The five lines that wait for the screen, inserted as templates whose words the user replaces, and the
// capture tool's two modes that write such lines from what is on the screen.
constexpr auto kScreenMenu = std::to_array<CommandMenuEntry>({
    Item(kCommand, kWaitWindowItem, "&WaitWin        ウィンドウが現れるまで待ってアクティブにする"),
    Item(kCommand, kWaitControlItem, "Wait&Ctl          コントロールが使えるようになるまで待つ"),
    Item(kCommand, kWaitPixelItem, "Wait&Pix          指定の位置が指定の色になるまで待つ"),
    Item(kCommand, kWaitPictureItem, "Wait&Img         画像が画面に現れるまで待ち、その中央へマウスを移動"),
    Item(kCommand, kFindPictureItem, "&FindImg          画像を一度だけ探し、見つかったかどうかで分岐"),
    Separator(kCommand, 25),
    Item(kCommand, 8, "画面の画像を取り込んで待つ(&G)..."),
    Item(kCommand, 9, "画面の色を取り込んで待つ(&O)..."),
});

constexpr auto kCommandMenu = std::to_array<CommandMenuEntry>({
    Submenu("キー操作(&K)", kKeyMenu),
    Submenu("マウス操作(&M)", kMouseMenu),
    Separator(kFlow, 0),
    Item(kFlow, 2, "指定回数ループ(&R)..."),
    Item(kFlow, 3, "<Switch>"),
    Item(kFlow, 4, "<Default>"),
    Item(kFlow, 5, "ファイルを開く(&F)..."),
    Item(kFlow, 6, "フォルダを開く(&O)..."),
    Item(kFlow, 7, "マクロファイルを実行(&M)..."),
    Separator(kFlow, 99),
    Item(kCommand, 0, "指定ウィンドウを操作(&W)..."),
    Item(kCommand, 1, "指定テキストの文字を取得(&Ｇ)..."),
    Item(kCommand, 2, "指定テキストに文字を設定(&S)..."),
    Item(kCommand, 3, "指定テキストに文字を追加(&A)..."),
    Item(kCommand, 4, "指定のボタンを押す(&B)..."),
    Separator(kCommand, 5),
    Item(kCommand, 6, "バックグラウンドクリック(&C)..."),
    Item(kCommand, 7, "自動ログイン(&L)..."),
    Separator(kCommand, 12),
    Submenu("画面を待つ(&V)", kScreenMenu),
    Separator(kCommand, 10),
    Item(kCommand, 11, "待ち時間の削除(&D)"),
});

// Every index must stay below this, or two ids would share a number: index 100 of kKey would equal
// index 0 of kMouse.
constexpr std::int32_t kGroupSpan = 100;
// Must match the number of CommandGroup values; together with the span it makes 499 the highest
// number accepted back.
constexpr std::int32_t kGroupCount = 5;

const CommandMenuEntry* FindIn(std::span<const CommandMenuEntry> entries, CommandItemId id) {
  for (const CommandMenuEntry& entry : entries) {
    // Submenus are tested first because their default id, kModifier 0, would otherwise match a
    // search for Shift Down.
    if (entry.IsSubmenu()) {
      if (const CommandMenuEntry* found = FindIn(entry.Submenu(), id)) return found;
    } else if (!entry.IsSeparator() && entry.id == id) {
      return &entry;
    }
  }
  return nullptr;
}

std::string WithoutAmpersands(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c != '&') result += c;
  }
  return result;
}

}  // namespace

std::span<const CommandMenuEntry> CommandMenuEntries() { return kCommandMenu; }

const CommandMenuEntry* FindCommandItem(CommandItemId id) { return FindIn(kCommandMenu, id); }

std::int32_t CommandItemNumber(CommandItemId id) {
  return static_cast<std::int32_t>(id.group) * kGroupSpan + id.index;
}

std::optional<CommandItemId> CommandItemFromNumber(std::int32_t number) {
  if (number < 0 || number >= kGroupCount * kGroupSpan) return std::nullopt;
  // For example, 307 gives kFlow with index 7, the item that runs a macro file.
  return CommandItemId{static_cast<CommandGroup>(number / kGroupSpan), number % kGroupSpan};
}

std::optional<std::string_view> CommandTemplate(std::int32_t index) {
  switch (index) {
    case kWaitWindowItem: return "WaitWin 10000,クラス名,タイトル\r\n";
    case kWaitControlItem: return "WaitCtl 10000,ウィンドウのクラス名,コントロールのクラス名\r\n";
    case kWaitPixelItem: return "WaitPix 10000,X座標,Y座標,RRGGBB,0\r\n";
    case kWaitPictureItem: return "WaitImg 10000,16,画像\\ファイル名.png\r\n";
    // The look sets the switch value: the block that goes by it comes with it.
    case kFindPictureItem:
      return "FindImg 16,画像\\ファイル名.png\r\n<Switch>\r\n  <Case 1>\r\n  <Case 0>\r\n</Switch>\r\n";
    default: return std::nullopt;
  }
}

std::optional<std::string> CaptionInsertion(CommandGroup group, std::string_view caption) {
  switch (group) {
    // The cut is at two spaces because the command itself holds one: "Shift Down" stays whole and
    // its description goes. In this and the next two cases a caption without the searched spaces
    // is kept entire, since find then returns npos; "&Delete" becomes "Delete" and a line break.
    case kModifier: return WithoutAmpersands(caption.substr(0, caption.find("  "))) + "\r\n";
    // The key names hold no space; what follows one is the description.
    case kKey: return WithoutAmpersands(caption.substr(0, caption.find(' '))) + "\r\n";
    // The user completes the line with the coordinates or the wheel amount.
    case kMouse: return WithoutAmpersands(caption.substr(0, caption.find("  ")));
    default: return std::nullopt;
  }
}

}  // namespace tapwright
