/*
 * Checks how IniDocument reads ini text, edits it and writes it back. Get ignores case in section
 * and key names and takes the first match. Set changes single lines of the parsed document, and
 * whole serialized texts are compared to show that the other lines keep their place.
 * IniEntryProblem tells beforehand which entries would not survive Serialize and Parse.
 */
#include "settings/ini_document.h"

#include <gtest/gtest.h>

namespace tapwright {
namespace {

// Spaces and tabs around keys and values go, but quotes stay, and only the first equals sign
// splits a line. Sections of the same name are searched as one: Late is found in the second, while
// Path still comes from the first.
TEST(IniDocument, ReadsValuesAsTheProfileFunctionsDo) {
  const IniDocument document = IniDocument::Parse(
      "top=outside\r\n"
      "[Macro]\r\n"
      "Path = C:\\a b.tpw \r\n"
      "Equals=a=b\r\n"
      "Empty=\r\n"
      "Quoted=\"x\"\r\n"
      "\tTabbed\t=\tv\t\r\n"
      "[Other]\r\n"
      "Path=other\r\n"
      "[macro]\r\n"
      "Late=yes\r\n"
      "Path=ignored\r\n");
  const std::tuple<std::string_view, std::string_view, std::optional<std::string>> cases[] = {
      {"Macro", "Path", "C:\\a b.tpw"}, {"MACRO", "path", "C:\\a b.tpw"},   {"Macro", "Equals", "a=b"},
      {"Macro", "Empty", ""},           {"Macro", "Quoted", "\"x\""},       {"Macro", "Tabbed", "v"},
      {"Other", "Path", "other"},       {"Macro", "Late", "yes"},           {"Macro", "top", std::nullopt},
      {"", "top", "outside"},           {"Macro", "Missing", std::nullopt}, {"Nowhere", "Path", std::nullopt},
  };
  for (const auto& [section, key, expected] : cases) {
    EXPECT_EQ(document.Get(section, key), expected) << section << "/" << key;
  }
}

// A lone CR or LF ends a line as CRLF does, and a last line without a break gains one.
TEST(IniDocument, SerializesEveryLineAsItWasWithCrLf) {
  const IniDocument document =
      IniDocument::Parse("; comment\n\n  [Macro]  \r\n A = 1 \rjunk line\r\n[Other\r\n=\r\n;x=y");
  EXPECT_EQ(document.Serialize(),
            "; comment\r\n\r\n  [Macro]  \r\n A = 1 \r\njunk line\r\n[Other\r\n=\r\n;x=y\r\n");
  EXPECT_EQ(IniDocument::Parse("").Serialize(), "");
}

TEST(IniDocument, AddsAKeyAfterTheLastEntryOfTheFirstSectionOfThatName) {
  IniDocument document =
      IniDocument::Parse("[Macro]\r\nA=1\r\n; about B\r\n\r\n[Other]\r\nB=2\r\n[Macro]\r\nC=3\r\n");
  document.Set("macro", "New", "x");
  EXPECT_EQ(document.Serialize(),
            "[Macro]\r\nA=1\r\nNew=x\r\n; about B\r\n\r\n[Other]\r\nB=2\r\n[Macro]\r\nC=3\r\n");
  // With no entry to follow, the new key goes right after the header.
  IniDocument headerOnly = IniDocument::Parse("[Macro]\r\n; nothing yet\r\n");
  headerOnly.Set("Macro", "A", "1");
  EXPECT_EQ(headerOnly.Serialize(), "[Macro]\r\nA=1\r\n; nothing yet\r\n");
}

TEST(IniDocument, ReplacingKeepsOneEntryWhereTheFirstWas) {
  IniDocument document =
      IniDocument::Parse("[Macro]\r\n  Key = old \r\nOther=1\r\nKEY=dup\r\n[MACRO]\r\nkey=dup2\r\n");
  // The first entry keeps its own spelling, Key, but loses its indentation. Duplicates go from the
  // later section of that name too, whose header stays although it is now empty.
  document.Set("Macro", "key", "new");
  EXPECT_EQ(document.Serialize(), "[Macro]\r\nKey=new\r\nOther=1\r\n[MACRO]\r\n");
  EXPECT_EQ(document.Get("Macro", "KEY"), "new");
  document.Set("Macro", "Key", std::nullopt);
  EXPECT_EQ(document.Get("Macro", "Key"), std::nullopt);
  EXPECT_EQ(document.Serialize(), "[Macro]\r\nOther=1\r\n[MACRO]\r\n");
}

TEST(IniDocument, AddsAMissingSectionAtTheEndAfterABlankLine) {
  IniDocument document = IniDocument::Parse("[Other]\r\nA=1\r\n");
  document.Set("Macro", "B", "2");
  EXPECT_EQ(document.Serialize(), "[Other]\r\nA=1\r\n\r\n[Macro]\r\nB=2\r\n");
  IniDocument empty = IniDocument::Parse("");
  empty.Set("Macro", "B", "2");
  EXPECT_EQ(empty.Serialize(), "[Macro]\r\nB=2\r\n");
  // Removing a key from a section that does not exist must not create the section.
  IniDocument untouched = IniDocument::Parse("[Other]\r\n");
  untouched.Set("Macro", "B", std::nullopt);
  EXPECT_EQ(untouched.Serialize(), "[Other]\r\n");
}

TEST(IniDocument, NamesEntriesThatWouldNotReadBack) {
  // The NUL case gives its length, because a view made from the bare literal would end before the
  // NUL.
  const std::tuple<std::string_view, std::string_view, std::optional<std::string_view>, bool> cases[] = {
      {"Macro", "Key", "value with = and ; inside", true},
      {"Macro", "Key", "", true},
      {"Macro", "Key", std::nullopt, true},
      {"Macro", "Key", "C:\\マクロ\\a.tpw", true},
      {"Macro", "Key", "two\r\nlines", false},
      {"Macro", "Key", "cr\ronly", false},
      {"Macro", "Key", std::string_view("nul\0", 4), false},
      {"Macro", "Key", " leading", false},
      {"Macro", "Key", "trailing\t", false},
      {"Macro", "", "1", false},
      {"Macro", "A=B", "1", false},
      {"Macro", " Key", "1", false},
      {"Macro", ";Key", "1", false},
      {"Macro", "[Key", "1", false},
      {"", "Key", "1", false},
      {"Ma]cro", "Key", "1", false},
      {"Macro\n", "Key", "1", false},
  };
  for (const auto& [section, key, value, storable] : cases) {
    const std::optional<std::string> problem = IniEntryProblem(section, key, value);
    EXPECT_EQ(!problem.has_value(), storable) << section << "/" << key << "=" << value.value_or("<null>");
    if (!storable) continue;
    IniDocument document = IniDocument::Parse("[x]\r\n");
    document.Set(section, key, value);
    // Reads back from the written text and not from the edited document; for a null value the key
    // has to be missing.
    EXPECT_EQ(IniDocument::Parse(document.Serialize()).Get(section, key), value) << key;
  }
}

}  // namespace
}  // namespace tapwright
