#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SplitsAtBlanksOutsideQuotes) {
  const std::pair<std::string_view, Args> cases[] = {
      {"", {}},
      {"a.tpw", {"a.tpw"}},
      {"a.tpw /m", {"a.tpw", "/m"}},
      {"a  b", {"a", "", "b"}},
      {"\"C:\\My Macros\\a.tpw\"", {"C:\\My Macros\\a.tpw"}},
      {"\"C:\\a b.tpw\" \"/h\"", {"C:\\a b.tpw", "/h"}},
      {"\"C:\\a b.tpw\"  \"/h\"", {"C:\\a b.tpw", "/h"}},
      {"\"", {""}},
      {"\"\" b", {"", "b"}},
      {"\"a\" \"b\"  \"c\"", {"a", "b", "c"}},
      {"\"a\" \"b\" \"c\"", {"a", "b", "c"}},
      // Quoted and unquoted arguments mix in any order.
      {"\"a b\" c", {"a b", "c"}},
      {"\"C:\\a b.tpw\" /m", {"C:\\a b.tpw", "/m"}},
      {"/m \"C:\\a b.tpw\"", {"/m", "C:\\a b.tpw"}},
      {"/M  \"C:\\a b.tpw\"   /h ", {"/M", "C:\\a b.tpw", "/h"}},
      {"\"/M\" \"a\"  \"b\"", {"/M", "a", "b"}},
      {"/M \"a\" \"b\"", {"/M", "a", "b"}},
      {"/M \"a\"  \"b\"", {"/M", "a", "b"}},
      {"\"x\" /m \"y z\"", {"x", "/m", "y z"}},
      {"C:\\My\" \"Macros\\a.tpw", {"C:\\My Macros\\a.tpw"}},
      // A quote left open runs to the end; a folder's closing backslash stays a backslash.
      {"\"C:\\a b", {"C:\\a b"}},
      {"\"C:\\My Macros\\\" /m", {"C:\\My Macros\\", "/m"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(SplitCommandLineArguments(text), expected) << text;
}

TEST(CommandLine, ArgumentsFollowTheProgramName) {
  EXPECT_EQ(ArgumentsAfterProgramName("\"C:\\Program Files\\Tapwright.exe\" \"a b.tpw\""), "\"a b.tpw\"");
  EXPECT_EQ(ArgumentsAfterProgramName("Tapwright.exe   x.tpw"), "x.tpw");
  EXPECT_EQ(ArgumentsAfterProgramName("Tapwright.exe"), "");
  EXPECT_EQ(ArgumentsAfterProgramName("\"unterminated"), "");
}

// Logs what the command line asked of the main window, in order.
class ActionLog final : public CommandLineActions {
 public:
  void PlayMacro(const std::string& path) override { log.push_back("play " + path); }
  void Minimize() override { log.emplace_back("minimize"); }
  void Hide() override { log.emplace_back("hide"); }
  void StartRecordingOnStart() override { log.emplace_back("record"); }
  void SetSpeed(std::int32_t percent) override { log.push_back("speed " + std::to_string(percent)); }
  std::vector<std::string> log;
};

TEST(ProcessCommandLine, CarriesOutTheArgumentsInOrderUntilAPathPlays) {
  testing::FakeDesktop desktop;
  desktop.AddFile("C:\\My Macros\\a.tpw", "KEY A");
  desktop.AddFile("C:\\b.tpw", "KEY B");
  desktop.AddFolder("C:\\My Macros");
  desktop.AddFolder("C:\\Macro");
  constexpr CommandLineEnd kUp = CommandLineEnd::kStartUp;
  constexpr CommandLineEnd kPlayed = CommandLineEnd::kPlayed;
  constexpr CommandLineEnd kMissing = CommandLineEnd::kMacroMissing;
  struct Case {
    std::string_view arguments;
    CommandLineEnd end;
    Args log;
    std::string missingMacro;
  };
  const Case cases[] = {
      {"", kUp, {}},
      {"\"C:\\My Macros\\a.tpw\"", kPlayed, {"play C:\\My Macros\\a.tpw"}},
      {"\"/M\" \"C:\\My Macros\\a.tpw\"", kPlayed, {"minimize", "play C:\\My Macros\\a.tpw"}},
      {"\"/m\"  \"C:\\My Macros\\a.tpw\"", kPlayed, {"minimize", "play C:\\My Macros\\a.tpw"}},
      {"/m \"C:\\My Macros\\a.tpw\"", kPlayed, {"minimize", "play C:\\My Macros\\a.tpw"}},
      // Nothing after the played path is looked at.
      {"C:\\b.tpw /h /rec", kPlayed, {"play C:\\b.tpw"}},
      {"\"C:\\My Macros\\a.tpw\" \"/h\"", kPlayed, {"play C:\\My Macros\\a.tpw"}},
      {"\"C:\\My Macros\\a.tpw\" /h", kPlayed, {"play C:\\My Macros\\a.tpw"}},
      {"/h /REC /Rec /x -m m /mm", kUp, {"hide", "record", "record"}},
      {"/H  /m", kUp, {"hide", "minimize"}},
      // A folder counts as existing: it plays, with an empty text.
      {"C:\\Macro /m", kPlayed, {"play C:\\Macro"}},
      {"\"C:\\My Macros\"", kPlayed, {"play C:\\My Macros"}},
      // A macro file that is not there ends the examination; the switches before it have been carried out.
      {"C:\\MISSING.tpw C:\\B.TPW", kMissing, {}, "C:\\MISSING.tpw"},
      {"/m \"C:\\My Macros\\gone.TXT\" /h", kMissing, {"minimize"}, "C:\\My Macros\\gone.TXT"},
      {"\"C:\\x.Tpw\"", kMissing, {}, "C:\\x.Tpw"},
      // Unquoted, the path falls apart at its blank; its last part names a missing macro file.
      {"C:\\My Macros\\a.tpw", kMissing, {}, "Macros\\a.tpw"},
      // Other missing paths are ignored as ever.
      {"C:\\missing.tp C:\\missing.tpw.bak C:\\missing /h", kUp, {"hide"}},
      // "/speed" takes the whole number after it, held within 25 to 400, before the macro plays at it.
      {"/speed 200 C:\\b.tpw", kPlayed, {"speed 200", "play C:\\b.tpw"}},
      {"/SPEED 25 /Speed 400 /speed +100", kUp, {"speed 25", "speed 400", "speed 100"}},
      {"/speed 10 /speed 1000 /speed -5 /speed 99999999999",
       kUp,
       {"speed 25", "speed 400", "speed 25", "speed 400"}},
      {"\"/speed\" \" 150 \"", kUp, {"speed 150"}},
      // Without a whole number after it "/speed" does nothing, and what follows counts as it stands.
      {"/speed C:\\b.tpw", kPlayed, {"play C:\\b.tpw"}},
      {"/speed 1.5 /h", kUp, {"hide"}},
      {"/speed x2 /m", kUp, {"minimize"}},
      {"/speed /h", kUp, {"hide"}},
      {"/m /speed", kUp, {"minimize"}},
      {"/speed2 /speed", kUp, {}},
  };
  for (const Case& c : cases) {
    ActionLog actions;
    const CommandLineResult result = ProcessCommandLine(c.arguments, desktop, actions);
    EXPECT_EQ(result.end, c.end) << c.arguments;
    EXPECT_EQ(result.missingMacro, c.missingMacro) << c.arguments;
    EXPECT_EQ(actions.log, c.log) << c.arguments;
  }
}

TEST(ProcessCommandLine, NamesTheMissingMacroFileToTheUser) {
  EXPECT_EQ(MissingMacroMessage("C:\\マクロ\\a.tpw"), "マクロファイルが見つかりません: C:\\マクロ\\a.tpw");
}

}  // namespace
}  // namespace tapwright
