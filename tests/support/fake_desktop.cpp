/*
 * Plays the system's part for tests: a virtual clock, an event pump, an input device and a file
 * system held in memory. Program input enters by SendInput or SendWheel and the user's by the User
 * methods; both meet in Key, MoveCursor, Button and Wheel, which ask the hooks first and change
 * key or cursor state only when the verdict is kPass. Time moves by sleeping, by pumping at a
 * cost, or by a test setting it, and scheduled actions run only inside the pump. Files and folders
 * share one map keyed by normalized path, so its sorted order puts the contents of a folder next
 * to each other.
 */
#include "support/fake_desktop.h"

#include <algorithm>
#include <stdexcept>

#include "platform/virtual_keys.h"

namespace tapwright::testing {
namespace {

// What keys that the layout table does not list type, without Shift.
std::optional<char32_t> OtherKeyCharacter(std::uint16_t vk) {
  // Number pad digits: 101 gives U'0' + 5, which is '5'.
  if (vk >= 96 && vk <= 105) return U'0' + (vk - 96);
  switch (vk) {
    case 106: return U'*';
    case 107: return U'+';
    case 109: return U'-';
    case 110: return U'.';
    case 111: return U'/';
    case 0xE2: return U'\\';
    default: return std::nullopt;
  }
}

struct ButtonKind {
  std::uint16_t vk;
  // The up flag is the next bit.
  std::uint32_t downFlag;
  MouseHookAction down;
  MouseHookAction up;
};
constexpr ButtonKind kButtonKinds[] = {
    {vk::kLeftButton, kMouseEventLeftDown, MouseHookAction::kLeftDown, MouseHookAction::kLeftUp},
    {vk::kRightButton, kMouseEventRightDown, MouseHookAction::kRightDown, MouseHookAction::kRightUp},
    {vk::kMiddleButton, kMouseEventMiddleDown, MouseHookAction::kMiddleDown, MouseHookAction::kMiddleUp},
};

constexpr std::uint16_t kPacketKey = 0xE7;

bool IsAlt(std::uint16_t code) { return code == vk::kAlt || code == vk::kLeftAlt || code == vk::kRightAlt; }
using vk::kF10;

// Makes the map key of a path: "C:/Data/A.txt" becomes "c:\data\a.txt". Only ASCII letters fold,
// and the bytes of other UTF-8 characters pass unchanged. A closing backslash stays, so callers
// that accept one strip it themselves.
std::string Normalize(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
  }
  return out;
}

}  // namespace

// The object itself stands in for the four interfaces it derives from. platform_ is declared after
// the fakes, so they are already constructed when it is filled from them.
FakeDesktop::FakeDesktop()
    : platform_{*this, *this,   *this,   *this,  codec, windows, clipboard, shell,  processes,
                html,  dialogs, hotkeys, timers, tray,  hooks,   registry,  screen, workers} {}

void FakeDesktop::SleepMilliseconds(std::uint32_t ms) { now_ += ms; }

std::int64_t FakeDesktop::LocalSecondsNow() {
  // Signed, so a test that sets the virtual clock back takes the local time back with it.
  const std::int64_t since = static_cast<std::int32_t>(now_ - localBaseMs_);
  // Rounds down, not towards zero: 1 ms before the base gives -((1 + 999) / 1000) = -1, the second
  // before, and -1000 also gives -1. Plain division would make the first second before the base
  // read as the base itself.
  const std::int64_t wholeSeconds = since >= 0 ? since / 1000 : -((-since + 999) / 1000);
  return localBaseSeconds_ + wholeSeconds;
}

void FakeDesktop::SetLocalTime(std::int64_t localSeconds) {
  localBaseSeconds_ = localSeconds;
  localBaseMs_ = now_;
}

// Charges pumpCost before looking for due actions, so one that falls due during that cost runs in
// this same pump. Timer ticks come last and see whatever the actions changed.
void FakeDesktop::ProcessPendingEvents() {
  ++pumpCount;
  now_ += pumpCost;
  // Run in time order; an action may schedule more.
  for (;;) {
    // Among equal times min_element picks the first, so actions set for the same millisecond run
    // in the order they were added.
    auto due = std::min_element(scheduled_.begin(), scheduled_.end(),
                                [](const Scheduled& a, const Scheduled& b) { return a.at < b.at; });
    if (due == scheduled_.end() || static_cast<std::int32_t>(now_ - due->at) < 0) break;
    // The action is moved out and erased before it runs, because a call to At inside it can
    // reallocate scheduled_ and leave due dangling. The search then starts afresh, with any time
    // the action slept counted.
    auto action = std::move(due->action);
    scheduled_.erase(due);
    action();
  }
  timers.DeliverDueTicks();
}

