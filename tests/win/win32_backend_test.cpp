/*
 * Checks the Windows side of the platform layer against the real system: text conversion, files,
 * clock, message queue and keyboard. Expected results mostly sit in tables of input and answer,
 * and a trace inside each loop names the row that failed. File tests work in a temporary folder
 * made by their fixture. Two helpers watch from inside: one takes the event pump's place during a
 * playback and notes the clock's state, the other is a hidden window that records the messages
 * dispatched to it. Working directory, timer periods and thread message queue outlive a single
 * test, so the tests that touch them also put them back or drain them.
 */
#include <windows.h>
// The input interface names a member like this A/W macro.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"
#include "temp_folder.h"

namespace tapwright {
namespace {

using testing::TempFolder;
using testing::WriteFileBytes;

// Expected bytes as iconv's CP932 table gives them.
struct CodecCase {
  // Shown through SCOPED_TRACE when the row fails.
  const char* what;
  std::string text;
  std::string bytes;
};

// Each row is checked in both directions, so a new one must be text whose encoding decodes back to
// the same characters. The row with 表 matters because its bytes are 0x95 0x5C: code that looked at
// single bytes would take the second for a path separator or an escape.
const std::vector<CodecCase> kRoundTrips = {
    {"kanji, hiragana and katakana", "日本語のテキスト",
     "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67"},
    {"half-width katakana", "ｶﾀｶﾅ", "\xb6\xc0\xb6\xc5"},
    {"the code page's own circled and Roman numerals", "①Ⅱ㈱", "\x87\x40\x87\x55\x87\x8a"},
    {"full-width tilde", "～", "\x81\x60"},
    {"trail bytes that look like a backslash", "表示ソ", "\x95\x5c\x8e\xa6\x83\x5c"},
    {"ASCII with line ends and a tab", "KEY a\tb\r\n", "KEY a\tb\r\n"},
    {"nothing", "", ""},
};

TEST(Win32TextCodec, RoundTripsJapaneseText) {
  Win32TextCodec codec;
  for (const CodecCase& c : kRoundTrips) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(codec.EncodeCp932(c.text), c.bytes);
    EXPECT_EQ(codec.DecodeCp932(c.bytes), c.text);
  }
}

TEST(Win32TextCodec, RefusesTextItCannotHoldInsteadOfBestFitting) {
  Win32TextCodec codec;
  // The fourth row shows that one bad character refuses the whole text, rather than dropping out
  // or leaving a shortened result.
  const std::vector<std::pair<const char*, std::string>> unstorable = {
      {"an emoji", "😀"},
      {"Hangul", "한국어"},
      {"a Latin letter that best fit would make plain a", "ä"},
      {"one bad character in storable text", "日本語😀テキスト"},
      {"invalid UTF-8", "abc\xff"},
  };
  for (const auto& [what, text] : unstorable) {
    SCOPED_TRACE(what);
    EXPECT_EQ(codec.EncodeCp932(text), std::nullopt);
  }
}

TEST(Win32TextCodec, MarksBytesThatDoNotDecodeAndGoesOn) {
  Win32TextCodec codec;
  // Only the lead byte is replaced, and the byte after it is kept. In "a\x81 b" the space cannot
  // be a trail byte, so 0x81 becomes U+FFFD and the space and b survive.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\x81", "\xEF\xBF\xBD"},                           // a lead byte at the end
      {"a\x81 b", "a\xEF\xBF\xBD b"},                     // a lead byte without a trail byte
      {"\x93\xfa\x81\x20\x96\x7b", "日\xEF\xBF\xBD 本"},  // between good characters
  };
  for (const auto& [bytes, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(codec.DecodeCp932(bytes), text);
  }
}

TEST(WideText, ConvertsAtTheBoundary) {
  EXPECT_EQ(Utf8ToWide("日本語 ok"), L"日本語 ok");
  EXPECT_EQ(WideToUtf8(L"日本語 ok"), "日本語 ok");
  EXPECT_EQ(WideToUtf8(Utf8ToWide("😀")), "😀");
  EXPECT_EQ(Utf8ToWide("a\xff"), L"a\xFFFD");
  // The loose conversion above puts U+FFFD in place of the bad byte, while the exact one gives no
  // result at all.
  EXPECT_EQ(Utf8ToWideExact("a\xff"), std::nullopt);
  // Empty input is valid: the result is present and holds an empty string, which differs from the
  // nullopt of a failure.
  EXPECT_EQ(Utf8ToWideExact(""), std::wstring());
}

// GoogleTest builds a new fixture for each test, so files made by one test are not seen by the
// next.
class Win32FileSystemTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  Win32FileSystem files_;
};

