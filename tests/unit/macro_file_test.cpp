#include "files/macro_file.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

class MacroFile : public ::testing::Test {
 protected:
  std::optional<std::string> Read(std::string_view path) {
    return ReadMacroFile(desktop_, desktop_.codec, path);
  }
  WriteOutcome Write(std::string_view path, std::string_view text) {
    return WriteMacroFile(desktop_, desktop_.codec, path, text);
  }
  std::optional<std::string> Bytes(std::string_view path) { return desktop_.ReadFileBytes(path); }

  testing::FakeDesktop desktop_;
};

TEST_F(MacroFile, ReadingKeepsEveryByteAndReportsUnreadableFiles) {
  desktop_.AddFile("m.tpw", "KEY \x82\xa0\r\n\tEnter\r\n\r\n");
  desktop_.AddUnreadableFile("locked.tpw");
  EXPECT_EQ(Read("M.TPW"), "KEY あ\r\n\tEnter\r\n\r\n");
  EXPECT_FALSE(Read("locked.tpw"));
  EXPECT_FALSE(Read("missing.tpw"));
}

TEST_F(MacroFile, SavingALoadedFileAddsExactlyOneLineEnd) {
  // Bare LF, a lone CR and a final CR LF all stay as they are; "日本語 ｶﾅ" in code page 932.
  const std::string original = "a\nb\rc\r\n\x93\xfa\x96\x7b\x8c\xea \xb6\xc5\r\n";
  desktop_.AddFile("m.tpw", original);
  ASSERT_TRUE(Write("m.tpw", *Read("m.tpw")).succeeded);
  EXPECT_EQ(Bytes("m.tpw"), original + "\r\n");
}

TEST_F(MacroFile, WritesCodePage932WhenEveryCharacterFits) {
  ASSERT_TRUE(Write("m.txt", "KEY あ①～\nx").succeeded);
  EXPECT_EQ(Bytes("m.txt"), "KEY \x82\xa0\x87\x40\x81\x60\nx\r\n");
}

TEST_F(MacroFile, TextCodePage932CannotHoldIsSavedAsMarkedUtf8AndReadsBackIdentical) {
  ASSERT_FALSE(desktop_.codec.EncodeCp932("🎌"));
  const std::string texts[] = {"旗 🎌\r\n한국어\r\n", "\xEF\xBB\xBF starts with a mark of its own 🎌"};
  for (const std::string& text : texts) {
    ASSERT_TRUE(Write("m.tpw", text).succeeded);
    EXPECT_EQ(Bytes("m.tpw"), "\xEF\xBB\xBF" + text + "\r\n");
    EXPECT_EQ(Read("m.tpw"), text + "\r\n");
  }
}

TEST_F(MacroFile, AFileWithTheUtf8MarkIsReadAsUtf8) {
  desktop_.AddFile("u.tpw", "\xEF\xBB\xBFKEY あ\n\x82\xa0");  // bytes after the mark are not converted
  EXPECT_EQ(Read("u.tpw"), "KEY あ\n\x82\xa0");
  desktop_.AddFile("only-mark.tpw", "\xEF\xBB\xBF");
  EXPECT_EQ(Read("only-mark.tpw"), "");
}

TEST_F(MacroFile, AFailedSaveKeepsTheOldBytesAndSaysWhy) {
  desktop_.AddFile("m.tpw", "old");
  desktop_.FailWritesTo("m.tpw", "access denied");
  const WriteOutcome outcome = Write("m.tpw", "new");
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.reason, "access denied");
  EXPECT_EQ(Bytes("m.tpw"), "old");
}

TEST_F(MacroFile, TheEditorGetsAnEmptyTextForWhatCannotBeRead) {
  desktop_.AddFolder("C:\\Macro");
  desktop_.AddUnreadableFile("locked.tpw");
  desktop_.AddFile("empty.tpw", "");
  desktop_.AddFile("m.tpw", "x\r\n");
  for (const std::string_view path : {"missing.tpw", "C:\\Macro", "locked.tpw", "empty.tpw"}) {
    EXPECT_EQ(ReadMacroFileOrEmpty(desktop_, desktop_.codec, path), "") << path;
  }
  EXPECT_EQ(ReadMacroFileOrEmpty(desktop_, desktop_.codec, "m.tpw"), "x\r\n");
}

}  // namespace
}  // namespace tapwright