// pumpCost comes on top of each step: with a cost of 4, RunFor(10) moves the clock by 50 ms.
void FakeDesktop::RunFor(std::uint32_t ms) {
  for (std::uint32_t step = 0; step < ms; ++step) {
    ++now_;
    ProcessPendingEvents();
  }
}

void FakeDesktop::At(std::uint32_t virtualMs, std::function<void()> action) {
  scheduled_.push_back({virtualMs, std::move(action)});
}

// Logs and plays the records in order, and returns how many were taken. acceptLimit caps each call
// and is not used up by it. Records beyond the cap leave no trace, while a taken record is logged
// in sent even if a hook then swallows its event.
std::uint32_t FakeDesktop::SendInput(std::span<const InputRecord> records) {
  std::uint32_t taken = static_cast<std::uint32_t>(records.size());
  if (acceptLimit) taken = std::min(taken, *acceptLimit);
  batches.push_back(taken);
  for (std::uint32_t i = 0; i < taken; ++i) {
    const InputRecord& record = records[i];
    sent.push_back(record);
    if (record.type == InputType::kKeyboard && (record.flags & kKeyEventUnicode) != 0) {
      // The system makes a VK_PACKET of a character sent as itself; it changes no key's state.
      HookKeyEvent(kPacketKey, record.scan, (record.flags & kKeyEventKeyUp) != 0, false, true,
                   record.extraInfo);
      continue;
    }
    if (record.type == InputType::kKeyboard) {
      Key(record.vk, record.scan, (record.flags & kKeyEventKeyUp) != 0,
          (record.flags & kKeyEventExtendedKey) != 0, true, record.extraInfo);
      continue;
    }
    // One record makes the events the system makes of it, in its order: the move, the buttons, the wheel.
    if (record.flags & kMouseEventMove) MoveCursor(MoveTarget(record), true, record.extraInfo);
    const bool wheel = (record.flags & kMouseEventWheel) != 0;
    // The wheel distance travels in an unsigned field; the cast brings back the sign, so
    // 4294967176 reads as -120.
    const auto delta = static_cast<std::int32_t>(record.mouseData);
    // Logged after the move, so the position is the new one if the hook let the move pass, and
    // before the buttons and wheel reach the hooks.
    mouseEvents.push_back({cursor, record.flags, wheel ? delta : 0});
    for (const ButtonKind& button : kButtonKinds) {
      if (record.flags & button.downFlag) Button(button.vk, true, true, record.extraInfo);
      if (record.flags & (button.downFlag << 1)) Button(button.vk, false, true, record.extraInfo);
    }
    if (wheel) Wheel(delta, true, record.extraInfo);
  }
  return taken;
}

ScreenPoint FakeDesktop::MoveTarget(const InputRecord& record) const {
  if ((record.flags & kMouseEventAbsolute) == 0) return {cursor.x + record.dx, cursor.y + record.dy};
  if ((record.flags & kMouseEventVirtualDesk) == 0) return {record.dx, record.dy};
  const auto onScreen = [](std::int32_t value, std::int32_t origin, std::int32_t size) {
    // On a screen 1920 wide, 32768 gives pixel 960 and 65535 gives 1919. The 64-bit product cannot
    // overflow, and the clamp holds values outside the range to the edge pixels. It needs a size
    // of at least 1, since its upper bound is size - 1.
    const std::int64_t pixel = std::int64_t{value} * size / 65536;
    return origin + static_cast<std::int32_t>(std::clamp<std::int64_t>(pixel, 0, size - 1));
  };
  const WindowRect& screen = virtualScreen;
  return {onScreen(record.dx, screen.left, screen.right - screen.left),
          onScreen(record.dy, screen.top, screen.bottom - screen.top)};
}

HookVerdict FakeDesktop::UserKey(std::uint16_t vk, bool down, bool extended) {
  return Key(vk, MapVirtualKeyToScan(vk), !down, extended, false, 0);
}

HookVerdict FakeDesktop::UserMouseMove(std::int32_t x, std::int32_t y) {
  return MoveCursor({x, y}, false, 0);
}

HookVerdict FakeDesktop::UserMouseButton(std::uint16_t vk, bool down) { return Button(vk, down, false, 0); }

HookVerdict FakeDesktop::UserWheel(std::int32_t delta) { return Wheel(delta, false, 0); }

