// Hotkeys, timers, the registry and folder listings of the Win32 platform, against the real system.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_hotkeys.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_timers.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::TempFolder;
using testing::WaitUntil;

// A combination nobody else in the test prefix asks for.
constexpr std::uint32_t kModifiers = kHotkeyControl | kHotkeyAlt | kHotkeyShift;
constexpr std::uint32_t kKey = VK_F13;

// Empties the calling thread's queue and returns at once, because PeekMessageW gives zero when
// nothing waits, where GetMessageW would block. The null window takes messages for every window of
// this thread.
void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The queue is emptied before each look at the condition, so the condition sees what the handlers
// run by that dispatch have just changed. The result is that of WaitUntil.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD timeoutMs) {
  return WaitUntil(
      [&] {
        PumpMessages();
        return condition();
      },
      timeoutMs);
}

TEST(Win32Hotkeys, ACombinationHeldByAnotherOwnerIsRefusedUntilItIsGivenUp) {
  // Held by pointer so that the first owner can be destroyed halfway through the test while the
  // second lives on.
  auto first = std::make_unique<Win32Hotkeys>();
  Win32Hotkeys second;
  const HotkeyOutcome held = first->Register(1, kModifiers, kKey);
  ASSERT_TRUE(held.registered) << held.reason;

  // The ids differ, 1 and 7, so the refusal can only come from the combination.
  const HotkeyOutcome refused = second.Register(7, kModifiers, kKey);
  EXPECT_FALSE(refused.registered);
  EXPECT_EQ(refused.reason, kHotkeyTakenReason);
  const HotkeyOutcome sameOwner = first->Register(2, kModifiers, kKey);
  EXPECT_FALSE(sameOwner.registered) << "one combination, one id";
  EXPECT_EQ(sameOwner.reason, kHotkeyTakenReason);

  // No Unregister comes first: destroying the owner must itself release the combination, or the
  // next Register is refused again.
  first.reset();
  const HotkeyOutcome freed = second.Register(7, kModifiers, kKey);
  EXPECT_TRUE(freed.registered) << "the first owner gave up its combination when it went: " << freed.reason;
}

TEST(Win32Hotkeys, RegisteringAnIdAgainMovesItToTheNewCombination) {
  Win32Hotkeys hotkeys;
  Win32Hotkeys other;
  ASSERT_TRUE(hotkeys.Register(1, kModifiers, kKey).registered);
  // Id 1 goes from F13 to F14. The move has to release F13, which the other owner then takes.
  ASSERT_TRUE(hotkeys.Register(1, kModifiers, VK_F14).registered);
  EXPECT_TRUE(other.Register(1, kModifiers, kKey).registered) << "the old combination is free again";
  hotkeys.Unregister(1);
  // The second call finds id 1 already gone and must do no harm.
  hotkeys.Unregister(1);
  // Id 2, since registering id 1 again would move that owner off F13.
  EXPECT_TRUE(other.Register(2, kModifiers, VK_F14).registered);
}

TEST(Win32Hotkeys, NoKeyRegistersNothing) {
  Win32Hotkeys hotkeys;
  const HotkeyOutcome outcome = hotkeys.Register(1, kHotkeyControl, 0);
  EXPECT_FALSE(outcome.registered);
  EXPECT_EQ(outcome.reason, kHotkeyNoKeyReason);
}

TEST(Win32Timers, ATimerTicksWhileMessagesArePumpedAndStopsWhenStopped) {
  Win32Timers timers;
  std::vector<int> ticks;
  timers.SetHandler([&](int id) { ticks.push_back(id); });
  ASSERT_TRUE(timers.Start(5, 20));
  EXPECT_TRUE(timers.IsRunning(5));
  // Three ticks rather than one show that the timer repeats.
  ASSERT_TRUE(PumpUntil([&] { return ticks.size() >= 3; }, 3000)) << ticks.size() << " ticks";
  EXPECT_TRUE(std::all_of(ticks.begin(), ticks.end(), [](int id) { return id == 5; }));
  timers.Stop(5);
  EXPECT_FALSE(timers.IsRunning(5));
  // Counted after Stop, so ticks that arrived earlier don't matter.
  const std::size_t seen = ticks.size();
  // The condition never holds, so this pumps for the whole 200 ms and gives a late tick its chance
  // to arrive.
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(ticks.size(), seen);
}

