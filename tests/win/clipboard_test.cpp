#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_clipboard.h"

namespace tapwright {
namespace {

using namespace std::string_literals;

// The clipboard's whole Unicode block as another program would get it, through Win32 alone.
std::optional<std::wstring> UnicodeBlock() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::wstring> block;
  if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT); memory != nullptr) {
    if (const auto* data = static_cast<const wchar_t*>(GlobalLock(memory)); data != nullptr) {
      block = std::wstring(data, GlobalSize(memory) / sizeof(wchar_t));
      GlobalUnlock(memory);
    }
  }
  CloseClipboard();
  return block;
}

// What another program would take for the text: the block up to its terminator.
std::optional<std::wstring> UnicodeTextAsOthersSeeIt() {
  std::optional<std::wstring> block = UnicodeBlock();
  if (block) block->resize(std::min(block->size(), block->find(L'\0')));
  return block;
}

// Puts exactly these bytes on the clipboard in one format, as another program might.
bool PutRaw(UINT format, const void* bytes, std::size_t size) {
  if (!OpenClipboard(nullptr)) return false;
  bool placed = false;
  if (EmptyClipboard()) {
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size); memory != nullptr) {
      std::memcpy(GlobalLock(memory), bytes, size);
      GlobalUnlock(memory);
      placed = SetClipboardData(format, memory) != nullptr;
      if (!placed) GlobalFree(memory);
    }
  }
  CloseClipboard();
  return placed;
}

bool PutRawUnicode(std::wstring_view units) {
  return PutRaw(CF_UNICODETEXT, units.data(), units.size() * sizeof(wchar_t));
}

// A text of about units UTF-16 units that changes all along, so a cut or a repeat shows.
std::string LongText(std::size_t units) {
  std::wstring text;
  for (std::size_t i = 0; text.size() < units; ++i) text += L"行" + std::to_wstring(i) + L"：長い文章\r\n";
  return WideToUtf8(text);
}

TEST(Win32Clipboard, TextsRoundTripWholeAndReachOtherPrograms) {
  struct TextCase {
    const char* what;
    std::string text;
  };
  const std::vector<TextCase> cases = {
      {"Japanese with symbols and a character beyond code page 932", "日本語のテキスト ①～ 😀"},
      {"lines", "一行目\r\n二行目\r\n"},
      {"more than 65,535 bytes", LongText(40000)},
      {"nothing, which replaces what was there", ""},
      {"ASCII after nothing", "plain"},
  };
  ASSERT_GT(cases[2].text.size(), 65535u);
  Win32Clipboard clipboard;
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(clipboard.SetClipboardText(c.text));
    EXPECT_EQ(clipboard.GetClipboardText(), c.text);
    EXPECT_EQ(UnicodeTextAsOthersSeeIt(), Utf8ToWide(c.text));
  }
}

// A block without a terminator cannot be made here: Wine writes one over its last unit.
TEST(Win32Clipboard, ReadsUpToTheFirstNul) {
  struct RawCase {
    const char* what;
    std::wstring units;
    std::string expected;
  };
  const std::vector<RawCase> cases = {
      {"a NUL inside", L"前半\0後半\0"s, "前半"},
      {"a NUL first", L"\0後半\0"s, ""},
  };
  Win32Clipboard clipboard;
  for (const RawCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(PutRawUnicode(c.units));
    EXPECT_EQ(clipboard.GetClipboardText(), c.expected);
  }
  // Written by this program, the text goes out whole and comes back cut at the NUL like anybody's.
  ASSERT_TRUE(clipboard.SetClipboardText("前半\0後半"s));
  EXPECT_EQ(UnicodeBlock().value_or(L"").substr(0, 6), L"前半\0後半\0"s);
  EXPECT_EQ(clipboard.GetClipboardText(), "前半");
}

TEST(Win32Clipboard, ReadsAnsiTextThroughTheUnicodeFormTheSystemMakes) {
  const std::wstring text = L"シフトJISの文字列 ANSI text";
  // The system converts with the ANSI code page, which must hold the text for the case to mean anything.
  const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(size), '\0');
  BOOL lossy = FALSE;
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi.data(), size, nullptr, &lossy);
  ASSERT_FALSE(lossy) << "code page " << GetACP() << " cannot hold the text";

  ASSERT_TRUE(PutRaw(CF_TEXT, ansi.data(), ansi.size()));
  ASSERT_TRUE(OpenClipboard(nullptr));
  const UINT first = EnumClipboardFormats(0);
  CloseClipboard();
  ASSERT_EQ(first, static_cast<UINT>(CF_TEXT)) << "only the ANSI text was placed";
  EXPECT_EQ(Win32Clipboard().GetClipboardText(), WideToUtf8(text));
}

// Keeps the clipboard open from a window of another thread, as a program in the middle of its own copy does,
// until the end of the scope.
class ClipboardHolder {
 public:
  ClipboardHolder() {
    thread_ = std::thread([this] {
      const HWND window = CreateWindowExW(0, L"Static", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
      const bool opened = window != nullptr && OpenClipboard(window);
      std::unique_lock lock(mutex_);
      state_ = opened ? State::kHolding : State::kFailed;
      changed_.notify_all();
      changed_.wait(lock, [this] { return state_ == State::kReleasing; });
      if (opened) CloseClipboard();
      if (window != nullptr) DestroyWindow(window);
    });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != State::kStarting; });
  }
  ~ClipboardHolder() {
    {
      std::lock_guard lock(mutex_);
      state_ = State::kReleasing;
    }
    changed_.notify_all();
    thread_.join();
  }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;

  bool holding() {
    std::lock_guard lock(mutex_);
    return state_ == State::kHolding;
  }

 private:
  enum class State { kStarting, kHolding, kFailed, kReleasing };
  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::kStarting;
  std::thread thread_;
};

TEST(Win32Clipboard, AClipboardHeldOpenElsewhereReadsAsEmptyAndRefusesWrites) {
  Win32Clipboard clipboard;
  ASSERT_TRUE(clipboard.SetClipboardText("前からある文字"));
  {
    ClipboardHolder holder;
    ASSERT_TRUE(holder.holding());
    EXPECT_EQ(clipboard.GetClipboardText(), "");
    EXPECT_FALSE(clipboard.SetClipboardText("書けないはずの文字"));
  }
  EXPECT_EQ(clipboard.GetClipboardText(), "前からある文字") << "the refused write changed nothing";
}

TEST(Win32Clipboard, AClipboardHeldForAMomentIsWaitedFor) {
  // As a program pasting what the script's previous line put there holds it.
  Win32Clipboard clipboard;
  auto holder = std::make_unique<ClipboardHolder>();
  ASSERT_TRUE(holder->holding());
  std::thread release([&holder] {
    Sleep(100);
    holder.reset();
  });
  const bool written = clipboard.SetClipboardText("少し待って書く文字");
  release.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(clipboard.GetClipboardText(), "少し待って書く文字");
}

}  // namespace
}  // namespace tapwright
