#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/fake_clipboard.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_html.h"
#include "support/fake_programs.h"
#include "support/fake_windows.h"
#include "support/iconv_text_codec.h"

namespace tapwright::testing {

// An in-memory desktop behind the platform interfaces, for fast deterministic tests.
//
// It models: a virtual millisecond clock that only sleeps move (so a 10-second wait costs no real time),
// events scheduled at virtual times and run by the event pump, the log of every synthetic input event in
// order, the 256-entry key-state table those events change, the cursor and where each mouse event happened,
// the Japanese (JIS) keyboard layout's character-to-key table and scan codes, a file system of files and
// folders, the windows of FakeWindows, the clipboard, the shell and started programs, web pages, and the
// common dialogs. It does not model: keyboard focus, hooks, key repeat, mouse messages reaching windows, or
// the text a key press would produce in a real control (TypedText() reconstructs it from the log instead).
class FakeDesktop final : public Clock, public EventPump, public InputDevice, public FileSystem {
 public:
  FakeDesktop();

  Platform& platform() { return platform_; }

  // Clock
  std::uint32_t NowMilliseconds() override { return now_; }
  void SleepMilliseconds(std::uint32_t ms) override;
  void BeginHighResolution() override { ++highResolutionDepth; }
  void EndHighResolution() override { --highResolutionDepth; }
  void SetNow(std::uint32_t ms) { now_ = ms; }
  // Virtual milliseconds each event pump costs, to model a busy message queue.
  std::uint32_t pumpCost = 0;
  int highResolutionDepth = 0;

  // Event pump: runs the callbacks that are due.
  void ProcessPendingEvents() override;
  void At(std::uint32_t virtualMs, std::function<void()> action);
  int pumpCount = 0;

  // Input
  std::uint32_t SendInput(std::span<const InputRecord> records) override;
  std::uint16_t MapVirtualKeyToScan(std::uint16_t vk) override;
  std::int16_t KeyForCharacter(char32_t ch) override;
  bool IsUpperCaseCharacter(char32_t ch) override;
  void SetCursorPosition(std::int32_t x, std::int32_t y) override;
  void SendWheel(std::int32_t delta) override;
  // How many records of the next SendInput calls the system takes; unlimited when empty.
  std::optional<std::uint32_t> acceptLimit;
  std::vector<InputRecord> sent;
  // How many records each SendInput call delivered.
  std::vector<std::uint32_t> batches;
  std::array<bool, 256> keyDown{};
  ScreenPoint cursor;
  std::vector<ScreenPoint> cursorMoves;
  // Every mouse event, from SendInput and the wheel, with the cursor position it happened at.
  struct MouseEventSeen {
    ScreenPoint at;
    std::uint32_t flags = 0;
    std::int32_t wheelDelta = 0;
    friend bool operator==(const MouseEventSeen&, const MouseEventSeen&) = default;
  };
  std::vector<MouseEventSeen> mouseEvents;
  // The characters the logged key presses type on the JIS layout, with Shift as the log holds it.
  std::u32string TypedText() const;

  // File system: paths compare without regard to letter case.
  PathKind GetPathKind(std::string_view path) override;
  std::optional<std::string> ReadFileBytes(std::string_view path) override;
  void AddFile(std::string path, std::string bytes);
  void AddUnreadableFile(std::string path);
  void AddFolder(std::string path);
  WriteOutcome ReplaceFileBytes(std::string_view path, std::string_view bytes) override;
  // Writes to this path fail with the reason given, and leave what is there.
  void FailWritesTo(std::string path, std::string reason);
  int writeCount = 0;

  IconvTextCodec codec;
  FakeWindows windows{*this};
  FakeClipboard clipboard;
  FakeShell shell;
  FakeProcesses processes;
  FakeHtmlDocuments html{*this};
  FakeFileDialogs dialogs{*this};

 private:
  struct Scheduled {
    std::uint32_t at;
    std::function<void()> action;
  };
  struct FileEntry {
    PathKind kind;
    std::optional<std::string> bytes;
  };

  std::uint32_t now_ = 0;
  std::vector<Scheduled> scheduled_;
  std::map<std::string, FileEntry> files_;
  std::map<std::string, std::string> failingWrites_;
  Platform platform_;
};

}  // namespace tapwright::testing
