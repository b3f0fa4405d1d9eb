// The script check against the player itself: over the fuzz corpus's scripts, their lines one by one and
// scripts made of their lines at random, a line the player stops at is red, and a line it passes is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "player/script_check.h"
#include "support/check_agreement.h"
#include "support/script_harness.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

using testing::CheckSawFailure;
using testing::PlayerGoesOnDespite;
using testing::ScriptHarness;

constexpr std::uint32_t kStopAtMs = 300;

std::vector<std::string> CorpusScripts() {
  std::vector<std::string> scripts;
  for (const char* folder : {TAPWRIGHT_FUZZ_CORPUS_DIR "/script", TAPWRIGHT_FUZZ_CORPUS_DIR "/sub_macro"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream file(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << file.rdbuf();
      std::string text = bytes.str();
      ReplaceTabsWithSpaces(text);
      scripts.push_back(std::move(text));
    }
  }
  return scripts;
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (;;) {
    const std::size_t end = text.find("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 2);
  }
}

// What the player did with a script on a desktop like the fuzz target's, stopped after kStopAtMs.
struct Playback {
  std::vector<LineFinding> findings;
  std::optional<ScriptFailure> failure;
  // Lines before this one were reached when the script has no switch block; every line when it ran out.
  std::int32_t reachedBefore = 0;
};

Playback Play(const std::string& text) {
  ScriptHarness h;
  h.desktop.AddFolder("c:\\macro");
  h.desktop.AddFile("a.txt", "KEY a");
  h.desktop.AddFile("C:\\Tapwright\\Macro\\m0", "KEY m");
  h.windows.foreground = h.windows.Add({.className = "Notepad", .text = "memo", .rect = {10, 10, 400, 300}});
  h.desktop.clipboard.text = "1";
  Playback playback;
  playback.findings = CheckScript(text, ScriptCheckContext::For(h.desktop.platform()));
  h.desktop.At(kStopAtMs, [&] { h.player.IsPlaying = false; });
  h.player.IsPlaying = true;
  const bool ranOut = h.scriptPlayer.Interpreter().PlayScriptText(text);
  playback.failure = h.player.Failure;
  playback.reachedBefore = ranOut             ? static_cast<std::int32_t>(LinesOf(text).size())
                           : playback.failure ? playback.failure->line
                                              : h.player.CurrentLine;
  return playback;
}

bool HasSwitch(std::string_view text) {
  std::string lower;
  AppendLowerText(lower, text);
  return lower.find("<switch>") != std::string::npos;
}

void ExpectAgreement(const std::string& text) {
  const Playback playback = Play(text);
  if (playback.failure) {
    EXPECT_TRUE(CheckSawFailure(playback.findings, *playback.failure))
        << "line " << playback.failure->line << ": " << playback.failure->reason << "\n"
        << text;
  }
  // Behind a switch block some lines are skipped, so which were reached is not known.
  if (HasSwitch(text)) return;
  for (const LineFinding& finding : playback.findings) {
    if (finding.line >= playback.reachedBefore || finding.verdict != LineVerdict::kFails) continue;
    EXPECT_TRUE(PlayerGoesOnDespite(finding.reason))
        << "line " << finding.line << " passed, marked: " << finding.reason << "\n"
        << text;
  }
}

TEST(ScriptCheckAgreement, TheCorpusScriptsAsTheyAre) {
  const std::vector<std::string> scripts = CorpusScripts();
  ASSERT_FALSE(scripts.empty());
  for (const std::string& script : scripts) ExpectAgreement(script);
}

TEST(ScriptCheckAgreement, EachCorpusLineAfterAComment) {
  std::set<std::string> lines;
  for (const std::string& script : CorpusScripts()) {
    for (std::string& line : LinesOf(script)) lines.insert(std::move(line));
  }
  for (const std::string& line : lines) ExpectAgreement("'\r\n" + line);
}

TEST(ScriptCheckAgreement, ScriptsMadeOfCorpusAndMistakenLines) {
  std::vector<std::string> pool;
  for (const std::string& script : CorpusScripts()) {
    for (std::string& line : LinesOf(script)) pool.push_back(std::move(line));
  }
  for (const char* line : {"fx", "Entr", "</r>", "<r 2>", "<r x>", "</Switch>", "MF missing.txt", "rand 0",
                           "MousePos(1,x)", "WaitPix 0,1,2,FFFFFF", "WaitImg 0,0,none.png", "<Case 1>",
                           "99999999999", "GT (1)", "Wheel 1e12", "f9999999"}) {
    pool.emplace_back(line);
  }
  std::mt19937 random(1);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::uniform_int_distribution<int> length(1, 8);
  for (int i = 0; i < 300; ++i) {
    std::string script;
    for (int n = length(random); n > 0; --n) script += pool[pick(random)] + (n > 1 ? "\r\n" : "");
    ExpectAgreement(script);
  }
}

}  // namespace
}  // namespace tapwright
