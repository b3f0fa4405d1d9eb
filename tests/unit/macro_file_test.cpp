#include "files/macro_file.h"

#include <gtest/gtest.h>

#include "files/file_encoding.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

class MacroFile : public ::testing::Test {
 protected:
  // Gives no value both for an unreadable file and for one that holds NUL; ReadMacroFileText tells
  // the two apart.
  std::optional<std::string> Read(std::string_view path) {
    return ReadMacroFile(desktop_, desktop_.codec, path);
  }
  MacroWriteOutcome Write(std::string_view path, std::string_view text) {
    return WriteMacroFile(desktop_, desktop_.codec, path, text);
  }
  std::optional<std::string> Bytes(std::string_view path) { return desktop_.ReadFileBytes(path); }

  testing::FakeDesktop desktop_;
};

TEST_F(MacroFile, ReadingKeepsEveryByteAndReportsUnreadableFiles) {
  desktop_.AddFile("m.tpw", "KEY \x82\xa0\r\n\tEnter\r\n\r\n");
  desktop_.AddUnreadableFile("locked.tpw");
  // The other spelling of the name works because the fake desktop ignores letter case in paths.
  EXPECT_EQ(Read("M.TPW"), "KEY あ\r\n\tEnter\r\n\r\n");
  EXPECT_FALSE(Read("locked.tpw"));
  EXPECT_FALSE(Read("missing.tpw"));
}

TEST_F(MacroFile, OpeningAndSavingLeavesTheBytesAsTheyWere) {
  // Each text is empty or ends in LF or CR, since a save would otherwise add a line break. The
  // UTF-16 strings need an explicit length because of their zero bytes: 2 for the mark plus 4
  // characters of 2 bytes make 10.
  const std::pair<const char*, std::string> cases[] = {
      // Bare LF, a lone CR and a final CR LF all stay as they are; "日本語 ｶﾅ" in code page 932.
      {"final CR LF", "a\nb\rc\r\n\x93\xfa\x96\x7b\x8c\xea \xb6\xc5\r\n"},
      {"as this program wrote files before, an empty line at the end", "KEY a\r\n\r\n"},
      {"final bare LF", "KEY a\nKEY b\n"},
      {"final lone CR", "KEY a\r"},
      {"empty file", ""},
      {"UTF-8 with its mark", "\xEF\xBB\xBF旗 🎌\r\n"},
      {"UTF-8 with its mark, every character in code page 932 too", "\xEF\xBB\xBFKEY あ\r\n"},
      {"UTF-16 LE with its mark", std::string("\xFF\xFEK\0Y\0\r\0\n\0", 10)},
      {"UTF-16 BE with its mark", std::string("\xFE\xFF\0K\0Y\0\r\0\n", 10)},
  };
  for (const auto& [what, bytes] : cases) {
    desktop_.AddFile("m.tpw", bytes);
    const std::optional<std::string> text = Read("m.tpw");
    ASSERT_TRUE(text) << what;
    const MacroWriteOutcome outcome = Write("m.tpw", *text);
    ASSERT_TRUE(outcome.succeeded) << what;
    // Stays empty even for the text with 🎌, because that file was UTF-8 before the save.
    EXPECT_FALSE(outcome.madeUtf8By) << what;
    EXPECT_EQ(Bytes("m.tpw"), bytes) << what;
  }
}

TEST_F(MacroFile, ALastLineWithoutLineBreakGetsOneOnceAndKeepsItAfter) {
  desktop_.AddFile("m.tpw", "KEY a\r\nKEY b");
  ASSERT_TRUE(Write("m.tpw", *Read("m.tpw")).succeeded);
  EXPECT_EQ(Bytes("m.tpw"), "KEY a\r\nKEY b\r\n");
  // The second round trip shows that the added break is itself recognised, so repeated saves do
  // not grow the file.
  ASSERT_TRUE(Write("m.tpw", *Read("m.tpw")).succeeded);
  EXPECT_EQ(Bytes("m.tpw"), "KEY a\r\nKEY b\r\n");
}

TEST_F(MacroFile, WritesCodePage932WhenEveryCharacterFits) {
  const MacroWriteOutcome outcome = Write("m.txt", "KEY あ①～\nx");
  ASSERT_TRUE(outcome.succeeded);
  EXPECT_FALSE(outcome.madeUtf8By);
  // The LF inside the text stays bare, yet the break added at the end is CR LF; the two are not
  // matched to each other.
  EXPECT_EQ(Bytes("m.txt"), "KEY \x82\xa0\x87\x40\x81\x60\nx\r\n");
}

TEST_F(MacroFile, TextCodePage932CannotHoldIsSavedAsMarkedUtf8AndReadsBackIdentical) {
  // If the codec could encode this character, the saves below would not need UTF-8 and the test
  // would prove nothing.
  ASSERT_FALSE(desktop_.codec.EncodeCp932("🎌"));
  // The second text puts two marks at the start of the file. Reading must remove just the first,
  // or the text would lose its own.
  const std::string texts[] = {"旗 🎌\r\n한국어\r\n", "\xEF\xBB\xBF starts with a mark of its own 🎌"};
  for (const std::string& text : texts) {
    ASSERT_TRUE(Write("new.tpw", text).succeeded);
    const std::string stored = text.ends_with('\n') ? text : text + "\r\n";
    EXPECT_EQ(Bytes("new.tpw"), "\xEF\xBB\xBF" + stored);
    EXPECT_EQ(Read("new.tpw"), stored);
  }
}

