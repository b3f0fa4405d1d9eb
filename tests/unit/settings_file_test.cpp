/*
 * Checks how settings are read from and written to the [Macro] section of an INI file, on a fake
 * desktop that counts the writes. A typical test puts exact bytes in place, reads or writes
 * through SettingsFile, and then compares the values, the bytes, the write count and the text of
 * Problem(). Reads go to the file anew; a write replaces the file as a whole, and is refused when
 * the file could not be understood or the value would not read back. The last tests do the same
 * with SettingsBatch, where many changes share one replacement. Bytes without a mark are taken as
 * code page 932, while a byte order mark selects UTF-8 or UTF-16.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "files/file_encoding.h"
#include "settings/setting_keys.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using namespace std::string_literals;

constexpr std::string_view kPath = "C:\\Tapwright\\setting.ini";

class SettingsFileTest : public ::testing::Test {
 protected:
  // Gives the raw bytes, not decoded text, so that line ends, marks and encodings are compared
  // too. A missing file gives a readable placeholder instead of failing on an empty optional.
  std::string FileBytes() { return desktop_.ReadFileBytes(kPath).value_or("<no file>"); }

  testing::FakeDesktop desktop_;
  // Must come after desktop_, which it is built from.
  SettingsFile settings_{desktop_, desktop_.codec, std::string(kPath)};
};

TEST_F(SettingsFileTest, WithoutAFileEveryKeyReadsItsDefault) {
  namespace s = setting;
  const std::pair<s::IntSetting, std::int32_t> integers[] = {
      {s::kWinState, 0},
      {s::kX, 0},
      {s::kY, 0},
      {s::kW, 7200},
      {s::kH, 6000},
      {s::kHotkeyV, 122},
      {s::kHotkeyVMod, 1},
      {s::kHotkeyRec, 122},
      {s::kHotkeyRecMod, 0},
      {s::kHotkeyPlay, 19},
      {s::kHotkeyPlayMod, 0},
      {s::kHotkeyStop, 0},
      {s::kHotkeyStopMod, 0},
      {s::kFontSize, 9},
      {s::kTextMode, 0},
      {s::kRecKeyMouse, 0},
      {s::kRecKeyClick, 0},
      {s::kSplit, 2400},
      {s::kLinkage, 9},
      {s::kEndNotifer, 0},
  };
  // The default is checked three ways: as stored in the key, through the typed Read, and through
  // ReadInt with the default handed in. A key whose default changed in one place only would show
  // here.
  for (const auto& [key, expected] : integers) {
    EXPECT_EQ(key.defaultValue, expected) << key.name;
    EXPECT_EQ(settings_.Read(key), expected) << key.name;
    EXPECT_EQ(settings_.ReadInt(key, key.defaultValue), expected) << key.name;
  }
  for (const std::string_view flag :
       {s::kMouse, s::kMove, s::kMouCl, s::kRecAct, s::kTime, s::kTop, s::kTray, s::kTreeIcon}) {
    EXPECT_FALSE(settings_.ReadFlag(flag)) << flag;
  }
  for (const std::string_view text : {s::kDefMacro, s::kHotkey, s::kAuto}) {
    EXPECT_EQ(settings_.ReadIniString(text), "") << text;
  }
  // Reading defaults must not create the file.
  EXPECT_EQ(desktop_.writeCount, 0);
}

// The expected bytes are the file format. If a key were spelled differently, down to EndNotifer, a
// value stored in an existing file would no longer be found.
TEST_F(SettingsFileTest, WritesEveryKeyAsTheFileHasAlwaysSpelledIt) {
  namespace s = setting;
  // The element type is spelled out because the list mixes typed integer settings with other kinds
  // of keys, and it could not be deduced. Text and flag keys get the number 1 as well, since only
  // the names and their order matter: a new key goes to the end of the section.
  for (const std::string_view key : std::initializer_list<std::string_view>{s::kWinState,
                                                                            s::kX,
                                                                            s::kY,
                                                                            s::kW,
                                                                            s::kH,
                                                                            s::kHotkeyV,
                                                                            s::kHotkeyVMod,
                                                                            s::kHotkeyRec,
                                                                            s::kHotkeyRecMod,
                                                                            s::kHotkeyPlay,
                                                                            s::kHotkeyPlayMod,
                                                                            s::kHotkeyStop,
                                                                            s::kHotkeyStopMod,
                                                                            s::kFontSize,
                                                                            s::kTextMode,
                                                                            s::kMouse,
                                                                            s::kMove,
                                                                            s::kMouCl,
                                                                            s::kRecAct,
                                                                            s::kTime,
                                                                            s::kTop,
                                                                            s::kTray,
                                                                            s::kTreeIcon,
                                                                            s::kRecKeyMouse,
                                                                            s::kRecKeyClick,
                                                                            s::kDefMacro,
                                                                            s::kSplit,
                                                                            s::kHotkey,
                                                                            s::kAuto,
                                                                            s::kLinkage,
                                                                            s::kEndNotifer}) {
    ASSERT_TRUE(settings_.WriteInt(key, 1).succeeded) << key;
  }
  EXPECT_EQ(
      FileBytes(),
      "[Macro]\r\nWinState=1\r\nX=1\r\nY=1\r\nW=1\r\nH=1\r\nHotkeyV=1\r\nHotkeyVMod=1\r\nHotkeyRec=1\r\n"
      "HotkeyRecMod=1\r\nHotkeyPlay=1\r\nHotkeyPlayMod=1\r\nHotkeyStop=1\r\nHotkeyStopMod=1\r\nFontSize=1\r\n"
      "TextMode=1\r\nMouse=1\r\nMove=1\r\nMouCl=1\r\nRecAct=1\r\nTime=1\r\nTop=1\r\nTray=1\r\nTreeIcon=1\r\n"
      "RecKeyMouse=1\r\nRecKeyClick=1\r\nDefMacro=1\r\nSplit=1\r\nHotkey=1\r\nAuto=1\r\nLinkage=1\r\n"
      "EndNotifer=1\r\n");
}

// A flag is read like an integer and is on when the result is not 0. So "2abc" is on through its
// leading 2, while "on" has no number, gives 0 and is off.
TEST_F(SettingsFileTest, FlagsAreOnForAnyNonzeroNumber) {
  const std::pair<std::string, bool> cases[] = {
      {"-1", true}, {"1", true},    {"5", true},     {"0", false},  {"on", false},
      {"", false},  {" -1 ", true}, {"\t1\t", true}, {"-0", false}, {"2abc", true},
  };
  for (const auto& [value, on] : cases) {
    desktop_.AddFile(std::string(kPath), "[Macro]\r\nTop=" + value + "\r\n");
    EXPECT_EQ(settings_.ReadFlag(setting::kTop), on) << '"' << value << '"';
  }
}

// Reading stops at the first character that cannot continue the number: "-7abc" gives -7, "0x10"
// gives 0, and "1.5" gives 1 without rounding. Text with no number gives 0, not the default; the
// default is only for an empty or absent value.
TEST_F(SettingsFileTest, IntegersAreTheLeadingSignedNumberClampedTo32Bits) {
  // The smallest value is written as -2147483647 - 1 because 2147483648 by itself does not fit in
  // an int.
  const std::pair<std::string, std::int32_t> cases[] = {
      {"+12", 12},
      {"-7abc", -7},
      {"abc", 0},
      {"", 42},  // nothing stored: the default
      {"  1335  ", 1335},
      {"- 5", 0},
      {"+", 0},
      {"0x10", 0},
      {"1.5", 1},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"99999999999999999999999", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -2147483647 - 1},
      {"-99999999999999999999999", -2147483647 - 1},
  };
  for (const auto& [value, expected] : cases) {
    // Replaces the file in each round while settings_ stays the same object, which works only
    // because reads are not cached.
    desktop_.AddFile(std::string(kPath), "[Macro]\r\nFontSize=" + value + "\r\n");
    EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 42), expected) << '"' << value << '"';
  }
}

// Each Japanese character takes two bytes on disk, and the caller sees UTF-8 on both sides.
TEST_F(SettingsFileTest, JapaneseValuesAreCodePage932OnDiskAndReadBack) {
  ASSERT_TRUE(settings_.WriteText(setting::kDefMacro, "C:\\マクロ\\朝.tpw").succeeded);
  EXPECT_EQ(FileBytes(), "[Macro]\r\nDefMacro=C:\\\x83\x7d\x83\x4e\x83\x8d\\\x92\xa9.tpw\r\n");
  EXPECT_EQ(settings_.ReadIniString(setting::kDefMacro), "C:\\マクロ\\朝.tpw");
}

// A line break in a value would start a new line, so "a\r\nTop=-1" would change a second setting.
// Blanks at either end would be trimmed away by the next read.
TEST_F(SettingsFileTest, RefusesValuesThatWouldNotReadBackAndKeepsTheFile) {
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nDefMacro=a.tpw\r\n");
  // Each reason says what is wrong; one that code page 932 cannot hold names the value.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"C:\\😀.tpw", "C:\\😀.tpw"}, {"한국어", "한국어"}, {"a\r\nTop=-1", "改行"},
      {"a\nb", "改行"},           {" a.tpw", "空白"},   {"a.tpw\t", "空白"},
  };
  for (const auto& [value, reason] : cases) {
    const WriteOutcome outcome = settings_.WriteText(setting::kDefMacro, value);
    EXPECT_FALSE(outcome.succeeded) << value;
    EXPECT_NE(outcome.reason.find(reason), std::string::npos) << outcome.reason;
  }
  // An equals sign would end the key name too early, so the key could not be found again; an empty
  // name is refused as well.
  EXPECT_FALSE(settings_.WriteText("Bad=Key", "1").succeeded);
  EXPECT_FALSE(settings_.WriteText("", "1").succeeded);
  // The refusal comes before the file is touched, so there is not even an attempt to write.
  EXPECT_EQ(desktop_.writeCount, 0);
  EXPECT_EQ(FileBytes(), "[Macro]\r\nDefMacro=a.tpw\r\n");
}

// Only the Hotkey line of [Macro] goes. The key of the same name in [Other], the comments, the
// blank line and the order of the rest stay as they were.
TEST_F(SettingsFileTest, NullWriteDeletesTheKeyAndKeepsEverythingElse) {
  desktop_.AddFile(std::string(kPath),
                   "; written by hand\r\n[Other]\r\nHotkey=keep\r\n\r\n[Macro]\r\nTop=-1\r\n; note\r\n"
                   "Hotkey=116|3|Alt + Ctrl + F5|D:\\a.txt\r\nSplit=1335\r\n");
  // A value of std::nullopt means delete, which is different from storing an empty text.
  ASSERT_TRUE(settings_.WriteText(setting::kHotkey, std::nullopt).succeeded);
  EXPECT_EQ(
      FileBytes(),
      "; written by hand\r\n[Other]\r\nHotkey=keep\r\n\r\n[Macro]\r\nTop=-1\r\n; note\r\nSplit=1335\r\n");
  EXPECT_EQ(settings_.ReadIniString(setting::kHotkey), "");
  EXPECT_TRUE(settings_.ReadFlag(setting::kTop));
}

// Reads take the first copy, so deleting that one alone would bring "second" to light. The copy
// under [macro] must go too, because section and key names match in any letter case.
TEST_F(SettingsFileTest, NullWriteRemovesEveryCopyOfADuplicatedKey) {
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nAuto=first\r\nAuto=second\r\n[macro]\r\nauto=third\r\n");
  EXPECT_EQ(settings_.ReadIniString(setting::kAuto), "first");
  ASSERT_TRUE(settings_.WriteText(setting::kAuto, std::nullopt).succeeded);
  EXPECT_EQ(settings_.ReadIniString(setting::kAuto), "");
}

TEST_F(SettingsFileTest, SectionAndKeyNamesIgnoreLetterCase) {
  desktop_.AddFile(std::string(kPath), "[MACRO]\r\nWinState=1\r\nwinstate=2\r\n");
  EXPECT_EQ(settings_.ReadInt("WINSTATE", 0), 1);
  // The first matching line takes the new value and keeps its own spelling, WinState, although the
  // caller wrote winstate. The duplicate after it is dropped.
  ASSERT_TRUE(settings_.WriteInt("winstate", 2).succeeded);
  EXPECT_EQ(FileBytes(), "[MACRO]\r\nWinState=2\r\n");
  EXPECT_EQ(settings_.ReadInt(setting::kWinState, 0), 2);
}

TEST_F(SettingsFileTest, TheFirstWriteCreatesTheFileAndLaterOnesAddToTheSection) {
  // This file has another section and no final line end. The first write must end that line, leave
  // a blank one and add the [Macro] header, or the new header would run into A=1.
  desktop_.AddFile(std::string(kPath), "[Other]\r\nA=1");
  ASSERT_TRUE(settings_.WriteInt(setting::kSplit, 1400).succeeded);
  // True is stored as -1 and false as 0, both written out.
  ASSERT_TRUE(settings_.WriteFlag(setting::kTray, true).succeeded);
  ASSERT_TRUE(settings_.WriteFlag(setting::kTop, false).succeeded);
  EXPECT_EQ(FileBytes(), "[Other]\r\nA=1\r\n\r\n[Macro]\r\nSplit=1400\r\nTray=-1\r\nTop=0\r\n");
}

// The reason given by the desktop is handed on unchanged in the outcome, and the next read still
// finds the old value.
TEST_F(SettingsFileTest, AFailedReplaceKeepsTheOldFileAndSaysWhy) {
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nFontSize=9\r\n");
  desktop_.FailWritesTo(std::string(kPath), "アクセスが拒否されました。");
  const WriteOutcome outcome = settings_.WriteInt(setting::kFontSize, 12);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.reason, "アクセスが拒否されました。");
  EXPECT_EQ(FileBytes(), "[Macro]\r\nFontSize=9\r\n");
  EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 0), 9);
}

// The first write also creates the file, and that counts as one replacement like the others.
// Deleting a key that exists is a change too, so the count reaches 3.
TEST_F(SettingsFileTest, EveryChangeReplacesTheFileOnceAndReadsAreNeverCached) {
  ASSERT_TRUE(settings_.WriteInt(setting::kFontSize, 12).succeeded);
  EXPECT_EQ(desktop_.writeCount, 1);
  ASSERT_TRUE(settings_.WriteText(setting::kDefMacro, "a.tpw").succeeded);
  EXPECT_EQ(desktop_.writeCount, 2);
  ASSERT_TRUE(settings_.WriteText(setting::kDefMacro, std::nullopt).succeeded);
  EXPECT_EQ(desktop_.writeCount, 3);
  // Writing what is there already, or deleting what is not, leaves the file alone.
  ASSERT_TRUE(settings_.WriteInt(setting::kFontSize, 12).succeeded);
  ASSERT_TRUE(settings_.WriteText(setting::kDefMacro, std::nullopt).succeeded);
  EXPECT_EQ(desktop_.writeCount, 3);
  // Someone else changes the file: the next read sees it.
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nFontSize=20\r\n");
  EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 0), 20);
}

// Deleting a key that is not there succeeds without a change, so no empty file appears.
TEST_F(SettingsFileTest, DeletingFromAMissingFileCreatesNothing) {
  ASSERT_TRUE(settings_.WriteText(setting::kAuto, std::nullopt).succeeded);
  EXPECT_EQ(desktop_.writeCount, 0);
  EXPECT_EQ(desktop_.GetPathKind(kPath), PathKind::kMissing);
}

// The typed Read limits a number to the bounds of its key: X=-99999999 gives the negative limit
// and W=99999999 the positive one. For typed settings "Split=" counts as not set and gives 2400,
// not 0.
TEST_F(SettingsFileTest, ATypedSettingReadsWithinItsBoundsAndAnEmptyTextReadsItsDefault) {
  desktop_.AddFile(std::string(kPath),
                   "[Macro]\r\nX=-99999999\r\nY=12\r\nW=99999999\r\nSplit=\r\nHomePage=\r\n"
                   "DefMacro=a.tpw\r\nTop=1\r\n");
  EXPECT_EQ(settings_.Read(setting::kX), -kFarthestWindowTwips);
  EXPECT_EQ(settings_.Read(setting::kY), 12);
  EXPECT_EQ(settings_.Read(setting::kW), kFarthestWindowTwips);
  EXPECT_EQ(settings_.Read(setting::kH), 6000) << "absent";
  EXPECT_EQ(settings_.Read(setting::kSplit), 2400) << "empty";
  EXPECT_EQ(settings_.Read(setting::kHomePage), "https://github.com/tapwright/tapwright");
  EXPECT_EQ(settings_.Read(setting::kDefMacro), "a.tpw");
  EXPECT_EQ(settings_.Read(setting::kAuto), "");
  EXPECT_TRUE(settings_.Read(setting::kTop));
  EXPECT_FALSE(settings_.Read(setting::kTray));
}

// The typed setters must store the same key names and the same value texts as the ones that take
// plain names.
TEST_F(SettingsFileTest, ATypedBatchWritesWhatTheUntypedOneWrites) {
  SettingsBatch typed;
  typed.Set(setting::kTop, true);
  typed.Set(setting::kTray, false);
  typed.Set(setting::kSplit, 1400);
  typed.Set(setting::kDefMacro, "C:\\朝.tpw");
  SettingsBatch untyped;
  untyped.SetFlag("Top", true);
  untyped.SetFlag("Tray", false);
  untyped.SetInt("Split", 1400);
  untyped.SetText("DefMacro", "C:\\朝.tpw");
  // Must stop the test on a mismatch, because the loop indexes both lists up to the length of the
  // first.
  ASSERT_EQ(typed.Changes().size(), untyped.Changes().size());
  for (std::size_t i = 0; i < typed.Changes().size(); ++i) {
    EXPECT_EQ(typed.Changes()[i].key, untyped.Changes()[i].key);
    EXPECT_EQ(typed.Changes()[i].value, untyped.Changes()[i].value);
  }
  ASSERT_TRUE(settings_.Write(typed).succeeded);
  EXPECT_EQ(settings_.ReadIniString("DefMacro"), "C:\\朝.tpw");
  // The position found must equal the length of the header line, 9 bytes, which puts the three
  // keys directly below [Macro] in the order they were set.
  EXPECT_EQ(FileBytes().find("Top=-1\r\nTray=0\r\nSplit=1400\r\n"), std::string("[Macro]\r\n").size());
}

// Reading falls back to the default, but a write must not take the file for a missing one and
// create it anew, as that would lose its contents.
TEST_F(SettingsFileTest, AFileThatExistsButCannotBeReadIsNeverOverwritten) {
  desktop_.AddUnreadableFile(std::string(kPath));
  EXPECT_EQ(settings_.Read(setting::kW), setting::kW.defaultValue);
  const WriteOutcome outcome = settings_.WriteInt(setting::kW, 7000);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_NE(outcome.reason.find("setting.ini"), std::string::npos);
  EXPECT_EQ(desktop_.writeCount, 0);
}

// The default passed in is 0, so 11 means that the key was found and 0 that it was not. Where a
// damaged line comes before the key, as with the stray byte or the huge line, it must not hide
// what follows.
TEST_F(SettingsFileTest, MalformedFilesReadAsWellAsTheyCan) {
  const std::pair<std::string, std::int32_t> files[] = {
      {"[Macro]\nFontSize=11\nTop=-1", 11},                 // LF only, no final line end
      {"[Macro]\rFontSize=11\rTop=-1\r", 11},               // CR only
      {"\xEF\xBB\xBF[Macro]\r\nFontSize=11\r\n", 11},       // a UTF-8 byte order mark
      {"[Macro]\r\nFontSize=11\r\nFontSize=12\r\n", 11},    // the first of two wins
      {"  [ Macro ]  \r\n  FontSize  =  11  \r\n", 11},     // blanks everywhere
      {"[Macro]\r\nDefMacro=\x81\r\nFontSize=11\r\n", 11},  // not code page 932
      {"[Macro\r\nFontSize=11\r\n", 0},                     // no header: the key is outside the section
      {"FontSize=11\r\n[Macro]\r\n", 0},                    // above every header
      {"[Macro]\r\n;FontSize=11\r\n", 0},                   // a comment
      {"[Macro]\r\nFontSize\r\n", 0},                       // no "="
      {"[Macro]\r\n" + std::string(200000, 'x') + "\r\nFontSize=11", 11},  // a huge line
      {"\0\0\xff\xfe[Macro]\r\nFontSize=11"s, 0},                          // NULs: no header
  };
  for (const auto& [bytes, fontSize] : files) {
    desktop_.AddFile(std::string(kPath), bytes);
    // The message is cut to 40 bytes because one of the files holds a line of 200000 characters.
    EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 0), fontSize) << bytes.substr(0, 40);
  }
}

TEST_F(SettingsFileTest, AWriteKeepsTheBytesOfLinesItDoesNotChange) {
  // A stray byte that is not code page 932, and characters with two codes (NEC and IBM rows) that would come
  // back in their other form if the line were encoded again.
  const std::string comment = "; \x81 stray\r\n; \xed\x40 \x87\x90\r\n";
  desktop_.AddFile(std::string(kPath), comment + "[Macro]\nDefMacro=\xff\nTop=0");
  // Changes Top only. DefMacro holds a byte that cannot be decoded and must pass through as it is.
  ASSERT_TRUE(settings_.WriteFlag(setting::kTop, true).succeeded);
  // Line ends do become CR LF throughout, even where the file had LF only; the bytes between them
  // stay.
  EXPECT_EQ(FileBytes(), comment + "[Macro]\r\nDefMacro=\xff\r\nTop=-1\r\n");
  ASSERT_TRUE(settings_.WriteText(setting::kDefMacro, "朝.tpw").succeeded);
  // Now DefMacro itself is set, so its line is encoded afresh and the stray byte goes, while the
  // comment lines above still keep theirs.
  EXPECT_EQ(FileBytes(), comment + "[Macro]\r\nDefMacro=\x92\xa9.tpw\r\nTop=-1\r\n");
}

TEST_F(SettingsFileTest, AUtf8FileWithAByteOrderMarkStaysUtf8) {
  desktop_.AddFile(std::string(kPath), "\xEF\xBB\xBF[Macro]\r\nDefMacro=C:\\朝.tpw\r\n; 😀\r\n; \x92\xa9\r\n");
  EXPECT_EQ(settings_.ReadIniString(setting::kDefMacro), "C:\\朝.tpw");
  // Top is new to this file. It goes in behind the last key of the section and ahead of the
  // comments that close it.
  ASSERT_TRUE(settings_.WriteFlag(setting::kTop, true).succeeded);
  // The same emoji would be refused in a code page 932 file; here the mark at the start of the
  // file allows it.
  ASSERT_TRUE(settings_.WriteText(setting::kAuto, "毎日,9:00:00,C:\\😀.tpw").succeeded);
  // A line an editor left in code page 932 keeps its bytes; new lines are UTF-8, emoji and all.
  EXPECT_EQ(FileBytes(),
            "\xEF\xBB\xBF[Macro]\r\nDefMacro=C:\\朝.tpw\r\nTop=-1\r\nAuto=毎日,9:00:00,C:\\😀.tpw\r\n; 😀\r\n"
            "; \x92\xa9\r\n");
  EXPECT_EQ(settings_.ReadIniString(setting::kDefMacro), "C:\\朝.tpw");
  EXPECT_EQ(settings_.ReadIniString(setting::kAuto), "毎日,9:00:00,C:\\😀.tpw");
  EXPECT_EQ(settings_.Problem(), "");
}

TEST_F(SettingsFileTest, AWriteNeverChangesWhatAFileWithTwoMarksReads) {
  // Found by the fuzzer: a second mark hid the section until a write dropped the first one.
  desktop_.AddFile(std::string(kPath), "\xEF\xBB\xBF\xEF\xBB\xBF[Macro]\r\nFontSize=12\r\n");
  // The default is 9, so 12 proves that the section was found behind both marks.
  EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 9), 12);
  ASSERT_TRUE(settings_.WriteText(setting::kDefMacro, "a.tpw").succeeded);
  EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 9), 12);
  // One mark is left after the write, and the first line is a header just as it was for the reads.
  EXPECT_EQ(FileBytes(), "\xEF\xBB\xBF[Macro]\r\nFontSize=12\r\nDefMacro=a.tpw\r\n");
}

// A file as Notepad saves it as "Unicode" (UTF-16 LE) or "Unicode big endian", mark first.
std::string Utf16File(FileEncoding byteOrder, std::string_view text) {
  // The encoder gives the units without a mark, so the mark is put in front here.
  return std::string(MarkOf(byteOrder)) + EncodeUtf16(text, byteOrder);
}

TEST_F(SettingsFileTest, AUtf16FileIsReadAndWrittenBackInItsOwnByteOrder) {
  for (const FileEncoding byteOrder : {FileEncoding::kUtf16Le, FileEncoding::kUtf16Be}) {
    // Names the byte order in the message when a check inside the loop fails.
    SCOPED_TRACE(byteOrder == FileEncoding::kUtf16Le ? "LE" : "BE");
    // A stray unit that is half a surrogate pair: its line must come back as it was.
    const std::string stray =
        byteOrder == FileEncoding::kUtf16Le ? ";\0\x00\xD8\r\0\n\0"s : "\0;\xD8\x00\0\r\0\n"s;
    // The stray line is added as raw bytes, because no valid text would encode to half a surrogate
    // pair.
    desktop_.AddFile(
        std::string(kPath),
        Utf16File(byteOrder, "; 手で書いた\r\n[Macro]\r\nW=7000\r\nDefMacro=C:\\朝.tpw\r\nTop=0\r\n") +
            stray);
    EXPECT_EQ(settings_.Read(setting::kW), 7000);
    EXPECT_EQ(settings_.ReadIniString(setting::kDefMacro), "C:\\朝.tpw");
    // Three changes in one batch: Top has a line already and changes in place, while Split and
    // Auto are new. They must land after Top and before the stray line.
    SettingsBatch exit;
    exit.SetFlag(setting::kTop, true);
    exit.SetInt(setting::kSplit, 1400);
    exit.SetText(setting::kAuto, "毎日,9:00:00,C:\\😀.tpw");
    const WriteOutcome outcome = settings_.Write(exit);
    EXPECT_TRUE(outcome.succeeded) << outcome.reason;
    // Compares the whole file, so a lost mark, swapped bytes or a changed stray line would show.
    EXPECT_EQ(FileBytes(), Utf16File(byteOrder,
                                     "; 手で書いた\r\n[Macro]\r\nW=7000\r\nDefMacro=C:\\朝.tpw\r\n"
                                     "Top=-1\r\nSplit=1400\r\nAuto=毎日,9:00:00,C:\\😀.tpw\r\n") +
                               stray);
    EXPECT_EQ(settings_.Read(setting::kW), 7000);
    EXPECT_EQ(settings_.ReadIniString(setting::kAuto), "毎日,9:00:00,C:\\😀.tpw");
    EXPECT_EQ(settings_.Problem(), "");
  }
  // The mark and the first units spelled out, so that the test does not only trust the encoder.
  EXPECT_EQ(Utf16File(FileEncoding::kUtf16Le, "[M"), "\xFF\xFE[\0M\0"s);
  // In big-endian order the zero byte comes before each of these letters. The s suffix keeps the
  // zero bytes, at which a plain literal would end.
  EXPECT_EQ(Utf16File(FileEncoding::kUtf16Be, "[M"), "\xFE\xFF\0[\0M"s);
}

TEST_F(SettingsFileTest, AUtf16FileWithoutLineEndsOrWithTwoMarksReadsAsWell) {
  // In the last row \000 is the zero byte and the 1 after it is the digit, since an octal escape
  // takes at most three digits.
  const std::pair<std::string, std::int32_t> files[] = {
      {Utf16File(FileEncoding::kUtf16Le, "[Macro]\nFontSize=11"), 11},
      {Utf16File(FileEncoding::kUtf16Be, "[Macro]\rFontSize=11\r"), 11},
      {Utf16File(FileEncoding::kUtf16Le, "\uFEFF[Macro]\r\nFontSize=11\r\n"), 11},
      // A Unicode text whose line ends are bytes 0D 0A stands apart in UTF-16: it is not one.
      {"\xFF\xFE[\0M\0a\0c\0r\0o\0]\0\r\nF\0o\0n\0t\0S\0i\0z\0e\0=\0001\0001\0"s, 0},
  };
  for (const auto& [bytes, fontSize] : files) {
    desktop_.AddFile(std::string(kPath), bytes);
    // PrintToString escapes the zero bytes, which would garble the message if they were printed
    // raw.
    EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 0), fontSize) << ::testing::PrintToString(bytes);
  }
  desktop_.AddFile(std::string(kPath), Utf16File(FileEncoding::kUtf16Le, "\uFEFF[Macro]\r\nFontSize=11\r\n"));
  ASSERT_TRUE(settings_.WriteFlag(setting::kTop, true).succeeded);
  // As with UTF-8, a write leaves a single mark.
  EXPECT_EQ(FileBytes(), Utf16File(FileEncoding::kUtf16Le, "[Macro]\r\nFontSize=11\r\nTop=-1\r\n"));
}

// A file that cannot be fully taken as text is left byte for byte as it is, and single writes and
// batches are refused alike. The user learns of it through Problem().
TEST_F(SettingsFileTest, AFileThatIsNoTextIsKeptAndTheUserIsTold) {
  const std::string files[] = {
      "[Macro]\r\nFontSize=11\r\n\0\x89PNG"s,                                    // a NUL byte
      Utf16File(FileEncoding::kUtf16Le, "[Macro]\r\nFontSize=11\r\n") + "\x41",  // half a unit
      EncodeUtf16("[Macro]\r\nFontSize=11\r\n", FileEncoding::kUtf16Le),         // UTF-16 without a mark
      Utf16File(FileEncoding::kUtf16Be, "[Macro]\r\nFontSize=11\r\nA=\0\r\n"s),  // a NUL character
  };
  for (const std::string& bytes : files) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    // Each file gets a fresh desktop and SettingsFile, because a problem once found stays and
    // would break the check that nothing is told before the first read.
    testing::FakeDesktop desktop;
    desktop.AddFile(std::string(kPath), bytes);
    SettingsFile settings(desktop, desktop.codec, std::string(kPath));
    EXPECT_EQ(settings.Problem(), "");
    // Only the reading itself matters here, since that is where the problem is found; the value is
    // not checked.
    settings.ReadInt(setting::kFontSize, 0);
    const std::string problem = settings.Problem();
    EXPECT_NE(problem.find(kPath), std::string::npos) << problem;
    EXPECT_NE(problem.find("テキストではない"), std::string::npos) << problem;
    SettingsBatch exit;
    exit.SetFlag(setting::kTop, true);
    exit.SetInt(setting::kW, 7000);
    const WriteOutcome outcome = settings.Write(exit);
    EXPECT_FALSE(outcome.succeeded);
    // The refused write gives the same text that Problem() already shows, so the user does not get
    // two different explanations.
    EXPECT_EQ(outcome.reason, problem);
    EXPECT_FALSE(settings.WriteText(setting::kDefMacro, "a.tpw").succeeded);
    EXPECT_EQ(desktop.writeCount, 0);
    EXPECT_EQ(desktop.ReadFileBytes(kPath), bytes);
    // Told once: the text stays the same however often the file is read or written.
    settings.ReadFlag(setting::kTop);
    EXPECT_EQ(settings.Problem(), problem);
  }
}

// The read still answers with the caller's default, 9. The problem is judged anew on the next
// read, so the same object recovers by itself when the file becomes readable.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsToldAndNeverOverwritten) {
  desktop_.AddUnreadableFile(std::string(kPath));
  EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 9), 9);
  EXPECT_NE(settings_.Problem().find(kPath), std::string::npos) << settings_.Problem();
  EXPECT_NE(settings_.Problem().find("読み込めない"), std::string::npos) << settings_.Problem();
  EXPECT_FALSE(settings_.WriteInt(setting::kFontSize, 12).succeeded);
  EXPECT_EQ(desktop_.writeCount, 0);
  // Once it can be read again, all is well.
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nFontSize=11\r\n");
  EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 9), 11);
  EXPECT_EQ(settings_.Problem(), "");
}

// The value reads normally here, yet the problem is reported at once, before a change is lost for
// the first time.
TEST_F(SettingsFileTest, AReadOnlyFileIsToldAtTheFirstReadAndKeptAsItIs) {
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nFontSize=11\r\n", {.readOnly = true});
  EXPECT_EQ(settings_.Problem(), "");
  EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 9), 11);
  const std::string problem = settings_.Problem();
  EXPECT_NE(problem.find(kPath), std::string::npos) << problem;
  EXPECT_NE(problem.find("読み取り専用"), std::string::npos) << problem;
  const WriteOutcome outcome = settings_.WriteInt(setting::kFontSize, 12);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_FALSE(outcome.reason.empty());
  EXPECT_EQ(FileBytes(), "[Macro]\r\nFontSize=11\r\n");
  // The failed write does not replace the text that the read produced.
  EXPECT_EQ(settings_.Problem(), problem);
  // The user takes the mark off: the next write goes through and nothing is left to tell.
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nFontSize=11\r\n");
  // The write alone clears the problem; no read comes between putting the new file in place and
  // this line.
  ASSERT_TRUE(settings_.WriteInt(setting::kFontSize, 12).succeeded);
  EXPECT_EQ(settings_.Problem(), "");
}

// A write that succeeds again clears it: see AReadOnlyFileIsToldAtTheFirstReadAndKeptAsItIs.
TEST_F(SettingsFileTest, AFailedWriteIsTold) {
  EXPECT_EQ(settings_.Problem(), "");
  desktop_.FailWritesTo(std::string(kPath), "ディスクがいっぱいです。");
  // The file does not exist yet, so this write fails while creating it.
  EXPECT_FALSE(settings_.WriteInt(setting::kFontSize, 12).succeeded);
  const std::string problem = settings_.Problem();
  // Problem() adds the path to the reason given by the desktop.
  EXPECT_NE(problem.find(kPath), std::string::npos) << problem;
  EXPECT_NE(problem.find("ディスクがいっぱいです。"), std::string::npos) << problem;
  // Reads of the file that is not there change nothing of it.
  EXPECT_EQ(settings_.ReadInt(setting::kFontSize, 9), 9);
  EXPECT_EQ(settings_.Problem(), problem);
}

// The value ends at the zero byte and the b after it is dropped. The s suffix is needed to get
// that byte into the file at all.
TEST_F(SettingsFileTest, StringsStopAtANulCharacter) {
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nDefMacro=a.tpw\0b\r\n"s);
  EXPECT_EQ(settings_.ReadIniString(setting::kDefMacro), "a.tpw");
}

// What the program writes at exit, and a batch that changes the same keys more than once.
std::vector<SettingsBatch> SampleBatches() {
  // Both batches exist from the start, so the references taken below stay valid; adding to the
  // vector later could move its elements.
  std::vector<SettingsBatch> batches(2);
  SettingsBatch& exit = batches[0];
  exit.SetFlag(setting::kTop, true);
  exit.SetFlag(setting::kTray, false);
  exit.SetInt(setting::kSplit, 1400);
  exit.SetInt(setting::kWinState, 0);
  exit.SetInt(setting::kX, 120);
  exit.SetInt(setting::kY, -45);
  exit.SetText(setting::kDefMacro, "C:\\マクロ\\朝.tpw");
  // Deleting is part of the exit batch, so files with and without a Hotkey line take different
  // paths through it.
  exit.Delete(setting::kHotkey);
  SettingsBatch& repeated = batches[1];
  // The changes must take effect in order. FontSize ends as 14, since the last change names the
  // same key in other letters, and Auto ends deleted although it was set just before.
  repeated.SetInt(setting::kFontSize, 10);
  repeated.Delete(setting::kFontSize);
  repeated.SetInt(setting::kFontSize, 12);
  repeated.SetText(setting::kAuto, "a.tpw");
  repeated.Delete(setting::kAuto);
  repeated.SetInt("fontsize", 14);
  return batches;
}

// Writing the changes one at a time serves as the reference, so the expected bytes need not be
// spelled out for every pair of file and batch.
TEST(SettingsBatchTest, ABatchWritesOnceWhatItsChangesOneByOneWouldHaveWritten) {
  // std::nullopt stands for no file at all, which is a different start from an empty file. The
  // others bring in repeated sections and keys, mixed letter case, a UTF-8 mark, stray bytes and a
  // last line without a line end.
  const std::optional<std::string> files[] = {
      std::nullopt,
      "",
      "; written by hand\r\n[Other]\r\nTop=keep\r\n\r\n[Macro]\r\nTop=0\r\n; note\r\n"
      "Hotkey=116|3|Alt + Ctrl + F5|D:\\a.txt\r\nSplit=1335\r\n",
      "[MACRO]\ntop=0\nSPLIT=1\nfontsize=9\n[other]\nX=1\n[macro]\nX=5\nDefMacro=old\nfontSize=8",
      "\xEF\xBB\xBF[Macro]\r\nDefMacro=C:\\朝.tpw\r\n; 😀\r\nHotkey=116|0|F5|C:\\😀.txt\r\nTop=-1\r\n",
      "; \x81 stray \xed\x40\n[Macro]\nDefMacro=\xff\nFontSize=9",
  };
  for (const std::optional<std::string>& file : files) {
    for (const SettingsBatch& batch : SampleBatches()) {
      SCOPED_TRACE(file.value_or("<no file>").substr(0, 40) + " / " + batch.Changes().front().key);
      // Two separate desktops, so that neither way of writing sees the other's file or adds to its
      // write count.
      testing::FakeDesktop oneByOne, batched;
      if (file) {
        oneByOne.AddFile(std::string(kPath), *file);
        batched.AddFile(std::string(kPath), *file);
      }
      SettingsFile oneByOneSettings(oneByOne, oneByOne.codec, std::string(kPath));
      for (const SettingsBatch::Change& change : batch.Changes()) {
        // A deleted key has no value, and WriteText takes that as a deletion, so this one call
        // replays both kinds of change.
        ASSERT_TRUE(oneByOneSettings.WriteText(change.key, change.value).succeeded);
      }
      SettingsFile batchedSettings(batched, batched.codec, std::string(kPath));
      const WriteOutcome outcome = batchedSettings.Write(batch);
      EXPECT_TRUE(outcome.succeeded) << outcome.reason;
      EXPECT_EQ(batched.writeCount, 1);
      // Without this, two missing files would compare as equal and the next check would pass for
      // nothing.
      ASSERT_TRUE(batched.ReadFileBytes(kPath));
      EXPECT_EQ(batched.ReadFileBytes(kPath), oneByOne.ReadFileBytes(kPath));
    }
  }
}

// What counts is the result, not the number of changes: changedBack sets Split to 1400 and back to
// 1335, and adds Auto and removes it again.
TEST_F(SettingsFileTest, ABatchThatChangesNothingLeavesTheFileAlone) {
  desktop_.AddFile(std::string(kPath), "[Macro]\nTop=-1\nSplit=1335");
  SettingsBatch empty;
  SettingsBatch sameValues;
  sameValues.SetFlag(setting::kTop, true);
  sameValues.SetInt(setting::kSplit, 1335);
  sameValues.Delete(setting::kAuto);
  SettingsBatch changedBack;
  changedBack.SetInt(setting::kSplit, 1400);
  changedBack.SetText(setting::kAuto, "a.tpw");
  changedBack.Delete(setting::kAuto);
  changedBack.SetInt(setting::kSplit, 1335);
  // Pointers, so that the batches are not copied into the list.
  for (const SettingsBatch* batch : {&empty, &sameValues, &changedBack}) {
    EXPECT_TRUE(settings_.Write(*batch).succeeded);
  }
  EXPECT_EQ(desktop_.writeCount, 0);
  // The LF line ends and the missing last one would turn into CR LF if the file were written
  // needlessly.
  EXPECT_EQ(FileBytes(), "[Macro]\nTop=-1\nSplit=1335");
}

// Without a file and without changes there is nothing to write, and that counts as success.
TEST_F(SettingsFileTest, AnEmptyBatchCreatesNoFile) {
  EXPECT_TRUE(settings_.Write(SettingsBatch()).succeeded);
  EXPECT_EQ(desktop_.writeCount, 0);
  EXPECT_EQ(desktop_.GetPathKind(kPath), PathKind::kMissing);
}

// Refusals are decided change by change, so one bad value does not hold back the good ones.
// DefMacro and Auto keep their old lines, and Hotkey, which was not in the file, is not added.
TEST_F(SettingsFileTest, ARefusedChangeKeepsItsOldValueAndTheRestOfTheBatchIsWritten) {
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nDefMacro=a.tpw\r\nAuto=b.tpw\r\nTop=0\r\n");
  SettingsBatch batch;
  batch.SetFlag(setting::kTop, true);
  batch.SetText(setting::kDefMacro, "C:\\😀.tpw");
  batch.SetInt(setting::kSplit, 1400);
  batch.SetText(setting::kAuto, "a\r\nTop=0");
  batch.SetInt("Bad=Key", 1);
  batch.SetInt("키", 1);
  batch.SetText(setting::kHotkey, " padded");
  batch.SetInt(setting::kFontSize, 12);
  // Five of the eight changes are refused, so the outcome is a failure although the file was
  // written. Their reasons are joined by line breaks, which makes four.
  const WriteOutcome outcome = settings_.Write(batch);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(desktop_.writeCount, 1);
  EXPECT_EQ(FileBytes(),
            "[Macro]\r\nDefMacro=a.tpw\r\nAuto=b.tpw\r\nTop=-1\r\nSplit=1400\r\nFontSize=12\r\n");
  // One line for each refused change, each saying what is wrong.
  EXPECT_EQ(std::count(outcome.reason.begin(), outcome.reason.end(), '\n'), 4) << outcome.reason;
  for (const std::string_view reason : {"C:\\😀.tpw", "改行", "Bad=Key", "「키」", "空白"}) {
    EXPECT_NE(outcome.reason.find(reason), std::string::npos) << reason << " in " << outcome.reason;
  }
}

// When no change is left after the refusals, the file is not replaced at all, yet both reasons are
// still reported.
TEST_F(SettingsFileTest, ABatchOfRefusedChangesOnlyWritesNothing) {
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nDefMacro=a.tpw\r\n");
  SettingsBatch batch;
  batch.SetText(setting::kDefMacro, "한국어");
  batch.SetText(setting::kAuto, "a.tpw\t");
  const WriteOutcome outcome = settings_.Write(batch);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_NE(outcome.reason.find("한국어"), std::string::npos) << outcome.reason;
  EXPECT_NE(outcome.reason.find("空白"), std::string::npos) << outcome.reason;
  EXPECT_EQ(desktop_.writeCount, 0);
  EXPECT_EQ(FileBytes(), "[Macro]\r\nDefMacro=a.tpw\r\n");
}

// The three changes stand or fall together, because they go out in a single replacement. The write
// count is 1 although it failed: the fake counts the attempt.
TEST_F(SettingsFileTest, ABatchThatCannotReplaceTheFileKeepsTheOldOne) {
  desktop_.AddFile(std::string(kPath), "[Macro]\r\nFontSize=9\r\nTop=0\r\n");
  desktop_.FailWritesTo(std::string(kPath), "アクセスが拒否されました。");
  SettingsBatch batch;
  batch.SetInt(setting::kFontSize, 12);
  batch.SetFlag(setting::kTop, true);
  batch.SetText(setting::kDefMacro, "a.tpw");
  const WriteOutcome outcome = settings_.Write(batch);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.reason, "アクセスが拒否されました。");
  EXPECT_EQ(desktop_.writeCount, 1);
  EXPECT_EQ(FileBytes(), "[Macro]\r\nFontSize=9\r\nTop=0\r\n");
}

// Here the count stays 0, unlike after a failed replacement, because the batch gives up as soon as
// the old contents cannot be read.
TEST_F(SettingsFileTest, ABatchNeverOverwritesAFileThatCannotBeRead) {
  desktop_.AddUnreadableFile(std::string(kPath));
  SettingsBatch batch;
  batch.SetInt(setting::kW, 7000);
  batch.SetFlag(setting::kTop, true);
  const WriteOutcome outcome = settings_.Write(batch);
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_NE(outcome.reason.find("setting.ini"), std::string::npos);
  EXPECT_EQ(desktop_.writeCount, 0);
}

}  // namespace
}  // namespace tapwright