HookVerdict FakeDesktop::Key(std::uint16_t vk, std::uint16_t scan, bool up, bool extended, bool injected,
                             std::uint64_t extraInfo) {
  // The hook runs before the table changes, so it still sees the key's earlier state. A swallowed
  // release therefore leaves the key down.
  const HookVerdict verdict = HookKeyEvent(vk, scan, up, extended, injected, extraInfo);
  if (verdict == HookVerdict::kPass) keyDown[vk & 0xFF] = !up;
  return verdict;
}

HookVerdict FakeDesktop::HookKeyEvent(std::uint16_t vk, std::uint16_t scan, bool up, bool extended,
                                      bool injected, std::uint64_t extraInfo) {
  KeyHookEvent event;
  event.vk = vk;
  event.scan = scan;
  event.keyUp = up;
  event.extended = extended;
  // An Alt key's own press already counts.
  event.altDown = IsAlt(vk) ? !up : keyDown[vk::kAlt] || keyDown[vk::kLeftAlt] || keyDown[vk::kRightAlt];
  const bool ctrlDown = keyDown[vk::kControl] || keyDown[vk::kLeftControl] || keyDown[vk::kRightControl];
  // With Alt held, F4 counts as a system key; with Ctrl held too it does not. F10 counts whatever
  // else is held.
  event.systemKey = vk == kF10 || (event.altDown && !ctrlDown);
  event.injected = injected;
  event.extraInfo = extraInfo;
  event.timestamp = CounterNow();
  return hooks.RunKeyboard(event);
}

HookVerdict FakeDesktop::MoveCursor(ScreenPoint to, bool injected, std::uint64_t extraInfo) {
  MouseHookEvent event;
  event.action = MouseHookAction::kMove;
  // The hook gets the target while cursor still holds the old place, so it can compare the two.
  event.point = to;
  event.injected = injected;
  event.extraInfo = extraInfo;
  event.timestamp = CounterNow();
  const HookVerdict verdict = hooks.RunMouse(event);
  if (verdict == HookVerdict::kPass) cursor = to;
  return verdict;
}

HookVerdict FakeDesktop::Button(std::uint16_t vk, bool down, bool injected, std::uint64_t extraInfo) {
  const auto kind = std::find_if(std::begin(kButtonKinds), std::end(kButtonKinds),
                                 [&](const ButtonKind& button) { return button.vk == vk; });
  // Only the three buttons in kButtonKinds are modelled; another key is a mistake in the test and
  // throws. This check also keeps the keyDown index below in range.
  if (kind == std::end(kButtonKinds)) throw std::invalid_argument("not a mouse button's key");
  MouseHookEvent event;
  event.action = down ? kind->down : kind->up;
  event.point = cursor;
  event.injected = injected;
  event.extraInfo = extraInfo;
  event.timestamp = CounterNow();
  const HookVerdict verdict = hooks.RunMouse(event);
  if (verdict == HookVerdict::kPass) keyDown[vk] = down;
  return verdict;
}

HookVerdict FakeDesktop::Wheel(std::int32_t delta, bool injected, std::uint64_t extraInfo) {
  MouseHookEvent event;
  event.action = MouseHookAction::kWheel;
  event.point = cursor;
  event.wheelDelta = delta;
  event.injected = injected;
  event.extraInfo = extraInfo;
  event.timestamp = CounterNow();
  return hooks.RunMouse(event);
}

// Built once, on the first call. Letter and digit keys have their ASCII codes as virtual keys, so
// a row's characters serve as map keys and scan codes count up along the row: Q is 0x10, W is
// 0x11. A key that is not listed gives 0.
std::uint16_t FakeDesktop::MapVirtualKeyToScan(std::uint16_t vk) {
  static const std::map<std::uint16_t, std::uint16_t> scans = [] {
    std::map<std::uint16_t, std::uint16_t> m{
        {8, 0x0E},    {9, 0x0F},    {13, 0x1C},   {16, 0x2A},   {17, 0x1D},   {18, 0x38},   {27, 0x01},
        {32, 0x39},   {0xBD, 0x0C}, {0xDE, 0x0D}, {0xDC, 0x7D}, {0xC0, 0x1A}, {0xDB, 0x1B}, {0xBB, 0x27},
        {0xBA, 0x28}, {0xDD, 0x2B}, {0xBC, 0x33}, {0xBE, 0x34}, {0xBF, 0x35}, {0xE2, 0x73}};
    const char* rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const std::uint16_t starts[] = {0x02, 0x10, 0x1E, 0x2C};
    for (int r = 0; r < 4; ++r) {
      for (int i = 0; rows[r][i] != 0; ++i) m[static_cast<std::uint16_t>(rows[r][i])] = starts[r] + i;
    }
    for (int f = 0; f < 10; ++f)
      m[static_cast<std::uint16_t>(112 + f)] = static_cast<std::uint16_t>(0x3B + f);
    return m;
  }();
  const auto found = scans.find(vk);
  return found == scans.end() ? 0 : found->second;
}