// A key of its own below HKCU\Software\Classes, removed with everything in it.
class Win32RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's keys.
    key_ = "TapwrightTest." + std::to_string(GetCurrentProcessId());
    command_ = key_ + "\\shell\\open\\command";
  }
  // Runs after a failed assertion too. The result is ignored because a test may have deleted the
  // key already. key_ must not be empty here, or the path would name Software\Classes itself.
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, FullPath(key_).c_str()); }

  static std::wstring FullPath(const std::string& key) { return L"Software\\Classes\\" + Utf8ToWide(key); }

  // Read past the backend, straight from the key.
  static std::optional<std::wstring> ReadDirectly(const std::string& key, const wchar_t* name) {
    wchar_t text[512] = L"";
    // In bytes, not characters: 512 wide characters make 1024 bytes, terminator included. Longer
    // text fails and reads as nothing, as does a missing key, a missing value or one that is not
    // REG_SZ.
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, FullPath(key).c_str(), name, RRF_RT_REG_SZ, nullptr, text, &bytes) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    return std::wstring(text);
  }

  static bool KeyExists(const std::string& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, FullPath(key).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
      return false;
    }
    RegCloseKey(opened);
    return true;
  }

  Win32Registry registry_;
  std::string key_;
  std::string command_;
};

TEST_F(Win32RegistryTest, AValueWrittenIsInTheKeyAndComesBack) {
  const std::string command = "\"C:\\ツール\\Tapwright.exe\" \"%1\"";
  const WriteOutcome written = registry_.WriteString(command_, "", command);
  ASSERT_TRUE(written.succeeded) << written.reason;
  ASSERT_TRUE(registry_.WriteString(key_, "FriendlyTypeName", "Tapwright マクロ").succeeded);
  // An empty name on the backend's side is the key's default value, which the API reads under a
  // null name.
  EXPECT_EQ(ReadDirectly(command_, nullptr), Utf8ToWide(command));
  EXPECT_EQ(ReadDirectly(key_, L"FriendlyTypeName"), L"Tapwright マクロ");
  EXPECT_EQ(registry_.ReadString(command_, ""), command);
  // Written as FriendlyTypeName: value names in the registry ignore case.
  EXPECT_EQ(registry_.ReadString(key_, "friendlytypename"), "Tapwright マクロ");
  EXPECT_FALSE(registry_.ReadString(key_, "Missing"));
  EXPECT_FALSE(registry_.ReadString(key_ + "\\missing", ""));
}

TEST_F(Win32RegistryTest, AValueThatIsNotAStringReadsAsNothing) {
  ASSERT_TRUE(registry_.WriteString(key_, "", "x").succeeded);
  const DWORD number = 7;
  // Written past the backend to put a REG_DWORD in the key. ReadString must give nothing for it,
  // not "7".
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, FullPath(key_).c_str(), L"Number", REG_DWORD, &number,
                            sizeof number),
            ERROR_SUCCESS);
  EXPECT_FALSE(registry_.ReadString(key_, "Number"));
}

TEST_F(Win32RegistryTest, DeletesTakeAValueOrAnEmptyKeyAndSucceedForWhatIsNotThere) {
  ASSERT_TRUE(registry_.WriteString(command_, "", "x").succeeded);
  ASSERT_TRUE(registry_.WriteString(key_, "", "y").succeeded);
  EXPECT_TRUE(registry_.DeleteValue(key_, ""));
  EXPECT_FALSE(ReadDirectly(key_, nullptr));
  EXPECT_TRUE(KeyExists(key_));
  EXPECT_TRUE(registry_.DeleteValue(key_, ""));
  EXPECT_TRUE(registry_.DeleteValue(key_ + "\\missing", "name"));

  EXPECT_FALSE(registry_.DeleteEmptyKey(key_)) << "it holds a key";
  EXPECT_FALSE(registry_.DeleteEmptyKey(command_)) << "it holds a value";
  EXPECT_EQ(ReadDirectly(command_, nullptr), L"x");
  // A value of another type counts as much as a string.
  const DWORD number = 7;
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, FullPath(key_ + "\\shell").c_str(), L"Number", REG_DWORD,
                            &number, sizeof number),
            ERROR_SUCCESS);
  ASSERT_TRUE(registry_.DeleteValue(command_, ""));
  EXPECT_TRUE(registry_.DeleteEmptyKey(command_));
  EXPECT_TRUE(registry_.DeleteEmptyKey(key_ + "\\shell\\open"));
  EXPECT_FALSE(registry_.DeleteEmptyKey(key_ + "\\shell"));
  EXPECT_TRUE(KeyExists(key_ + "\\shell"));
  ASSERT_EQ(RegDeleteKeyValueW(HKEY_CURRENT_USER, FullPath(key_ + "\\shell").c_str(), L"Number"),
            ERROR_SUCCESS);
  EXPECT_TRUE(registry_.DeleteEmptyKey(key_ + "\\shell"));
  EXPECT_TRUE(registry_.DeleteEmptyKey(key_));
  EXPECT_FALSE(KeyExists(key_));
  EXPECT_TRUE(registry_.DeleteEmptyKey(key_));
}

