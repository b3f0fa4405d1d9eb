#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/virtual_keys.h"
#include "support/fake_clipboard.h"
#include "support/fake_file_dialogs.h"
#include "support/fake_hotkeys.h"
#include "support/fake_html.h"
#include "support/fake_input_hooks.h"
#include "support/fake_keyboard_layouts.h"
#include "support/fake_programs.h"
#include "support/fake_registry.h"
#include "support/fake_screen.h"
#include "support/fake_timers.h"
#include "support/fake_tray.h"
#include "support/fake_windows.h"
#include "support/fake_workers.h"
#include "support/iconv_text_codec.h"

namespace tapwright::testing {

// The marks a test gives a fake file or folder.
struct FakeFileAttributes {
  bool hidden = false;
  bool system = false;
  // As on Windows, ReplaceFileBytes refuses to replace the file.
  bool readOnly = false;
};

// An in-memory desktop behind the platform interfaces, for fast deterministic tests.
//
// It models: a virtual millisecond clock that only sleeps move (so a 10-second wait costs no real time) and a
// local date and time that goes with it, events scheduled at virtual times and timer ticks, both run by the
// event pump, the log of every synthetic input event in order, the low-level hooks that every key and mouse
// event passes (stamped with the counter of the moment), the program's (tagged as it tagged them, and
// injected) and the user's (untagged, not injected), the 256-entry key-state table and the cursor that the
// events a hook let pass change, where each of the program's mouse events happened, character-to-key tables
// of the Japanese (JIS), US and German keyboard layouts with the layout of each thread (the program's and
// the other programs'), characters sent as themselves (a VK_PACKET for the hooks), JIS scan codes, a file
// system of files and folders with their hidden and system marks, the windows of FakeWindows, the clipboard,
// the shell and started programs, web pages, the common dialogs, hotkeys, the tray icon, the registry and the
// screen's pixels (FakeScreen), and work meant for another thread (run on the test's, FakeWorkers). Absolute
// mouse moves normalised over the virtual screen land on the pixel whose share of the 0 to 65535 range holds
// them. It does not model: keyboard focus, key repeat, the left and
// right twins of Shift, Ctrl and Alt (each key changes only its own entry of the table), SetCursorPosition
// passing the hooks (it moves the cursor directly) or keeping the cursor on the screen, absolute moves
// without kMouseEventVirtualDesk (their dx and dy are taken as pixels), mouse messages reaching windows, a
// dead key making an accented letter with the next key, an input method, scan codes of layouts other than
// JIS, or the text a key press would produce in a real control (TypedText() reconstructs it from the log
// instead).
class FakeDesktop final : public Clock, public EventPump, public InputDevice, public FileSystem {
 public:
  FakeDesktop();

  Platform& platform() { return platform_; }

  // Clock
  std::uint32_t NowMilliseconds() override { return now_; }
  void SleepMilliseconds(std::uint32_t ms) override;
  void BeginHighResolution() override { ++highResolutionDepth; }
  void EndHighResolution() override { --highResolutionDepth; }
  std::int64_t CounterFrequency() override { return counterFrequency; }
  // The virtual clock in counter ticks, plus counterExtra for a time between two milliseconds.
  std::int64_t CounterNow() override {
    return static_cast<std::int64_t>(now_) * counterFrequency / 1000 + counterExtra;
  }
  std::int64_t counterExtra = 0;
  void SetNow(std::uint32_t ms) { now_ = ms; }
  // Whole seconds of the local clock, which moves with the virtual one: a second every 1000 virtual
  // milliseconds from the moment it was last set (at first, virtual 0 is midnight of day 0).
  std::int64_t LocalSecondsNow() override;
  // The local clock reads localSeconds from this virtual millisecond on, at the start of that second.
  void SetLocalTime(std::int64_t localSeconds);
  // Virtual milliseconds each event pump costs, to model a busy message queue.
  std::uint32_t pumpCost = 0;
  int highResolutionDepth = 0;
  std::int64_t counterFrequency = 10'000'000;

  // Event pump: runs the callbacks that are due, then the timer ticks that are due.
  void ProcessPendingEvents() override;
  void At(std::uint32_t virtualMs, std::function<void()> action);
  // Lets ms virtual milliseconds pass in 1 ms steps, pumping after each, as an idle message loop would.
  void RunFor(std::uint32_t ms);
  int pumpCount = 0;