std::int16_t FakeDesktop::KeyForCharacter(char32_t ch) {
  const std::optional<LayoutKey> key = KeyOfCharacter(programLayout, ch);
  if (!key) return -1;
  // The key goes in the low byte and the modifiers in the high byte: key 0x41 with modifier value
  // 1 gives 0x141. No key gives -1.
  return static_cast<std::int16_t>(key->vk | (key->modifiers << 8));
}

KeyboardLayout FakeDesktop::LayoutOfThread(std::uint32_t thread) {
  const auto found = threadLayouts.find(thread);
  // Thread 0 means the program's own layout, even if threadLayouts has an entry for 0.
  return thread == 0 || found == threadLayouts.end() ? programLayout : found->second;
}

std::optional<LayoutKey> FakeDesktop::KeyForCharacterOn(KeyboardLayout layout, char32_t ch) {
  return KeyOfCharacter(layout, ch);
}

// Covers ASCII, full-width and Latin-1 capitals. 0xD7 is the multiplication sign, which sits among
// the Latin-1 capitals. Greek and Cyrillic capitals give false.
bool FakeDesktop::IsUpperCaseCharacter(char32_t ch) {
  return (ch >= U'A' && ch <= U'Z') || (ch >= 0xFF21 && ch <= 0xFF3A) ||
         (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7);
}

void FakeDesktop::SetCursorPosition(std::int32_t x, std::int32_t y) {
  cursor = {x, y};
  // Holds only direct placements; moves made through SendInput or by the user do not appear here.
  cursorMoves.push_back(cursor);
}

// Leaves the same mark in mouseEvents as a wheel record would, but adds nothing to sent or
// batches.
void FakeDesktop::SendWheel(std::int32_t delta) {
  mouseEvents.push_back({cursor, kMouseEventWheel, delta});
  Wheel(delta, true, kOwnInputTag);
}