TEST_F(Win32FileSystemTest, TellsFilesFoldersAndMissingPathsApart) {
  const std::string file = folder_.PathOf("マクロ.tpw");
  const std::string subfolder = folder_.PathOf("サブフォルダー");
  ASSERT_TRUE(WriteFileBytes(file, "KEY a\r\n"));
  ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(subfolder).c_str(), nullptr));
  // What a byte that is not UTF-8 would turn into if it were converted loosely.
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("\xEF\xBF\xBD.tpw"), ""));

  // The row with the embedded NUL gives its length of 5 explicitly, since a plain literal would
  // end at the NUL. Cut there, the path would name the existing file and be reported as kFile
  // instead of kMissing.
  const std::vector<std::pair<std::string, PathKind>> cases = {
      {file, PathKind::kFile},
      {folder_.PathOf("マクロ.TPW"), PathKind::kFile},
      {subfolder, PathKind::kFolder},
      {folder_.path(), PathKind::kFolder},
      {folder_.PathOf("ない.tpw"), PathKind::kMissing},
      {file + std::string("\0.txt", 5), PathKind::kMissing},
      {folder_.PathOf("\xff.tpw"), PathKind::kMissing},
      {"", PathKind::kMissing},
  };
  for (const auto& [path, kind] : cases) {
    SCOPED_TRACE(path);
    // Cast to int so that a failure prints the two kinds as plain numbers.
    EXPECT_EQ(static_cast<int>(files_.GetPathKind(path)), static_cast<int>(kind));
  }
}

TEST_F(Win32FileSystemTest, MakesAFolderOnceAndRefusesWhereAFileOrNoParentIs) {
  const std::string folder = folder_.PathOf("画像");
  EXPECT_TRUE(files_.CreateFolder(folder).succeeded);
  EXPECT_EQ(files_.GetPathKind(folder), PathKind::kFolder);
  EXPECT_TRUE(files_.CreateFolder(folder).succeeded) << "a folder already there counts as made";

  const std::string file = folder_.PathOf("ファイル");
  ASSERT_TRUE(WriteFileBytes(file, "x"));
  const WriteOutcome onFile = files_.CreateFolder(file);
  EXPECT_FALSE(onFile.succeeded);
  EXPECT_FALSE(onFile.reason.empty());
  // The refused call must leave the existing file as it was, not replace it with a folder.
  EXPECT_EQ(files_.GetPathKind(file), PathKind::kFile);

  const WriteOutcome noParent = files_.CreateFolder(folder_.PathOf("ない\\中"));
  EXPECT_FALSE(noParent.succeeded);
  EXPECT_FALSE(noParent.reason.empty());
  EXPECT_FALSE(files_.CreateFolder("a\xff").succeeded);
}

TEST_F(Win32FileSystemTest, ReadsEveryByteOfAFile) {
  std::string large;
  // 7 and 256 share no factor, so the pattern runs through all 256 byte values before it repeats:
  // 0, 7, 14 and so on, with i = 37 giving 259 % 256 = 3. A lost or shifted block would therefore
  // show.
  for (int i = 0; i < 200000; ++i) large.push_back(static_cast<char>(i * 7 % 256));
  const std::vector<std::pair<const char*, std::string>> contents = {
      {"empty.tpw", ""},
      {"バイナリ.tpw", std::string("a\0b\r\n\x81\x40\xff", 8)},
      {"large.tpw", large},
  };
  for (const auto& [name, bytes] : contents) {
    SCOPED_TRACE(name);
    const std::string path = folder_.PathOf(name);
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    EXPECT_EQ(files_.ReadFileBytes(path), bytes);
  }
}

