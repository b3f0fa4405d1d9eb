#include "files/kept_text.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

TEST(KeptText, EveryTextComesBackAsItWasWithItsFile) {
  const KeptText cases[] = {
      {.text = "KEY a\r\nEnter", .file = "C:\\Tapwright\\Macro\\挨拶.tpw", .unsaved = true},
      // What code page 932 cannot hold, line ends of every kind, and what looks like the record's header.
      {.text = "KEY 𠮷野家 😀 한국어 –\nFile=x\r\n\r\nUnsaved=0\r", .file = "", .unsaved = true},
      {.text = "", .file = "C:\\a.txt", .unsaved = false},
      {.text = "\r\n\r\n", .file = "", .unsaved = false},
  };
  testing::FakeDesktop desktop;
  for (const KeptText& kept : cases) {
    EXPECT_EQ(DecodeKeptText(EncodeKeptText(kept)), kept) << kept.text;
    ASSERT_TRUE(WriteKeptText(desktop, "C:\\KeptText.txt", kept).succeeded);
    EXPECT_EQ(ReadKeptText(desktop, "C:\\KeptText.txt"), kept) << kept.text;
  }
}

TEST(KeptText, TheFileIsUtf8ThatNotepadShowsAsText) {
  const std::string bytes = EncodeKeptText({.text = "KEY あ", .file = "C:\\m.tpw", .unsaved = true});
  EXPECT_EQ(bytes, "\xEF\xBB\xBFTapwright kept editor text\r\nFile=C:\\m.tpw\r\nUnsaved=1\r\n\r\nKEY あ");
}

TEST(KeptText, BytesThatAreNoRecordGiveNothing) {
  const std::string_view cases[] = {
      "",
      "KEY a\r\n",
      // The same without its mark, as an editor might save it.
      "Tapwright kept editor text\r\nFile=\r\nUnsaved=1\r\n\r\nKEY a",
      // Cut before the empty line that starts the text.
      "\xEF\xBB\xBFTapwright kept editor text\r\nFile=C:\\m.tpw\r\n",
  };
  for (std::string_view bytes : cases) EXPECT_FALSE(DecodeKeptText(bytes)) << bytes;
  testing::FakeDesktop desktop;
  EXPECT_FALSE(ReadKeptText(desktop, "C:\\missing.txt"));
}

TEST(KeptText, HeaderLinesALaterVersionAddsArePassedOver) {
  const auto kept = DecodeKeptText(
      "\xEF\xBB\xBFTapwright kept editor text\r\nCaret=12\r\nFile=C:\\m.tpw\r\nUnsaved=1\r\n\r\nKEY a");
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, (KeptText{.text = "KEY a", .file = "C:\\m.tpw", .unsaved = true}));
}

}  // namespace
}  // namespace tapwright
