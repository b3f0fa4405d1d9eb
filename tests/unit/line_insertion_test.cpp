#include "editing/line_insertion.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

struct Marked {
  std::string text;
  TextSelection selection;
};

// A text with its selection marked by "[" and "]" around it, or its caret by "|".
Marked Parse(std::string_view marked) {
  const std::u32string all = DecodeUtf8(marked);
  if (const std::size_t open = all.find(U'['); open != std::u32string::npos) {
    const std::size_t close = all.find(U']');
    return {EncodeUtf8(all.substr(0, open) + all.substr(open + 1, close - open - 1) + all.substr(close + 1)),
            {static_cast<std::int64_t>(open), static_cast<std::int64_t>(close - open - 1)}};
  }
  const std::size_t caret = all.find(U'|');
  return {EncodeUtf8(all.substr(0, caret) + all.substr(caret + 1)), {static_cast<std::int64_t>(caret), 0}};
}

// The text after the edit, with "|" where the caret then stands: after the edit's text.
std::string Applied(std::string_view text, const TextEdit& edit) {
  const std::u32string all = DecodeUtf8(text);
  const auto start = static_cast<std::size_t>(edit.start);
  return EncodeUtf8(all.substr(0, start)) + edit.text + "|" +
         EncodeUtf8(all.substr(start + static_cast<std::size_t>(edit.length)));
}

struct Case {
  std::string_view before;
  std::string_view after;
};

std::string Inserted(std::string_view before, std::string_view lines) {
  const Marked marked = Parse(before);
  return Applied(marked.text, OwnLinesEdit(marked.text, marked.selection, lines));
}

TEST(LineInsertionTest, ALineGoesOnTheEmptyLineOfTheCaretOrOnANewLineAfterTheCaretsLine) {
  const Case cases[] = {
      // The caret at the start, in the middle and at the end of a line with text: after that line.
      {"|KEY abc\r\nKEY d", "KEY abc\r\nEnter|\r\nKEY d"},
      {"KEY a|bc\r\nKEY d", "KEY abc\r\nEnter|\r\nKEY d"},
      {"KEY abc|\r\nKEY d", "KEY abc\r\nEnter|\r\nKEY d"},
      // The last line without a line break: the line keeps its own at the end of the text.
      {"KEY abc|", "KEY abc\r\nEnter\r\n|"},
      {"|KEY abc", "KEY abc\r\nEnter\r\n|"},
      // An empty line takes it where it is.
      {"KEY a\r\n|\r\nKEY d", "KEY a\r\nEnter|\r\nKEY d"},
      {"KEY a\r\n|", "KEY a\r\nEnter\r\n|"},
      {"|", "Enter\r\n|"},
      // Positions count characters, whatever their width.
      {"前\r\n漢字|", "前\r\n漢字\r\nEnter\r\n|"},
      {"😀|\r\nx", "😀\r\nEnter|\r\nx"},
  };
  for (const Case& c : cases) EXPECT_EQ(Inserted(c.before, "Enter\r\n"), c.after) << c.before;
}

TEST(LineInsertionTest, ASelectionIsReplacedByLinesApartFromWhatStaysAroundIt) {
  const Case cases[] = {
      // Whole lines with their line breaks, as the gutter selects them.
      {"a\r\n[b\r\n]c", "a\r\nEnter\r\n|c"},
      {"a\r\n[b]\r\nc", "a\r\nEnter|\r\nc"},
      {"[a\r\nb]", "Enter\r\n|"},
      // Part of a line: what stays of it before and after goes on lines of its own.
      {"KEY [abc]", "KEY \r\nEnter\r\n|"},
      {"K[EY] abc", "K\r\nEnter\r\n| abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(Inserted(c.before, "Enter\r\n"), c.after) << c.before;
}

TEST(LineInsertionTest, ALineWithoutALineBreakLeavesTheCaretAtItsEndForTheUserToComplete) {
  const Case cases[] = {
      {"KEY abc|", "KEY abc\r\nLMouse Down|"},
      {"a\r\n|\r\nb", "a\r\nLMouse Down|\r\nb"},
      {"|", "LMouse Down|"},
      {"[a]\r\nb", "LMouse Down|\r\nb"},
      {"a\r\n[b\r\n]c", "a\r\nLMouse Down\r\n|c"},
  };
  for (const Case& c : cases) EXPECT_EQ(Inserted(c.before, "LMouse Down"), c.after) << c.before;
}

TEST(LineInsertionTest, ABlockOfLinesStaysTogether) {
  constexpr std::string_view kBlock = "<Switch>\r\n  <Case >\r\n</Switch>\r\n";
  EXPECT_EQ(Inserted("a|\r\nb", kBlock), "a\r\n<Switch>\r\n  <Case >\r\n</Switch>|\r\nb");
  EXPECT_EQ(Inserted("a\r\n|", kBlock), "a\r\n<Switch>\r\n  <Case >\r\n</Switch>\r\n|");
}

TEST(LineInsertionTest, ACaretOrSelectionOutsideTheTextIsTakenWithinIt) {
  EXPECT_EQ(Applied("ab", OwnLinesEdit("ab", {10, 0}, "Enter\r\n")), "ab\r\nEnter\r\n|");
  EXPECT_EQ(Applied("ab", OwnLinesEdit("ab", {1, 50}, "Enter\r\n")), "a\r\nEnter\r\n|");
  EXPECT_EQ(Applied("ab", OwnLinesEdit("ab", {-3, 0}, "Enter\r\n")), "ab\r\nEnter\r\n|");
}

TEST(LineInsertionTest, AWrapPutsTheLinesTheSelectionTouchesBetweenTheOpeningAndTheClosingLine) {
  const Case cases[] = {
      // A gutter selection ends at the start of the next line, which stays outside.
      {"a\r\n[b\r\nc\r\n]d", "a\r\n<r 3>\r\nb\r\nc\r\n</r>|\r\nd"},
      {"[b\r\nc]\r\nd", "<r 3>\r\nb\r\nc\r\n</r>|\r\nd"},
      // Parts of lines wrap the whole lines.
      {"a[b\r\nc]d\r\ne", "<r 3>\r\nab\r\ncd\r\n</r>|\r\ne"},
      {"a\r\n[b]", "a\r\n<r 3>\r\nb\r\n</r>|"},
      {"a[\r\n]b", "<r 3>\r\na\r\n</r>|\r\nb"},
      {"前\r\n[漢字\r\n]後", "前\r\n<r 3>\r\n漢字\r\n</r>|\r\n後"},
      // Nothing selected: the two lines together, as a line of their own goes.
      {"a|\r\nd", "a\r\n<r 3>\r\n</r>|\r\nd"},
      {"|", "<r 3>\r\n</r>\r\n|"},
  };
  for (const Case& c : cases) {
    const Marked marked = Parse(c.before);
    EXPECT_EQ(Applied(marked.text, WrapLinesEdit(marked.text, marked.selection, "<r 3>", "</r>")), c.after)
        << c.before;
  }
}

}  // namespace
}  // namespace tapwright
