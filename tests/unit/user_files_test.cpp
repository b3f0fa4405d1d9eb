// The files shipped beside the program, as the build writes them: ReadMe.txt, 操作記録名一覧.txt and the
// sample macros.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/macro_file.h"
#include "player/script_line.h"
#include "script/key_names.h"
#include "support/iconv_text_codec.h"
#include "support/script_harness.h"
#include "support/script_text.h"
#include "text/split_text.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

namespace fs = std::filesystem;

// Goes through char8_t so that the bytes are taken as UTF-8. A path built from plain chars is read
// in the platform's own narrow encoding, which could garble the Japanese file names.
fs::path PathOf(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// The generic form separates folders with "/" on every platform, which SamplePlay relies on when
// it builds a Windows path.
std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

// Both folders come from macros the build defines. One relative path names a source below
// kSourceDir and its shipped form below this folder.
const fs::path kShippedDir = PathOf(TAPWRIGHT_SHIPPED_DIR);
const fs::path kSourceDir = PathOf(TAPWRIGHT_DIST_DIR);

// Binary mode keeps every CR and LF as stored, which the line end checks need. A file that cannot
// be opened gives an empty string and no error, so a caller has to check for that itself.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every source file, relative to the source folder.
std::vector<fs::path> SourceFiles() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSourceDir)) {
    // Kept relative so that the same path can be joined to either folder.
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), kSourceDir));
  }
  // Directory iteration promises no order; sorting makes the files come up in the same order in
  // each run.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<fs::path> SampleMacros() {
  std::vector<fs::path> samples;
  for (const fs::path& file : SourceFiles()) {
    if (file.extension() == ".tpw") samples.push_back(file);
  }
  return samples;
}

// The text of a shipped file as the program and Notepad read it.
std::string ShippedText(const fs::path& relative) {
  // Bytes that do not decode become replacement characters instead of an error, so a file in the
  // wrong encoding shows up as a difference in the text.
  testing::IconvTextCodec codec;
  return codec.DecodeCp932(ReadBytes(kShippedDir / relative));
}

TEST(ShippedFilesTest, AreCodePage932WithCrLfAndSayWhatTheirSourcesSay) {
  const std::vector<fs::path> sources = SourceFiles();
  for (const char* required : {"ReadMe.txt", "操作記録名一覧.txt"}) {
    EXPECT_NE(std::find(sources.begin(), sources.end(), PathOf(required)), sources.end()) << required;
  }
  EXPECT_GE(SampleMacros().size(), 3u);
  for (const fs::path& relative : sources) {
    SCOPED_TRACE(Utf8Of(relative));
    const std::string source = ReadBytes(kSourceDir / relative);
    const std::string shipped = ReadBytes(kShippedDir / relative);
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(source.find('\r'), std::string::npos) << "sources keep LF line ends";
    for (std::size_t i = 0; i < shipped.size(); ++i) {
      if (shipped[i] == '\n') {
        ASSERT_TRUE(i > 0 && shipped[i - 1] == '\r') << "a bare LF at byte " << i;
      }
      if (shipped[i] == '\r') {
        ASSERT_TRUE(i + 1 < shipped.size() && shipped[i + 1] == '\n') << "a bare CR at byte " << i;
      }
    }
    // Decoding as code page 932 gives the source back only when the file is code page 932, not UTF-8.
    const std::string shippedText = ShippedText(relative);
    const std::string sourceText = testing::WithCrLf(source);
    const std::vector<std::string_view> shippedLines = SplitText(shippedText, "\r\n");
    const std::vector<std::string_view> sourceLines = SplitText(sourceText, "\r\n");
    const auto [shippedLine, sourceLine] =
        std::mismatch(shippedLines.begin(), shippedLines.end(), sourceLines.begin(), sourceLines.end());
    if (shippedLine != shippedLines.end() || sourceLine != sourceLines.end()) {
      ADD_FAILURE() << "line " << (sourceLine - sourceLines.begin()) + 1 << " reads back as \""
                    << (shippedLine != shippedLines.end() ? *shippedLine : "") << "\" instead of \""
                    << (sourceLine != sourceLines.end() ? *sourceLine : "") << "\"";
    }
  }
}

// One "◆" entry of the command list: its heading split at " ／ " into the forms it names, lower-cased, and
// the script lines its "例）" examples give.
struct CommandEntry {
  // Lower-cased because they are compared with the lower-case heading starts from DocumentedUnder.
  // The examples keep their letter case, since they are script lines to be classified as written.
  std::vector<std::string> forms;
  std::vector<std::string> examples;
};

