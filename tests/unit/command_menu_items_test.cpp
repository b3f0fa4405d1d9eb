#include "editing/command_menu_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tapwright {
namespace {

using enum CommandGroup;

// Group and index together form the item's id. The inserted text is the caption without its "&"
// and without the blanks and explanation behind the name: "Mouse&Pos         マウス位置変更" gives
// "MousePos". The single blank inside "Shift Down" stays. Modifier and key items end with CR LF,
// mouse items do not.
struct CaptionCase {
  CommandGroup group;
  // Has gaps within a group, for example from 9 to 15 among the modifiers, so it is not the item's
  // position in the menu.
  std::int32_t index;
  std::string_view caption;
  std::string_view inserted;
};

// Every item whose caption is its definition, in the order of the menu.
constexpr CaptionCase kCaptionCases[] = {
    {kModifier, 0, "Shift Down    ShiftキーDown", "Shift Down\r\n"},
    {kModifier, 1, "Shift Up       ShiftキーUp", "Shift Up\r\n"},
    {kModifier, 6, "Ctrl Down     ControlキーDown", "Ctrl Down\r\n"},
    {kModifier, 7, "Ctrl Up        ControlキーUp", "Ctrl Up\r\n"},
    {kModifier, 8, "Alt Down      AltキーDown", "Alt Down\r\n"},
    {kModifier, 9, "Alt Up         AltキーUp", "Alt Up\r\n"},
    {kModifier, 15, "↑                  上矢印キー", "↑\r\n"},
    {kModifier, 16, "→                  右矢印キー", "→\r\n"},
    {kModifier, 17, "↓                  下矢印キー", "↓\r\n"},
    {kModifier, 18, "←                  左矢印キー", "←\r\n"},
    {kKey, 3, "&Application       右クリックメニュー表示キー", "Application\r\n"},
    {kKey, 4, "&BackSlash        ＼キー", "BackSlash\r\n"},
    {kKey, 5, "&BackSpace", "BackSpace\r\n"},
    {kKey, 6, "&Delete", "Delete\r\n"},
    {kKey, 7, "&End", "End\r\n"},
    {kKey, 8, "&Enter", "Enter\r\n"},
    {kKey, 9, "&Esc", "Esc\r\n"},
    {kKey, 10, "&Home", "Home\r\n"},
    {kKey, 11, "&Insert", "Insert\r\n"},
    {kKey, 12, "&LWin               左Windowsキー", "LWin\r\n"},
    {kKey, 13, "&NumLock", "NumLock\r\n"},
    {kKey, 25, "&NumpadEnter", "NumpadEnter\r\n"},
    {kKey, 27, "&OEM(-)", "OEM(-)\r\n"},
    {kKey, 28, "&OEM(.)", "OEM(.)\r\n"},
    {kKey, 29, "&OEM(/)", "OEM(/)\r\n"},
    {kKey, 30, "&PageDown", "PageDown\r\n"},
    {kKey, 31, "&PageUp", "PageUp\r\n"},
    {kKey, 32, "&Pause", "Pause\r\n"},
    {kKey, 33, "&PrintScreen", "PrintScreen\r\n"},
    {kKey, 34, "&RWin              右Windowsキー", "RWin\r\n"},
    {kKey, 35, "&ScrollLock", "ScrollLock\r\n"},
    {kKey, 36, "&Space", "Space\r\n"},
    {kKey, 37, "&Tab", "Tab\r\n"},
    {kKey, 53, "半角/全角", "半角/全角\r\n"},
    {kKey, 54, "無変換", "無変換\r\n"},
    {kKey, 55, "変換", "変換\r\n"},
    {kKey, 56, "カタカナ", "カタカナ\r\n"},
    {kMouse, 0, "&LMouse Down    左クリックDown", "LMouse Down"},
    {kMouse, 1, "&LMouse Up        左クリックUp", "LMouse Up"},
    {kMouse, 2, "&RMouse Down    右クリックDown", "RMouse Down"},
    {kMouse, 3, "&RMouse Up       右クリックUp", "RMouse Up"},
    {kMouse, 4, "&MMouse Down   ホイールクリックDown", "MMouse Down"},
    {kMouse, 5, "&MMouse Up       ホイールクリックUp", "MMouse Up"},
    {kMouse, 6, "&LMouCl Down    左クリックDown(クライアント座標)", "LMouCl Down"},
    {kMouse, 7, "&LMouCl Up        左クリックUp(クライアント座標)", "LMouCl Up"},
    {kMouse, 8, "&RMouCl Down    右クリックDown(クライアント座標)", "RMouCl Down"},
    {kMouse, 9, "&RMouCl Up       右クリックUp(クライアント座標)", "RMouCl Up"},
    {kMouse, 10, "&MMouCl Down    ホイールクリックDown(クライアント座標)", "MMouCl Down"},
    {kMouse, 11, "&MMouCl Up       ホイールクリックUp(クライアント座標)", "MMouCl Up"},
    {kMouse, 12, "&Wheel              ホイール回転(120=上回転、-120=下回転)", "Wheel"},
    {kMouse, 13, "Mouse&Pos         マウス位置変更", "MousePos"},
    {kMouse, 14, "MouCl&Pos         マウス位置の変更(クライアント座標)", "MouClPos"},
};

// The lines of a menu as "caption", "-" for a separator and "> caption" for a submenu, its own lines
// indented.
void Describe(std::span<const CommandMenuEntry> entries, const std::string& indent,
              std::vector<std::string>& out) {
  // Depth-first, so a submenu's lines directly follow its own caption, each level indented by two
  // more blanks.
  for (const CommandMenuEntry& entry : entries) {
    if (entry.IsSubmenu()) {
      out.push_back(indent + "> " + std::string(entry.caption));
      Describe(entry.Submenu(), indent + "  ", out);
    } else {
      out.push_back(indent + (entry.IsSeparator() ? std::string("-") : std::string(entry.caption)));
    }
  }
}

TEST(CommandMenuItems, EveryCaptionInsertsTheTextCutOutOfIt) {
  for (const CaptionCase& c : kCaptionCases) {
    const CommandMenuEntry* entry = FindCommandItem({c.group, c.index});
    // Ends the test on a missing entry, because the next lines dereference the pointer.
    ASSERT_NE(entry, nullptr) << c.caption;
    EXPECT_EQ(entry->caption, c.caption);
    EXPECT_EQ(CaptionInsertion(c.group, entry->caption), std::string(c.inserted)) << c.caption;
  }
}

TEST(CommandMenuItems, TheSubmenusHoldTheirItemsInOrderWithTheSeparatorAfterTheModifiers) {
  std::vector<std::string> keyLines;
  std::vector<std::string> mouseLines;
  for (const CaptionCase& c : kCaptionCases) {
    (c.group == kMouse ? mouseLines : keyLines).push_back("  " + std::string(c.caption));
    if (c.group == kModifier && c.index == 9) keyLines.push_back("  -");
  }
  std::vector<std::string> expected = {"> キー操作(&K)"};
  expected.insert(expected.end(), keyLines.begin(), keyLines.end());
  expected.push_back("> マウス操作(&M)");
  expected.insert(expected.end(), mouseLines.begin(), mouseLines.end());
  const std::vector<std::string> rest = {
      "-",
      "指定回数ループ(&R)...",
      "<Switch>",
      "<Default>",
      "ファイルを開く(&F)...",
      "フォルダを開く(&O)...",
      "マクロファイルを実行(&M)...",
      "-",
      "指定ウィンドウを操作(&W)...",
      "指定テキストの文字を取得(&Ｇ)...",
      "指定テキストに文字を設定(&S)...",
      "指定テキストに文字を追加(&A)...",
      "指定のボタンを押す(&B)...",
      "-",
      "バックグラウンドクリック(&C)...",
      "自動ログイン(&L)...",
      "-",
      "> 画面を待つ(&V)",
      "  &WaitWin        ウィンドウが現れるまで待ってアクティブにする",
      "  Wait&Ctl          コントロールが使えるようになるまで待つ",
      "  Wait&Pix          指定の位置が指定の色になるまで待つ",
      "  Wait&Img         画像が画面に現れるまで待ち、その中央へマウスを移動",
      "  &FindImg          画像を一度だけ探し、見つかったかどうかで分岐",
      "  -",
      "  画面の画像を取り込んで待つ(&G)...",
      "  画面の色を取り込んで待つ(&O)...",
      "-",
      "待ち時間の削除(&D)",
  };
  expected.insert(expected.end(), rest.begin(), rest.end());

  std::vector<std::string> described;
  Describe(CommandMenuEntries(), "", described);
  EXPECT_EQ(described, expected);
}

TEST(CommandMenuItems, OtherGroupsInsertNothingFromTheirCaption) {
  // The result is nullopt and not an empty text, although the caption itself is one that could be
  // inserted as it stands.
  for (const CommandGroup group : {kFlow, kCommand})
    EXPECT_EQ(CaptionInsertion(group, "<Switch>"), std::nullopt);
}

TEST(CommandMenuItems, NumbersNameEachItemOnceAndComeBackAsTheirItem) {
  std::vector<std::int32_t> seen;
  const auto check = [&](auto& self, std::span<const CommandMenuEntry> entries) -> void {
    for (const CommandMenuEntry& entry : entries) {
      if (entry.IsSubmenu()) {
        self(self, entry.Submenu());
        continue;
      }
      if (entry.IsSeparator()) continue;
      const std::int32_t number = CommandItemNumber(entry.id);
      EXPECT_GE(number, 0);
      EXPECT_LT(number, 1000);
      EXPECT_EQ(std::count(seen.begin(), seen.end(), number), 0) << entry.caption;
      seen.push_back(number);
      EXPECT_EQ(CommandItemFromNumber(number), entry.id) << entry.caption;
      EXPECT_EQ(FindCommandItem(entry.id), &entry);
    }
  };
  check(check, CommandMenuEntries());
  EXPECT_EQ(seen.size(), 52u + 6u + 8u + 7u);
  // Separators and unused numbers are no items.
  EXPECT_EQ(FindCommandItem({kModifier, 12}), nullptr);
  EXPECT_EQ(FindCommandItem({kCommand, 5}), nullptr);
  EXPECT_EQ(FindCommandItem({kKey, 14}), nullptr);
  EXPECT_EQ(CommandItemFromNumber(-1), std::nullopt);
  EXPECT_EQ(CommandItemFromNumber(500), std::nullopt);
}

}  // namespace
}  // namespace tapwright
