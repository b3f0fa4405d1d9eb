/*
 * Checks the text forms of the hotkey and schedule lists by decoding, encoding and going there and
 * back. Hotkey items are parted by "||" and their fields by "|"; schedule entries are parted by
 * "|" and their fields by commas. Decoding passes over what it cannot use and keeps the order of
 * the rest. The checked encoders leave out items that the format cannot hold and give their
 * indexes.
 */
#include <gtest/gtest.h>

#include "settings/hotkey_list.h"
#include "settings/schedule_list.h"

namespace tapwright {

// Stands outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup
// when it prints a mismatch.
void PrintTo(const MacroHotkey& item, std::ostream* out) {
  *out << item.key << "|" << item.modifiers << "|" << item.display << "|" << item.path;
}
void PrintTo(const ScheduleEntry& entry, std::ostream* out) {
  *out << entry.kind << "," << entry.time << "," << entry.path;
}

namespace {

using Hotkeys = std::vector<MacroHotkey>;
using Schedule = std::vector<ScheduleEntry>;

TEST(HotkeyList, DecodesItemsInOrder) {
  // Empty items between separators vanish, spaces around the key number are allowed, and fields
  // after the fourth are ignored.
  const std::pair<std::string_view, Hotkeys> cases[] = {
      {"116|3|Alt + Ctrl + F5|D:\\tools\\Macro\\a.txt||65|12|Win + Shift + A|D:\\b.tpw",
       {{116, 3, "Alt + Ctrl + F5", "D:\\tools\\Macro\\a.txt"}, {65, 12, "Win + Shift + A", "D:\\b.tpw"}}},
      {"", {}},
      {"||||", {}},
      {"||65|0|A|a.tpw||||66|0|B|b.tpw||", {{65, 0, "A", "a.tpw"}, {66, 0, "B", "b.tpw"}}},
      {"65|0|A|C:\\マクロ\\朝.tpw", {{65, 0, "A", "C:\\マクロ\\朝.tpw"}}},
      {" 65 |2|Ctrl + A|a.tpw|extra|fields", {{65, 2, "Ctrl + A", "a.tpw"}}},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(DecodeHotkeyList(value), expected) << value;
}

// A key of 256 or modifiers of 16 are out of range, and one bad number clears both:
// "116|Ctrl|X|x.tpw" gives 0 and 0, not 116 and 0. A missing or empty path drops the item instead.
TEST(HotkeyList, ItemsThatNameNoMacroAreSkippedAndUnreadableKeysRegisterNothing) {
  // Later items keep working; an item with a macro but no readable key keeps its place with no hotkey.
  const std::pair<std::string_view, Hotkeys> cases[] = {
      {"116|3|Alt + Ctrl + F5||65|0|A|a.tpw", {{65, 0, "A", "a.tpw"}}},
      {"116||65|0|A|a.tpw", {{65, 0, "A", "a.tpw"}}},
      // "|||": the first "||" ends the item, and the rest reads as an item whose key field is empty.
      {"116|3|Alt + Ctrl + F5|||65|0|A|a.tpw", {{0, 0, "0", "A"}}},
      {"F5|3|Alt + Ctrl + F5|x.tpw||65|0|A|a.tpw",
       {{0, 0, "Alt + Ctrl + F5", "x.tpw"}, {65, 0, "A", "a.tpw"}}},
      {"116|Ctrl|X|x.tpw", {{0, 0, "X", "x.tpw"}}},
      {"256|0|X|x.tpw", {{0, 0, "X", "x.tpw"}}},
      {"65|16|X|x.tpw", {{0, 0, "X", "x.tpw"}}},
      {"-1|0|X|x.tpw", {{0, 0, "X", "x.tpw"}}},
      {"|0|X|x.tpw", {{0, 0, "X", "x.tpw"}}},
      {"65|0|X|", {}},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(DecodeHotkeyList(value), expected) << value;
}

TEST(HotkeyList, EncodesTheItemsTheListCanHold) {
  const Hotkeys items = {{116, 3, "Alt + Ctrl + F5", "D:\\tools\\Macro\\a.txt"},
                         {65, 12, "Win + Shift + A", "D:\\b.tpw"}};
  EXPECT_EQ(EncodeHotkeyList(items),
            "116|3|Alt + Ctrl + F5|D:\\tools\\Macro\\a.txt||65|12|Win + Shift + A|D:\\b.tpw");
  EXPECT_EQ(DecodeHotkeyList(EncodeHotkeyList(items)), items);
  EXPECT_EQ(EncodeHotkeyList({}), "");

  // Only items 1 and 7 can be written. A "|" in the path or display name would split the field,
  // and an empty display name would write "||" and end the item early; 300 and 16 are out of
  // range.
  const Hotkeys mixed = {
      {65, 0, "A", "a|b.tpw"}, {66, 0, "B", "b.tpw"},  {67, 0, "C|D", "c.tpw"}, {68, 0, "", "d.tpw"},
      {69, 0, "E", ""},        {300, 0, "F", "f.tpw"}, {70, 16, "G", "g.tpw"},  {71, 1, "Alt + G", "朝.tpw"},
  };
  const ListEncoding encoding = EncodeHotkeyListChecked(mixed);
  EXPECT_EQ(encoding.value, "66|0|B|b.tpw||71|1|Alt + G|朝.tpw");
  EXPECT_EQ(encoding.leftOut, (std::vector<std::size_t>{0, 2, 3, 4, 5, 6}));
}

TEST(ScheduleList, DecodesEntriesInOrder) {
  // Only the first two commas split an entry, so a path may contain commas. "毎日" alone has too few
  // fields and is skipped, while ",," has three empty ones and is kept.
  const std::pair<std::string_view, Schedule> cases[] = {
      {"毎日,9:00:00,D:\\m\\a.txt|インターバル,0:30:00,D:\\m\\b.txt",
       {{"毎日", "9:00:00", "D:\\m\\a.txt"}, {"インターバル", "0:30:00", "D:\\m\\b.txt"}}},
      {"", {}},
      {"|||", {}},
      {"起動後,0:05:00,a.tpw||停止,0:00:00,b.tpw|",
       {{"起動後", "0:05:00", "a.tpw"}, {"停止", "0:00:00", "b.tpw"}}},
      {"毎日,9:00:00,C:\\朝,昼\\a.tpw", {{"毎日", "9:00:00", "C:\\朝,昼\\a.tpw"}}},  // commas in the path
      {"毎日,9:00:00,", {{"毎日", "9:00:00", ""}}},
      {"毎日,9:00:00|毎日|,,|インターバル,0:01:00,c.tpw",
       {{"", "", ""}, {"インターバル", "0:01:00", "c.tpw"}}},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(DecodeScheduleList(value), expected) << value;
}

TEST(ScheduleList, EncodesTheEntriesTheListCanHold) {
  const Schedule entries = {{"毎日", "9:00:00", "D:\\m\\a.txt"},
                            {"インターバル", "0:30:00", "D:\\m\\b,c.txt"}};
  EXPECT_EQ(EncodeScheduleList(entries), "毎日,9:00:00,D:\\m\\a.txt|インターバル,0:30:00,D:\\m\\b,c.txt");
  EXPECT_EQ(DecodeScheduleList(EncodeScheduleList(entries)), entries);
  EXPECT_EQ(EncodeScheduleList({}), "");

  // A comma in the first two fields would move the rest along by one, and a "|" in any field would
  // end the entry, so only entries 1 and 5 remain.
  const Schedule mixed = {
      {"毎日", "9:00:00", "a|b.tpw"}, {"起動後", "0:05:00", "b.tpw"}, {"毎,日", "9:00:00", "c.tpw"},
      {"毎日", "9:00|00", "d.tpw"},   {"停止", "0,0", "e.tpw"},       {"毎日", "10:00:00", "f.tpw"},
  };
  const ListEncoding encoding = EncodeScheduleListChecked(mixed);
  EXPECT_EQ(encoding.value, "起動後,0:05:00,b.tpw|毎日,10:00:00,f.tpw");
  EXPECT_EQ(encoding.leftOut, (std::vector<std::size_t>{0, 2, 3, 4}));
}

}  // namespace
}  // namespace tapwright