  // Input
  std::uint32_t SendInput(std::span<const InputRecord> records) override;
  std::uint16_t MapVirtualKeyToScan(std::uint16_t vk) override;
  // On programLayout, the calling thread's.
  std::int16_t KeyForCharacter(char32_t ch) override;
  bool IsUpperCaseCharacter(char32_t ch) override;
  // A thread without a layout of its own has the program's.
  KeyboardLayout LayoutOfThread(std::uint32_t thread) override;
  std::optional<LayoutKey> KeyForCharacterOn(KeyboardLayout layout, char32_t ch) override;
  KeyboardLayout programLayout = kJisLayout;
  // The layouts of other programs' threads, by thread id (FakeWindowSpec::thread).
  std::map<std::uint32_t, KeyboardLayout> threadLayouts;
  void SetCursorPosition(std::int32_t x, std::int32_t y) override;
  std::optional<ScreenPoint> CursorPosition() override { return cursor; }
  WindowRect VirtualScreen() override { return virtualScreen; }
  void SendWheel(std::int32_t delta) override;
  bool IsKeyDownNow(std::uint16_t vk) override { return vk < keyDown.size() && keyDown[vk]; }
  // The fake's buttons are never swapped.
  bool IsPrimaryButtonDownNow() override { return IsKeyDownNow(vk::kLeftButton); }
  // The user's own input, through the hooks like the program's but untagged and not injected; each says
  // what the hook decided. Buttons by their virtual keys: 1 left, 2 right, 4 middle.
  HookVerdict UserKey(std::uint16_t vk, bool down, bool extended = false);
  HookVerdict UserMouseMove(std::int32_t x, std::int32_t y);
  HookVerdict UserMouseButton(std::uint16_t vk, bool down);
  HookVerdict UserWheel(std::int32_t delta);
  // How many records of the next SendInput calls the system takes; unlimited when empty.
  std::optional<std::uint32_t> acceptLimit;
  std::vector<InputRecord> sent;
  // How many records each SendInput call delivered.
  std::vector<std::uint32_t> batches;
  std::array<bool, 256> keyDown{};
  ScreenPoint cursor;
  std::vector<ScreenPoint> cursorMoves;
  WindowRect virtualScreen{0, 0, 1920, 1080};
  // Every mouse event the program sent, from SendInput and the wheel, with the cursor position it happened
  // at; one that a hook swallowed is here too, but moved nothing.
  struct MouseEventSeen {
    ScreenPoint at;
    std::uint32_t flags = 0;
    std::int32_t wheelDelta = 0;
    friend bool operator==(const MouseEventSeen&, const MouseEventSeen&) = default;
  };
  std::vector<MouseEventSeen> mouseEvents;
  // The characters the logged key presses type on a layout, with Shift, Ctrl and Alt as the log holds them,
  // and the characters sent as themselves. A dead key types nothing.
  std::u32string TypedText(KeyboardLayout layout = kJisLayout) const;

  // File system: paths compare without regard to letter case.
  PathKind GetPathKind(std::string_view path) override;
  bool IsReadOnly(std::string_view path) override;
  std::optional<std::string> ReadFileBytes(std::string_view path) override;
  void AddFile(std::string path, std::string bytes, FakeFileAttributes attributes = {});
  void AddUnreadableFile(std::string path);
  void AddFolder(std::string path, FakeFileAttributes attributes = {});
  // Takes a file, or a folder with all it holds, off the disk.
  void RemovePath(std::string_view path);
  // In the order of the names, letter case aside; names as they were added.
  std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder) override;
  WriteOutcome ReplaceFileBytes(std::string_view path, std::string_view bytes) override;
  // Whether the parent folder is there is not checked; a file of that name refuses it.
  WriteOutcome CreateFolder(std::string_view path) override;
  // Writes to this path, and making a folder there, fail with the reason given, and leave what is there.
  void FailWritesTo(std::string path, std::string reason);
  int writeCount = 0;

  IconvTextCodec codec;
  FakeWindows windows{*this};
  FakeClipboard clipboard;
  FakeShell shell;
  FakeProcesses processes;
  FakeHtmlDocuments html{*this};
  FakeFileDialogs dialogs{*this};
  FakeHotkeys hotkeys;
  FakeTimers timers{*this};
  FakeTray tray;
  FakeInputHooks hooks;
  FakeRegistry registry;
  FakeScreen screen{*this};
  FakeWorkers workers;

 private:
  struct Scheduled {
    std::uint32_t at;
    std::function<void()> action;
  };
  struct FileEntry {
    // As it was added, for listings.
    std::string path;
    PathKind kind;
    std::optional<std::string> bytes;
    FakeFileAttributes attributes;
  };

  HookVerdict Key(std::uint16_t vk, std::uint16_t scan, bool up, bool extended, bool injected,
                  std::uint64_t extraInfo);
  // Only what the hooks see of a key event.
  HookVerdict HookKeyEvent(std::uint16_t vk, std::uint16_t scan, bool up, bool extended, bool injected,
                           std::uint64_t extraInfo);
  // Where a mouse record's move takes the cursor.
  ScreenPoint MoveTarget(const InputRecord& record) const;
  HookVerdict MoveCursor(ScreenPoint to, bool injected, std::uint64_t extraInfo);
  HookVerdict Button(std::uint16_t vk, bool down, bool injected, std::uint64_t extraInfo);
  HookVerdict Wheel(std::int32_t delta, bool injected, std::uint64_t extraInfo);

  std::uint32_t now_ = 0;
  std::int64_t localBaseSeconds_ = 0;
  std::uint32_t localBaseMs_ = 0;
  std::vector<Scheduled> scheduled_;
  std::map<std::string, FileEntry> files_;
  std::map<std::string, std::string> failingWrites_;
  Platform platform_;
};

}  // namespace tapwright::testing