// The host's converter gives WAVE DASH and MINUS SIGN the bytes of FULLWIDTH TILDE and FULLWIDTH
// HYPHEN-MINUS, which read back as those; Windows' converter has no form for them. Either way they are kept.
TEST_F(MacroFile, TextThatWouldReadBackAsOtherCharactersIsSavedAsUtf8) {
  // Each text gets its own path. With a shared one, the second save would find a UTF-8 file and
  // leave madeUtf8By empty.
  for (const std::string text : {"10〜20", "−5", "a\u00A0b"}) {
    const MacroWriteOutcome outcome = Write(text + ".tpw", text);
    ASSERT_TRUE(outcome.succeeded) << text;
    EXPECT_TRUE(outcome.madeUtf8By) << text;
    EXPECT_EQ(Read(text + ".tpw"), text + "\r\n");
  }
}

TEST_F(MacroFile, SayingWhichCharacterMadeTheFileUtf8AndOnlyWhenItBecameUtf8) {
  const std::string text = "KEY a\r\nWait 100\r\nKEY 10〜20 🎌\r\n";
  const MacroWriteOutcome first = Write("m.tpw", text);
  ASSERT_TRUE(first.succeeded);
  // Line and column start at 1, and the column counts characters: "KEY " takes 1 to 4, "10" takes
  // 5 and 6, so 〜 is at 7. The later 🎌 is not reported.
  EXPECT_EQ(first.madeUtf8By, (Cp932Misfit{"〜", 3, 7}));

  EXPECT_FALSE(Write("m.tpw", text).madeUtf8By) << "already UTF-8";
  desktop_.AddFile("sjis.tpw", "KEY a\r\n");
  EXPECT_EQ(Write("sjis.tpw", "旗🎌").madeUtf8By, (Cp932Misfit{"🎌", 1, 2}));

  desktop_.AddFile("locked.tpw", "KEY a\r\n");
  desktop_.FailWritesTo("locked.tpw", "access denied");
  EXPECT_FALSE(Write("locked.tpw", "🎌").madeUtf8By) << "nothing was saved";
}

TEST_F(MacroFile, FindsTheFirstCharacterCodePage932CannotHold) {
  struct Case {
    std::string text;
    std::optional<Cp932Misfit> misfit;
  };
  const Case cases[] = {
      {"KEY あ①～\r\nｶﾅ", std::nullopt},                         // everything fits
      {"", std::nullopt},                                        // nothing to fit
      {"〜", Cp932Misfit{"〜", 1, 1}},                           // the first character
      {"a\r\nb\r\n\r\nxy\u00A0z", Cp932Misfit{"\u00A0", 4, 3}},  // an empty line counts
      {"日本語\nabc−", Cp932Misfit{"−", 2, 4}},                  // a bare LF ends a line too
      {"🎌한", Cp932Misfit{"🎌", 1, 1}},                           // the first of two
      {"ok\xff", Cp932Misfit{"\uFFFD", 1, 3}},                   // a byte that is no UTF-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstCp932Misfit(desktop_.codec, c.text), c.misfit) << c.text;
  }
}

TEST_F(MacroFile, AFileWithTheUtf8MarkIsReadAsUtf8) {
  desktop_.AddFile("u.tpw", "\xEF\xBB\xBFKEY あ\n\x82\xa0");  // bytes after the mark are not converted
  EXPECT_EQ(Read("u.tpw"), "KEY あ\n\x82\xa0");
  desktop_.AddFile("only-mark.tpw", "\xEF\xBB\xBF");
  EXPECT_EQ(Read("only-mark.tpw"), "");
}

TEST_F(MacroFile, AFileWithAUtf16MarkIsReadAsUtf16) {
  // In the first string "B0" is the byte pair 42 30, little-endian for U+3042, あ. The surrogates
  // D83C DF8C combine to U+1F38C. The letter a is written \x61 because a hex escape takes in every
  // hex digit that follows it.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\xFF\xFEK\0E\0Y\0 \0B0\r\0\n\0", 16), "KEY あ\r\n"},
      {std::string("\xFE\xFF\0K\0E\0Y\0 \x30\x42\0\r\0\n", 16), "KEY あ\r\n"},
      {std::string("\xFF\xFE\x3C\xD8\x8C\xDF", 6), "🎌"},  // a surrogate pair
      {std::string("\xFE\xFF\xD8\x3C\xDF\x8C", 6), "🎌"},
      {std::string("\xFF\xFE", 2), ""},
      // A lone surrogate and an odd last byte each stand as one replacement character.
      {std::string("\xFF\xFE\x3C\xD8\x61\0b", 7), "\uFFFDa\uFFFD"},
  };
  for (const auto& [bytes, text] : cases) {
    desktop_.AddFile("w.tpw", bytes);
    EXPECT_EQ(Read("w.tpw"), text);
  }
}