// Replays sent from the start with modifiers of its own, so keyDown plays no part and events that
// a hook swallowed still count as typed.
std::u32string FakeDesktop::TypedText(KeyboardLayout layout) const {
  std::u32string text;
  std::uint8_t modifiers = 0;
  char16_t highSurrogate = 0;
  for (const InputRecord& record : sent) {
    if (record.type != InputType::kKeyboard) continue;
    const bool down = (record.flags & kKeyEventKeyUp) == 0;
    if ((record.flags & kKeyEventUnicode) != 0) {
      // The release carries the same character as the press; counting both would double it.
      if (!down) continue;
      const char16_t unit = record.scan;
      if (unit >= 0xD800 && unit < 0xDC00) {
        highSurrogate = unit;
      } else if (unit >= 0xDC00 && unit < 0xE000) {
        // Joins a surrogate pair: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A low
        // half with no high half stored is dropped.
        if (highSurrogate != 0) text.push_back(0x10000 + ((highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
        highSurrogate = 0;
      } else {
        text.push_back(unit);
      }
      continue;
    }
    const std::uint8_t modifier = record.vk == vk::kShift     ? kLayoutShift
                                  : record.vk == vk::kControl ? kLayoutCtrl
                                  : record.vk == vk::kAlt     ? kLayoutAlt
                                                              : 0;
    if (modifier != 0) {
      modifiers = down ? modifiers | modifier : modifiers & ~modifier;
      continue;
    }
    if (!down) continue;
    // The layout decides first. Keys it does not know fall back to the number pad table, and only
    // with no modifier held, so Ctrl with a pad digit types nothing.
    if (const auto ch = CharacterOfKey(layout, record.vk, modifiers)) {
      text.push_back(*ch);
    } else if (auto other = OtherKeyCharacter(record.vk); other && modifiers == 0) {
      text.push_back(*other);
    }
  }
  return text;
}

PathKind FakeDesktop::GetPathKind(std::string_view path) {
  const auto found = files_.find(Normalize(path));
  return found == files_.end() ? PathKind::kMissing : found->second.kind;
}

bool FakeDesktop::IsReadOnly(std::string_view path) {
  const auto found = files_.find(Normalize(path));
  return found != files_.end() && found->second.kind == PathKind::kFile && found->second.attributes.readOnly;
}

std::optional<std::string> FakeDesktop::ReadFileBytes(std::string_view path) {
  const auto found = files_.find(Normalize(path));
  // An unreadable file is a kFile entry without bytes: GetPathKind finds it, yet reading gives
  // nullopt. An empty file gives an empty string instead.
  if (found == files_.end() || found->second.kind != PathKind::kFile) return std::nullopt;
  return found->second.bytes;
}

void FakeDesktop::AddFile(std::string path, std::string bytes, FakeFileAttributes attributes) {
  const std::string key = Normalize(path);
  files_[key] = {std::move(path), PathKind::kFile, std::move(bytes), attributes};
}

void FakeDesktop::AddUnreadableFile(std::string path) {
  const std::string key = Normalize(path);
  files_[key] = {std::move(path), PathKind::kFile, std::nullopt, {}};
}

void FakeDesktop::RemovePath(std::string_view path) {
  const std::string key = Normalize(path);
  files_.erase(key);
  // The added backslash keeps neighbours out: removing "c:\data" takes "c:\data\a.txt" but leaves
  // "c:\data2". Keys that share a prefix are adjacent, so the loop can stop at the first mismatch.
  const std::string prefix = key + "\\";
  for (auto entry = files_.lower_bound(prefix); entry != files_.end() && entry->first.starts_with(prefix);) {
    entry = files_.erase(entry);
  }
}

// Give the path without a closing backslash, because ListFolder strips one before its lookup.
// Adding a file does not create its folder; a folder to be listed needs its own entry.
void FakeDesktop::AddFolder(std::string path, FakeFileAttributes attributes) {
  const std::string key = Normalize(path);
  files_[key] = {std::move(path), PathKind::kFolder, std::nullopt, attributes};
}

std::optional<std::vector<FolderEntry>> FakeDesktop::ListFolder(std::string_view folder) {
  std::string key = Normalize(folder);
  while (!key.empty() && key.back() == '\\') key.pop_back();
  const auto found = files_.find(key);
  if (found == files_.end() || found->second.kind != PathKind::kFolder) return std::nullopt;
  const std::string prefix = key + '\\';
  std::vector<FolderEntry> entries;
  for (auto entry = files_.lower_bound(prefix); entry != files_.end() && entry->first.starts_with(prefix);
       ++entry) {
    // Another backslash after the prefix means an entry deeper down, which is not a direct child.
    if (entry->first.find('\\', prefix.size()) != std::string::npos) continue;
    const std::string& path = entry->second.path;
    const std::size_t slash = path.find_last_of("\\/");
    entries.push_back({slash == std::string::npos ? path : path.substr(slash + 1), entry->second.kind,
                       entry->second.attributes.hidden, entry->second.attributes.system});
  }
  return entries;
}

WriteOutcome FakeDesktop::ReplaceFileBytes(std::string_view path, std::string_view bytes) {
  // Counts attempts, so refused writes are included.
  ++writeCount;
  const std::string key = Normalize(path);
  if (const auto failing = failingWrites_.find(key); failing != failingWrites_.end()) {
    return {false, failing->second};
  }
  if (const auto found = files_.find(key); found != files_.end()) {
    if (found->second.kind == PathKind::kFolder) return {false, "a folder of that name exists"};
    if (found->second.attributes.readOnly) return {false, "アクセスが拒否されました。"};
  }
  // The new file that takes the old one's place has no marks.
  files_[key] = {std::string(path), PathKind::kFile, std::string(bytes), {}};
  return {true, {}};
}

// A folder already there counts as success and keeps its marks. A failure set by FailWritesTo is
// looked up first, so it applies even to an existing folder. writeCount does not change.
WriteOutcome FakeDesktop::CreateFolder(std::string_view path) {
  std::string key = Normalize(path);
  while (!key.empty() && key.back() == '\\') key.pop_back();
  if (const auto failing = failingWrites_.find(key); failing != failingWrites_.end()) {
    return {false, failing->second};
  }
  if (const auto found = files_.find(key); found != files_.end()) {
    if (found->second.kind == PathKind::kFile) return {false, "a file of that name exists"};
    return {true, {}};
  }
  files_[key] = {std::string(path), PathKind::kFolder, std::nullopt, {}};
  return {true, {}};
}

// The failure lasts as long as the desktop, since nothing here removes it; a second call for the
// same path replaces the reason.
void FakeDesktop::FailWritesTo(std::string path, std::string reason) {
  failingWrites_[Normalize(std::move(path))] = std::move(reason);
}

}  // namespace tapwright::testing