TEST_F(Win32RegistryTest, AnEmptyKeyNamesNoKey) {
  EXPECT_FALSE(registry_.WriteString("", "TapwrightTest", "x").succeeded);
  EXPECT_FALSE(registry_.DeleteEmptyKey(""));
  EXPECT_FALSE(ReadDirectly("", L"TapwrightTest"));
}

// Puts both sides of a comparison in the same order, so the tests don't depend on the order in
// which the system lists entries.
std::vector<FolderEntry> Sorted(std::vector<FolderEntry> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

// Replaces the whole attribute set rather than adding to it.
bool SetAttributes(const std::string& path, DWORD attributes) {
  return SetFileAttributesW(Utf8ToWide(path).c_str(), attributes) != 0;
}

TEST(Win32FileSystem, AListingGivesEveryEntryWithItsMarks) {
  TempFolder folder;
  ASSERT_TRUE(testing::WriteFileBytes(folder.PathOf("表示.txt"), "a"));
  ASSERT_TRUE(testing::WriteFileBytes(folder.PathOf("隠し.txt"), "b"));
  ASSERT_TRUE(testing::WriteFileBytes(folder.PathOf("system.dat"), "c"));
  ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(folder.PathOf("サブ")).c_str(), nullptr));
  ASSERT_TRUE(testing::WriteFileBytes(folder.PathOf("サブ\\deep.txt"), "d"));
  ASSERT_TRUE(SetAttributes(folder.PathOf("隠し.txt"), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetAttributes(folder.PathOf("system.dat"), FILE_ATTRIBUTE_SYSTEM));

  Win32FileSystem files;
  // The two flags are hidden, then system. deep.txt is not expected, as a listing stays at one
  // level, and neither are the "." and ".." entries Windows reports.
  const std::vector<FolderEntry> expected = Sorted({
      {"表示.txt", PathKind::kFile, false, false},
      {"隠し.txt", PathKind::kFile, true, false},
      {"system.dat", PathKind::kFile, false, true},
      {"サブ", PathKind::kFolder, false, false},
  });
  // The same folder with and without a closing backslash must give the same listing.
  for (const std::string& path : {folder.path(), folder.path() + "\\"}) {
    const std::optional<std::vector<FolderEntry>> listing = files.ListFolder(path);
    ASSERT_TRUE(listing) << path;
    EXPECT_EQ(Sorted(*listing), expected) << path;
  }
  SetAttributes(folder.PathOf("隠し.txt"), FILE_ATTRIBUTE_NORMAL);
  SetAttributes(folder.PathOf("system.dat"), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32FileSystem, WhatIsNotAFolderCannotBeListed) {
  TempFolder folder;
  ASSERT_TRUE(testing::WriteFileBytes(folder.PathOf("file.txt"), "a"));
  ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(folder.PathOf("空")).c_str(), nullptr));
  Win32FileSystem files;
  // An empty folder is a listing with no entries, distinct from the missing result the calls below
  // expect.
  EXPECT_EQ(files.ListFolder(folder.PathOf("空")), std::vector<FolderEntry>{});
  EXPECT_FALSE(files.ListFolder(folder.PathOf("missing")));
  EXPECT_FALSE(files.ListFolder(folder.PathOf("file.txt")));
  EXPECT_FALSE(files.ListFolder(""));
  // The bytes FF and FE never occur in valid UTF-8, so this is no path at all.
  EXPECT_FALSE(files.ListFolder("\xff\xfe"));
}

}  // namespace
}  // namespace tapwright