TEST_F(MacroFile, AUtf16FileKeepsItsFormWhenSaved) {
  for (const FileEncoding encoding : {FileEncoding::kUtf16Le, FileEncoding::kUtf16Be}) {
    // The expected bytes come from the same encoder the program offers, so this checks the choice
    // of form, the mark and the added line break; the literal bytes in the tests above pin the
    // byte order.
    desktop_.AddFile("w.tpw", std::string(MarkOf(encoding)) + EncodeUtf16("KEY a\r\n", encoding));
    ASSERT_TRUE(Write("w.tpw", "KEY 🎌 あ").succeeded);
    EXPECT_EQ(Bytes("w.tpw"), std::string(MarkOf(encoding)) + EncodeUtf16("KEY 🎌 あ\r\n", encoding));
    EXPECT_EQ(Read("w.tpw"), "KEY 🎌 あ\r\n");
  }
}

TEST_F(MacroFile, AFailedSaveKeepsTheOldBytesAndSaysWhy) {
  desktop_.AddFile("m.tpw", "old");
  desktop_.FailWritesTo("m.tpw", "access denied");
  const MacroWriteOutcome outcome = Write("m.tpw", "new");
  EXPECT_FALSE(outcome.succeeded);
  EXPECT_EQ(outcome.reason, "access denied");
  // Not even the missing final line break has been added to the old content.
  EXPECT_EQ(Bytes("m.tpw"), "old");
}

TEST_F(MacroFile, WhatGivesNoTextSaysWhy) {
  desktop_.AddFolder("C:\\Macro");
  desktop_.AddUnreadableFile("locked.tpw");
  desktop_.AddFile("empty.tpw", "");
  desktop_.AddFile("nul.tpw", std::string("KEY a\r\n\0\0KEY b\r\n", 16));
  desktop_.AddFile("nul-after-mark.tpw", std::string("\xEF\xBB\xBFKEY\0", 7));
  desktop_.AddFile("utf16-without-mark.tpw", std::string("K\0E\0Y\0", 6));
  desktop_.AddFile("utf16-nul-character.tpw", std::string("\xFF\xFEK\0\0\0", 6));
  // NUL is judged on the decoded text: UTF-16 with a mark may hold zero bytes, but not a zero
  // character. Without the mark, the zero half of each letter counts as NUL.
  const std::pair<const char*, MacroReadStatus> cases[] = {
      {"missing.tpw", MacroReadStatus::kUnreadable},
      {"C:\\Macro", MacroReadStatus::kUnreadable},
      {"locked.tpw", MacroReadStatus::kUnreadable},
      {"empty.tpw", MacroReadStatus::kRead},
      {"nul.tpw", MacroReadStatus::kNotText},
      {"nul-after-mark.tpw", MacroReadStatus::kNotText},
      {"utf16-without-mark.tpw", MacroReadStatus::kNotText},
      {"utf16-nul-character.tpw", MacroReadStatus::kNotText},
  };
  for (const auto& [path, status] : cases) {
    const MacroFileText read = ReadMacroFileText(desktop_, desktop_.codec, path);
    EXPECT_EQ(read.status, status) << path;
    // An empty text is also what a good empty file gives, so callers have to go by the status.
    EXPECT_EQ(read.text, "") << path;
    EXPECT_EQ(Read(path).has_value(), status == MacroReadStatus::kRead) << path;
  }
  EXPECT_EQ(MacroReadFailureText(MacroReadStatus::kUnreadable, "C:\\m\\a.tpw"),
            "マクロファイルを読み込めませんでした: C:\\m\\a.tpw");
  EXPECT_EQ(MacroReadFailureText(MacroReadStatus::kNotText, "C:\\m\\a.tpw"),
            "NUL 文字を含むため、マクロファイルとして読み込めません: C:\\m\\a.tpw");
  EXPECT_EQ(MacroReadFailureText(MacroReadStatus::kRead, "C:\\m\\a.tpw"), "");
}

// A text matches its file when leaving it loses nothing: it is the file's text, or what a save would make of
// the file. The line break a save adds is no change of the user's.
TEST(MacroFileText, ATextMatchesItsFileWhenNothingTheUserTypedDiffers) {
  struct Case {
    std::string_view text;
    std::string_view fileText;
    bool matches;
  };
  const Case cases[] = {
      {"KEY a\r\n", "KEY a\r\n", true},
      {"KEY a", "KEY a\r\n", true},
      {"KEY a", "KEY a", true},
      {"", "", true},
      {"KEY a\r\n", "KEY a", false},
      {"KEY a\n", "KEY a\n\r\n", false},
      {"", "\r\n", false},
      {"KEY b", "KEY a\r\n", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesMacroFileText(c.text, c.fileText), c.matches) << c.text << " / " << c.fileText;
  }
}

}  // namespace
}  // namespace tapwright