std::vector<CommandEntry> ReadCommandEntries(std::string_view text) {
  constexpr std::string_view kHeading = "◆ ";
  constexpr std::string_view kExample = "例）";
  std::vector<CommandEntry> entries;
  bool inExampleBlock = false;
  for (const std::string_view line : SplitText(text, "\r\n")) {
    const std::string_view trimmed = TrimSpaces(line);
    if (line.starts_with(kHeading)) {
      CommandEntry& entry = entries.emplace_back();
      for (const std::string_view form : SplitText(line.substr(kHeading.size()), " ／ ")) {
        entry.forms.push_back(ToLowerText(TrimSpaces(form)));
      }
      inExampleBlock = false;
    } else if (entries.empty()) {
      continue;
    } else if (trimmed.starts_with(kExample)) {
      const std::string_view example = TrimSpaces(trimmed.substr(kExample.size()));
      inExampleBlock = example.empty();  // a block of lines follows, indented below the mark
      if (!example.empty()) entries.back().examples.emplace_back(example);
    } else if (inExampleBlock && line.starts_with("      ") && !trimmed.empty()) {
      entries.back().examples.emplace_back(trimmed);
    } else {
      inExampleBlock = false;
    }
  }
  return entries;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
// The start of the heading form that documents each kind of line; a kind of line the interpreter learns
// fails to compile here until the command list describes it.
std::optional<std::string_view> DocumentedUnder(LineCommand command) {
  using enum LineCommand;
  switch (command) {
    case kBlank: return "空行";
    case kSwitchOpen: return "<switch>";
    case kSwitchClose: return "</switch>";
    case kCaseLabel: return "<case";
    case kDefaultLabel: return "<default>";
    case kSkippedBranch: return "<switch>";
    case kActivateWindow: return "w ";
    case kLock: return "lock";
    case kUnlock: return "unlock";
    case kSubMacro: return "mf ";
    case kWait: return "ミリ秒の数値";
    case kOpenFolder: return "フォルダーのパス";
    case kOpenFile: return "ファイルのパス";
    case kOpenUrl: return "http";
    case kMoveWindow: return "move ";
    case kRandom: return "rand ";
    case kGetClip: return "getclip";
    case kGetLoop: return "getloop";
    case kRepeatOpen: return "<r ";
    case kRepeatClose: return "</r>";
    case kPause: return "<pause>";
    case kComment: return "'";
    case kCopy: return "copy ";
    case kPaste: return "@";
    case kButtonClick: return "bc ";
    case kSetTextByHandle: return "ts ";
    case kAppendText: return "ad ";
    case kFillLogin: return "pw ";
    case kFillFields: return "ip ";
    case kBackgroundClick: return "cc ";
    case kSetText: return "st ";
    case kGetText: return "gt ";
    case kTypeText: return "key ";
    case kMousePos: return "mousepos";
    case kMouClPos: return "mouclpos";
    case kLMouseDown: return "lmouse down";
    case kLMouseUp: return "lmouse up";
    case kRMouseDown: return "rmouse down";
    case kRMouseUp: return "rmouse up";
    case kMMouseDown: return "mmouse down";
    case kMMouseUp: return "mmouse up";
    case kWheel: return "wheel ";
    case kLMouClDown: return "lmoucl down";
    case kLMouClUp: return "lmoucl up";
    case kRMouClDown: return "rmoucl down";
    case kRMouClUp: return "rmoucl up";
    case kMMouClDown: return "mmoucl down";
    case kMMouClUp: return "mmoucl up";
    case kWaitWindow: return "waitwin ";
    case kWaitControl: return "waitctl ";
    case kWaitPixel: return "waitpix ";
    case kWaitPicture: return "waitimg ";
    case kFindPicture: return "findimg ";
    case kRunProgram: return "プログラム,引数";
    case kLoopCount: return "loop ";
    case kKeyName: return "キー名";
  }
  return std::nullopt;  // a value that names no kind of line
}
#pragma GCC diagnostic pop

// How the interpreter takes an example line of an entry: as the first line of a script, outside every block;
// a path line names a file or folder that exists, and a line in a branch is one that is not taken.
LineCommand ClassifyExample(LineCommand expected, const std::string& example) {
  // A fresh desktop and block state for each example, so no path or open block carries over from
  // the one before.
  testing::FakeDesktop desktop;
  BlockState blocks;
  const std::string lower = ToLowerText(example);
  if (expected == LineCommand::kOpenFolder) desktop.AddFolder(lower);
  if (expected == LineCommand::kOpenFile) desktop.AddFile(lower, "");
  // Depth 1 places the line inside a <switch>, while the rest of the block state keeps its initial
  // values.
  if (expected == LineCommand::kSkippedBranch) blocks.SwitchDepth = 1;
  return ClassifyLine(example, lower, 0, blocks, desktop).command;
}

TEST(CommandListTest, DescribesEveryKindOfLineWithAnExampleOfIt) {
  const std::vector<CommandEntry> entries = ReadCommandEntries(ShippedText("操作記録名一覧.txt"));
  // A floor on the count makes a changed list format, which the reader would no longer split into
  // entries, fail here with a clear cause.
  ASSERT_GE(entries.size(), 40u);
  // Tries every value a byte can hold instead of keeping a second list of the kinds; values
  // without a heading are skipped below. A kind numbered above 255 would not be reached.
  for (int value = 0; value <= 0xFF; ++value) {
    const auto command = static_cast<LineCommand>(value);
    const std::optional<std::string_view> heading = DocumentedUnder(command);
    if (!heading) continue;
    SCOPED_TRACE(std::string(*heading));
    bool documented = false;
    bool exampled = false;
    for (const CommandEntry& entry : entries) {
      if (std::none_of(entry.forms.begin(), entry.forms.end(),
                       [&](const std::string& form) { return form.starts_with(*heading); })) {
        continue;
      }
      // Several entries may match one kind, and one entry may serve several kinds. It is enough
      // that one example in any matching entry is classified as this kind, so examples of other
      // kinds beside it do no harm.
      documented = true;
      for (const std::string& example : entry.examples) {
        if (ClassifyExample(command, example) == command) exampled = true;
      }
    }
    EXPECT_TRUE(documented) << "no heading for line kind " << value;
    // A blank line has nothing to show.
    if (command != LineCommand::kBlank) {
      EXPECT_TRUE(exampled) << "no example of line kind " << value;
    }
  }
}

// The list's words, lower-cased, split at blanks and stripped of the Japanese punctuation around them.
std::vector<std::vector<std::string>> ListWordsByLine(std::string_view text) {
  // Every line gets its own list, even when it has no words, so a key name of two words cannot be
  // matched across a line break.
  std::vector<std::vector<std::string>> lines;
  const std::string lower = ToLowerText(text);
  for (const std::string_view line : SplitText(lower, "\r\n")) {
    std::vector<std::string>& words = lines.emplace_back();
    std::string word;
    std::size_t pos = 0;
    const auto flush = [&] {
      if (!word.empty()) words.push_back(std::move(word));
      // A string that has been moved from is valid but its contents are unspecified, so it is
      // emptied before the next word is gathered.
      word.clear();
    };
    while (pos < line.size()) {
      const std::size_t start = pos;
      // Moves pos past one whole character. The bytes from start to pos are then copied together,
      // which keeps characters of several bytes intact.
      const char32_t ch = NextCharacter(line, pos);
      if (ch == U' ' || ch == U'　' || ch == U'、' || ch == U'。' || ch == U'「' || ch == U'」' ||
          ch == U'（' || ch == U'）') {
        flush();
      } else {
        word.append(line.substr(start, pos - start));
      }
    }
    // The last word of a line has no separator after it and would be lost without this.
    flush();
  }
  return lines;
}

// Matches a name as a run of whole words next to each other in one line, so "f1" is not found in a
// line that has only "f11". The words were lower-cased earlier and the name is compared as it is,
// so it has to be lower-case too.
bool NamesKey(const std::vector<std::vector<std::string>>& lines, std::string_view name) {
  const std::vector<std::string_view> parts = SplitText(name, " ");
  for (const std::vector<std::string>& words : lines) {
    const auto found =
        std::search(words.begin(), words.end(), parts.begin(), parts.end(),
                    [](const std::string& word, std::string_view part) { return word == part; });
    if (found != words.end()) return true;
  }
  return false;
}

TEST(CommandListTest, NamesEveryKeyName) {
  const auto words = ListWordsByLine(ShippedText("操作記録名一覧.txt"));
  for (const KeyName& key : NamedKeys()) EXPECT_TRUE(NamesKey(words, key.name)) << key.name;
  // The two numbered families, by their ends.
  for (const char* name : {"numpad0", "numpad9", "f1", "f24"}) EXPECT_TRUE(NamesKey(words, name)) << name;
}

// Plays a shipped macro as the program does after reading it from the Macro folder, with Notepad open.
struct SamplePlay {
  explicit SamplePlay(const fs::path& relative) {
    // The window must exist before the macro plays, because a W line can only bring forward a
    // window that is there.
    notepad = h.windows.Add({.className = "Notepad", .text = "無題 - メモ帳", .visible = true});
    std::string path = "C:\\Tapwright\\" + Utf8Of(relative);
    // Turns the generic path into the Windows form: Macro/挨拶.tpw ends up as
    // C:\Tapwright\Macro\挨拶.tpw.
    std::replace(path.begin(), path.end(), '/', '\\');
    h.desktop.AddFile(path, ReadBytes(kShippedDir / relative));
    std::optional<std::string> text = ReadMacroFile(h.desktop, h.desktop.codec, path);
    // The ASSERT macros cannot be used in a constructor, so a failed read leaves the flag below
    // false, and each test asserts it before looking at anything else.
    if (!text) return;
    ReplaceTabsWithSpaces(*text);
    h.Play(*text);
    read = true;
  }

  testing::ScriptHarness h;
  WindowHandle notepad = 0;
  // True once the file was read and playback has returned. It says nothing about errors during
  // playback, which are found in h.player.Failure.
  bool read = false;
};

TEST(SampleMacrosTest, EveryOnePlaysToItsEndIntoNotepad) {
  for (const fs::path& relative : SampleMacros()) {
    SCOPED_TRACE(Utf8Of(relative));
    SamplePlay play(relative);
    ASSERT_TRUE(play.read);
    // The message is built only when the check fails, so only when Failure holds a value to read.
    // Its line counts from 0, hence the 1 added.
    EXPECT_FALSE(play.h.player.Failure.has_value())
        << "line " << play.h.player.Failure->line + 1 << ": " << play.h.player.Failure->reason;
    EXPECT_TRUE(play.h.player.IsPlaying) << "nothing in a sample stops or pauses";
    EXPECT_EQ(play.h.player.CurrentLine, 0) << "it ran past its last line";
    EXPECT_EQ(play.h.windows.Foreground(), play.notepad) << "its W line brought Notepad forward";
    EXPECT_FALSE(play.h.desktop.sent.empty());
  }
}

// Moves on by one character after each match, so overlapping matches count as well: "aa" is found
// twice in "aaa".
std::size_t Count(std::u32string_view text, std::u32string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::u32string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST(SampleMacrosTest, EachDoesWhatItsCommentsSay) {
  const std::pair<const char*, std::function<void(SamplePlay&)>> cases[] = {
      {"Macro/挨拶.tpw",
       [](SamplePlay& play) {
         const std::u32string typed = play.h.desktop.TypedText();
         EXPECT_NE(typed.find(U"Hello, Tapwright!"), std::u32string::npos);
         // The greeting above contains no capital A, so a match has to come from another line of
         // the macro.
         EXPECT_NE(typed.find(U"A"), std::u32string::npos) << "Shift held over the a line";
       }},
      {"Macro/繰り返し.tpw",
       [](SamplePlay& play) {
         const std::u32string typed = play.h.desktop.TypedText();
         EXPECT_EQ(Count(typed, U"Tapwright"), 3u);
         EXPECT_EQ(Count(typed, U"*"), 6u);
       }},
      {"Macro/くじ引き.tpw",
       [](SamplePlay& play) {
         const std::string& pasted = play.h.desktop.clipboard.text;
         // Any of the three texts is a right result; the write count below then shows that no
         // second branch also wrote to the clipboard.
         EXPECT_TRUE(pasted == "今日の運勢は大吉です。" || pasted == "今日の運勢は中吉です。" ||
                     pasted == "今日の運勢は小吉です。")
             << pasted;
         EXPECT_EQ(play.h.desktop.clipboard.writes, 1) << "exactly one branch ran";
       }},
      {"Macro/日本語の貼り付け.tpw",
       [](SamplePlay& play) {
         EXPECT_EQ(play.h.desktop.clipboard.text, "クリップボードの文字列は「合言葉」でした。");
       }},
  };
  for (const auto& [file, check] : cases) {
    SCOPED_TRACE(file);
    // Each case plays its file on a new harness, so the typed text and the clipboard writes belong
    // to that macro alone.
    SamplePlay play(PathOf(file));
    ASSERT_TRUE(play.read);
    check(play);
  }
}

}  // namespace
}  // namespace tapwright