TEST_F(Win32FileSystemTest, ResolvesRelativePathsAgainstTheWorkingDirectory) {
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("相対.tpw"), "relative"));
  // The working directory belongs to the whole process. Both answers are stored first and checked
  // only after it is restored, so no failing assertion can return early and leave later tests in
  // the temporary folder.
  wchar_t previous[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(Utf8ToWide(folder_.path()).c_str()));
  const PathKind kind = files_.GetPathKind("相対.tpw");
  const std::optional<std::string> bytes = files_.ReadFileBytes(".\\相対.tpw");
  SetCurrentDirectoryW(previous);
  EXPECT_EQ(kind, PathKind::kFile);
  EXPECT_EQ(bytes, "relative");
}

TEST_F(Win32FileSystemTest, ReadsAFileAnotherProgramHasOpenForWritingButNotOneHeldExclusively) {
  const std::string path = folder_.PathOf("開いている.tpw");
  ASSERT_TRUE(WriteFileBytes(path, "shared"));
  const std::wstring widePath = Utf8ToWide(path);
  // The handle stays open with write access during the read. Windows then refuses any reader whose
  // own share mode does not allow writing, so this passes only if ReadFileBytes opens the file
  // with write sharing.
  HANDLE writer = CreateFileW(widePath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(files_.ReadFileBytes(path), "shared");
  CloseHandle(writer);

  // Share mode 0 refuses every other open for reading. The path must still count as a file, while
  // its content gives nullopt, not the empty string an empty file gives.
  HANDLE exclusive = CreateFileW(widePath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(files_.GetPathKind(path), PathKind::kFile);
  EXPECT_EQ(files_.ReadFileBytes(path), std::nullopt);
  CloseHandle(exclusive);

  EXPECT_EQ(files_.ReadFileBytes(folder_.path()), std::nullopt);
  EXPECT_EQ(files_.ReadFileBytes(folder_.PathOf("ない.tpw")), std::nullopt);
}

TEST(Win32Clock, AdvancesAcrossARealSleep) {
  Win32Clock clock;
  const std::uint32_t before = clock.NowMilliseconds();
  clock.SleepMilliseconds(50);
  // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x00000022 it
  // still gives 50.
  const std::uint32_t elapsed = clock.NowMilliseconds() - before;
  // A lower bound only: the sleep may take longer on a busy machine.
  EXPECT_GE(elapsed, 40u);
}

TEST(Win32Clock, BalancesItsOneMillisecondPeriods) {
  Win32Clock clock;
  clock.BeginHighResolution();
  clock.BeginHighResolution();
  // Requests are counted, not merely switched on, so nested users each need their own end.
  EXPECT_EQ(clock.HighResolutionRequests(), 2);
  clock.EndHighResolution();
  clock.EndHighResolution();
  EXPECT_EQ(clock.HighResolutionRequests(), 0);
  clock.EndHighResolution();
  EXPECT_EQ(clock.HighResolutionRequests(), 0) << "an end without a begin must not reach timeEndPeriod";
}

// Records the clock's periods whenever the interpreter lets events through, that is during the playback.
class PeriodProbe final : public EventPump {
 public:
  // Keeps only a reference, so the clock must outlive the probe.
  explicit PeriodProbe(const Win32Clock& clock) : clock_(clock) {}
  void ProcessPendingEvents() override { seen.push_back(clock_.HighResolutionRequests()); }
  // One entry for each call of the pump, in order.
  std::vector<int> seen;

 private:
  const Win32Clock& clock_;
};

TEST(Win32Clock, RunsAPlaybackInOneMillisecondStepsAndRestoresThemAfter) {
  Win32Platform system;
  Platform& real = system.platform();
  PeriodProbe probe(system.clock());
  // The entries are positional and must follow the member order of Platform. The second one, the
  // event pump, is the probe; the rest are the real parts.
  Platform platform{real.clock,     probe,      real.input,     real.files,    real.codec,   real.windows,
                    real.clipboard, real.shell, real.processes, real.html,     real.dialogs, real.hotkeys,
                    real.timers,    real.tray,  real.hooks,     real.registry, real.screen,  real.workers};
  PlayerState state;
  BlockState blocks;
  ScriptPlayer(platform, state, blocks).PlayOnce("' one\r\n' two\r\n30");
  // Without this, a playback that never pumped events would pass the loop below with nothing
  // checked.
  ASSERT_FALSE(probe.seen.empty());
  for (const int periods : probe.seen) EXPECT_EQ(periods, 1);
  EXPECT_EQ(system.clock().HighResolutionRequests(), 0);
}

// A message-only window that counts what reaches its procedure.
class CountingWindow {
 public:
  // Passes this as the creation parameter, which is how the shared window procedure can find the
  // object. A failed creation leaves a null handle, so tests check get() before use.
  CountingWindow() {
    constexpr wchar_t kClassName[] = L"TapwrightCountingWindow";
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, kClassName, BoundWindowProcedure<CountingWindow>, nullptr, nullptr);
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
  }
  ~CountingWindow() { DestroyWindow(window_); }
  // The window is tied to this object's address, and a copy would destroy the same handle a second
  // time.
  CountingWindow(const CountingWindow&) = delete;
  CountingWindow& operator=(const CountingWindow&) = delete;

  HWND get() const { return window_; }
  std::vector<WPARAM> received;

 private:
  // Lets the shared procedure call the private HandleMessage.
  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_APP is recorded, so messages the system sends by itself do not disturb the expected
    // list.
    if (message == WM_APP) {
      received.push_back(wParam);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND window_ = nullptr;
};

TEST(Win32EventPump, DispatchesEverythingQueued) {
  CountingWindow window;
  ASSERT_NE(window.get(), nullptr);
  // Posting only queues the messages. The values 1 to 3 make a lost, repeated or reordered one
  // visible in received.
  for (WPARAM i = 1; i <= 3; ++i) ASSERT_TRUE(PostMessageW(window.get(), WM_APP, i, 0));
  Win32EventPump pump;
  pump.ProcessPendingEvents();
  EXPECT_EQ(window.received, (std::vector<WPARAM>{1, 2, 3}));
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST(Win32EventPump, LeavesTheQuitRequestForTheMainLoop) {
  CountingWindow window;
  ASSERT_NE(window.get(), nullptr);
  ASSERT_TRUE(PostMessageW(window.get(), WM_APP, 1, 0));
  PostQuitMessage(7);
  Win32EventPump pump;
  pump.ProcessPendingEvents();
  // The second call shows that the quit request survives repeated pumping, as happens when events
  // are processed many times during one playback.
  pump.ProcessPendingEvents();
  EXPECT_EQ(window.received, (std::vector<WPARAM>{1}));
  MSG message;
  // PM_REMOVE also takes the request off the queue, so it cannot end a message loop in a later
  // test. The exit code 7 comes back as wParam.
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
}

TEST(Win32InputDevice, AnswersFromTheKeyboardLayout) {
  Win32InputDevice input;
  // Letters and digits sit where they do on every Latin and Japanese layout; the Xvfb layout is US.
  const std::vector<std::pair<char32_t, std::int16_t>> keys = {
      {U'a', 0x41}, {U'z', 0x5A}, {U'A', 0x141}, {U'1', 0x31}, {U' ', 0x20}, {U'😀', -1}, {U'あ', -1},
  };
  for (const auto& [ch, key] : keys) {
    SCOPED_TRACE(static_cast<std::uint32_t>(ch));
    EXPECT_EQ(input.KeyForCharacter(ch), key);
  }
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> scans = {
      {0x41, 0x1E}, {VK_RETURN, 0x1C}, {VK_SHIFT, 0x2A}, {VK_SPACE, 0x39}, {VK_BACK, 0x0E},
  };
  for (const auto& [vk, scan] : scans) {
    SCOPED_TRACE(vk);
    EXPECT_EQ(input.MapVirtualKeyToScan(vk), scan);
  }
}

TEST(Win32InputDevice, KnowsCapitals) {
  Win32InputDevice input;
  // Characters without case, such as digits and kana, are not capitals. The last row lies above
  // U+FFFF, needs two UTF-16 units, and is expected to give false although it looks like a capital
  // A.
  const std::vector<std::pair<char32_t, bool>> cases = {
      {U'A', true},  {U'a', false},  {U'Ä', true}, {U'ä', false},          {U'Ａ', true},
      {U'1', false}, {U'あ', false}, {U'Ω', true}, {U'\U0001D400', false},
  };
  for (const auto& [ch, upper] : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(ch));
    EXPECT_EQ(input.IsUpperCaseCharacter(ch), upper);
  }
  // An empty batch is allowed and reports zero events sent.
  EXPECT_EQ(input.SendInput({}), 0u);
}

}  // namespace
}  // namespace tapwright
