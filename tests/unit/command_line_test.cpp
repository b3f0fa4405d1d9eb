#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SplitsAsTheProgramAlwaysHas) {
  const std::pair<std::string_view, Args> cases[] = {
      {"", {}},
      {"a.tpw", {"a.tpw"}},
      {"a.tpw /m", {"a.tpw", "/m"}},
      {"a  b", {"a", "", "b"}},
      {"\"C:\\My Macros\\a.tpw\"", {"C:\\My Macros\\a.tpw"}},
      {"\"C:\\a b.tpw\" \"/h\"", {"C:\\a b.tpw", "/h"}},
      {"\"C:\\a b.tpw\"  \"/h\"", {"C:\\a b.tpw", "/h"}},
      {"\"", {""}},
      // The two-blank separator is tried first; the one-blank one only when it finds nothing.
      {"\"a\" \"b\"  \"c\"", {"a\" \"b", "c"}},
      {"\"a\" \"b\" \"c\"", {"a", "b", "c"}},
      {"\"a b\" c", {"a b\" "}},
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
  std::vector<std::string> log;
};

TEST(ProcessCommandLine, CarriesOutTheArgumentsInOrderUntilAPathPlays) {
  testing::FakeDesktop desktop;
  desktop.AddFile("C:\\My Macros\\a.tpw", "KEY A");
  desktop.AddFile("C:\\b.tpw", "KEY B");
  desktop.AddFolder("C:\\My Macros");
  desktop.AddFolder("C:\\Macro");
  struct Case {
    std::string_view arguments;
    bool played;
    Args log;
  };
  const Case cases[] = {
      {"", false, {}},
      {"\"C:\\My Macros\\a.tpw\"", true, {"play C:\\My Macros\\a.tpw"}},
      {"\"/M\" \"C:\\My Macros\\a.tpw\"", true, {"minimize", "play C:\\My Macros\\a.tpw"}},
      {"\"/m\"  \"C:\\My Macros\\a.tpw\"", true, {"minimize", "play C:\\My Macros\\a.tpw"}},
      // Nothing after the played path is looked at.
      {"C:\\b.tpw /h /rec", true, {"play C:\\b.tpw"}},
      {"\"C:\\My Macros\\a.tpw\" \"/h\"", true, {"play C:\\My Macros\\a.tpw"}},
      // Unquoted, the path falls apart at its blank and no part of it exists.
      {"C:\\My Macros\\a.tpw", false, {}},
      {"/h /REC /Rec /x -m m /mm", false, {"hide", "record", "record"}},
      {"/H  /m", false, {"hide", "minimize"}},
      // A folder counts as existing: it plays, with an empty text.
      {"C:\\Macro /m", true, {"play C:\\Macro"}},
      {"\"C:\\My Macros\"", true, {"play C:\\My Macros"}},
      {"C:\\MISSING.tpw C:\\B.TPW", true, {"play C:\\B.TPW"}},
  };
  for (const Case& c : cases) {
    ActionLog actions;
    EXPECT_EQ(ProcessCommandLine(c.arguments, desktop, actions), c.played) << c.arguments;
    EXPECT_EQ(actions.log, c.log) << c.arguments;
  }
}

}  // namespace
}  // namespace tapwright
