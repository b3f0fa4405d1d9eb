/*
 * Drives an InputModule against a FakeDesktop and compares the records that come out: key presses,
 * chords, characters sent as UTF-16 units, and mouse events. Queue calls gather events, send calls
 * hand them over, and what the desktop takes counts as held until it is let go. The tests read
 * desktop.sent for the records and desktop.batches for the batch sizes, and set
 * desktop.acceptLimit to have part of a batch refused. Clearing desktop.sent between steps leaves
 * the held state alone, so a later release shows up by itself.
 */
#include "player/input_module.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "platform/virtual_keys.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

// A key of the main block, which goes out where the layout puts it, without the extended-key flag.
InputRecord Key(std::uint16_t vk, bool up, testing::FakeDesktop& desktop) {
  InputRecord record;
  record.vk = vk;
  // Asked of the same fake that the module sends to, so the expected scan code follows that layout
  // instead of being written out here.
  record.scan = desktop.MapVirtualKeyToScan(vk);
  record.flags = up ? kKeyEventKeyUp : 0;
  return record;
}

TEST(InputModule, PressKeysNestsUpToThreeKeysInOneBatch) {
  testing::FakeDesktop desktop;
  InputModule input(desktop);
  EXPECT_TRUE(input.PressKeys(16, 65, 0));
  // Keys go down in argument order and up in reverse, and a 0 in the last place is left out: (16,
  // 65, 0) gives 4 records and (17, 16, 66) gives 6, the 10 expected below.
  EXPECT_TRUE(input.PressKeys(17, 16, 66));
  const std::vector<InputRecord> expected = {
      Key(16, false, desktop), Key(65, false, desktop), Key(65, true, desktop),  Key(16, true, desktop),
      Key(17, false, desktop), Key(16, false, desktop), Key(66, false, desktop), Key(66, true, desktop),
      Key(16, true, desktop),  Key(17, true, desktop)};
  EXPECT_EQ(desktop.sent, expected);
  EXPECT_NE(desktop.sent[0].scan, 0) << "the scan code comes from the layout";
  // A 0 in the first place refuses the whole call, even though a key follows it; the unchanged
  // size shows that 65 did not go out alone.
  EXPECT_FALSE(input.PressKeys(0, 65, 0));
  EXPECT_EQ(desktop.sent.size(), expected.size());
}

TEST(InputModule, PressChordHoldsEveryKeyBeforeTheLast) {
  testing::FakeDesktop desktop;
  InputModule input(desktop);
  const std::uint16_t altGrQ[] = {17, 18, 81, 16};
  EXPECT_TRUE(input.PressChord(altGrQ));
  const std::vector<InputRecord> expected = {
      Key(17, false, desktop), Key(18, false, desktop), Key(81, false, desktop), Key(16, false, desktop),
      Key(16, true, desktop),  Key(81, true, desktop),  Key(18, true, desktop),  Key(17, true, desktop)};
  EXPECT_EQ(desktop.sent, expected);
  // Four keys make 4 presses and 4 releases; a single entry of 8 means they were handed over
  // together.
  EXPECT_EQ(desktop.batches, (std::vector<std::uint32_t>{8}));
  EXPECT_FALSE(input.PressChord({}));
  EXPECT_EQ(desktop.batches.size(), 1u);
}

// A character sent as itself names no virtual key: the scan field carries the UTF-16 unit, and the
// Unicode flag says so.
InputRecord Unit(char16_t unit, bool up) {
  InputRecord record;
  record.scan = unit;
  record.flags = kKeyEventUnicode | (up ? kKeyEventKeyUp : 0);
  return record;
}

TEST(InputModule, ACharacterAsItselfGoesAsItsUtf16UnitsInOneBatch) {
  // The cases sit at the edges of UTF-16. U+FFFF is the last to fit one unit and U+10000 the first
  // to need two. For U+1F600, subtracting 0x10000 leaves 0xF600; its upper bits 0x3D give 0xD83D
  // and its lower ten bits 0x200 give 0xDE00.
  const std::pair<char32_t, std::vector<InputRecord>> cases[] = {
      {U'a', {Unit(u'a', false), Unit(u'a', true)}},
      {U'日', {Unit(u'日', false), Unit(u'日', true)}},
      {U'\uFFFF', {Unit(0xFFFF, false), Unit(0xFFFF, true)}},
      {U'\U00010000', {Unit(0xD800, false), Unit(0xD800, true), Unit(0xDC00, false), Unit(0xDC00, true)}},
      {U'😀', {Unit(0xD83D, false), Unit(0xD83D, true), Unit(0xDE00, false), Unit(0xDE00, true)}},
      {U'\U0010FFFF', {Unit(0xDBFF, false), Unit(0xDBFF, true), Unit(0xDFFF, false), Unit(0xDFFF, true)}},
  };
  for (const auto& [ch, expected] : cases) {
    testing::FakeDesktop desktop;
    InputModule input(desktop);
    EXPECT_TRUE(input.TypeUnicodeCharacter(ch));
    EXPECT_EQ(desktop.sent, expected) << static_cast<std::uint32_t>(ch);
    EXPECT_EQ(desktop.batches, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(expected.size())}));
    EXPECT_TRUE(IsOwnInput(desktop.sent.front().extraInfo));
  }
}

TEST(InputModule, ACharacterCutOffHalfwayHoldsNoKey) {
  testing::FakeDesktop desktop;
  InputModule input(desktop);
  // The press is taken and its release refused. A unit has no virtual key to let go, so the press
  // must not enter the held state, or ReleaseHeldInput would send something below.
  desktop.acceptLimit = 1;
  EXPECT_TRUE(input.TypeUnicodeCharacter(U'日'));
  desktop.acceptLimit.reset();
  desktop.sent.clear();
  input.ReleaseHeldInput();
  EXPECT_TRUE(desktop.sent.empty());
}

TEST(InputModule, SendReportsWhetherAnythingWasTakenAndAlwaysEmptiesTheQueue) {
  testing::FakeDesktop desktop;
  InputModule input(desktop);
  EXPECT_FALSE(input.SendKeyQueue());
  // Now there is an event to offer but none is taken, which gives the same false as the empty
  // queue. The queue must be emptied even so, or 65 would go out late, ahead of 66.
  desktop.acceptLimit = 0;
  input.QueueKeyEvent(65, 0);
  EXPECT_FALSE(input.SendKeyQueue());
  desktop.acceptLimit.reset();
  input.QueueKeyEvent(66, 0);
  EXPECT_TRUE(input.SendKeyQueue());
  ASSERT_EQ(desktop.sent.size(), 1u);
  EXPECT_EQ(desktop.sent[0].vk, 66) << "the refused event must not be sent again";
}

TEST(InputModule, MouseRecordsCarryTheMoveFlag) {
  testing::FakeDesktop desktop;
  InputModule input(desktop);
  // The last argument chooses absolute coordinates. The move flag is added either way, even to a
  // button press that covers no distance.
  input.QueueMouseEvent(0, 0, kMouseEventLeftDown, false);
  input.QueueMouseEvent(100, -5, 0, true);
  EXPECT_TRUE(input.SendMouseQueue());
  ASSERT_EQ(desktop.sent.size(), 2u);
  EXPECT_EQ(desktop.sent[0].type, InputType::kMouse);
  EXPECT_EQ(desktop.sent[0].flags, kMouseEventLeftDown | kMouseEventMove);
  EXPECT_EQ(desktop.sent[1].flags, kMouseEventMove | kMouseEventAbsolute);
  EXPECT_EQ(desktop.sent[1].dx, 100);
  EXPECT_EQ(desktop.sent[1].dy, -5);
}

TEST(InputModule, ReleasesWhatItHoldsAndNothingElse) {
  testing::FakeDesktop desktop;
  InputModule input(desktop);
  input.QueueKeyEvent(16, 0);
  // Key 17 and the right button go down and up again before the release, so just 16 and the left
  // button are still held.
  input.QueueKeyEvent(17, 0);
  input.QueueKeyEvent(17, kKeyEventKeyUp);
  input.SendKeyQueue();
  input.QueueMouseEvent(0, 0, kMouseEventLeftDown, false);
  input.QueueMouseEvent(0, 0, kMouseEventRightDown, false);
  input.QueueMouseEvent(0, 0, kMouseEventRightUp, false);
  input.SendMouseQueue();
  desktop.sent.clear();

  input.ReleaseHeldInput();
  ASSERT_EQ(desktop.sent.size(), 2u);
  EXPECT_EQ(desktop.sent[0], Key(16, true, desktop));
  EXPECT_EQ(desktop.sent[1].flags, kMouseEventLeftUp | kMouseEventMove);
  EXPECT_FALSE(desktop.keyDown[vk::kShift]);
  EXPECT_FALSE(desktop.keyDown[vk::kLeftButton]);

  desktop.sent.clear();
  input.ReleaseHeldInput();
  EXPECT_TRUE(desktop.sent.empty()) << "nothing is held any more";
}

TEST(InputModule, RightHandModifiersAreReleasedAndPressedAgainByTheirOwnKeys) {
  using Side = InputModule::KeySide;
  testing::FakeDesktop desktop;
  InputModule input(desktop);
  input.QueueKeyEvent(17, 0, Side::kRightHand);
  input.QueueKeyEvent(16, 0, Side::kRightHand);
  input.QueueKeyEvent(18, 0);
  input.SendKeyQueue();
  // A copy taken while the keys are down; ReleaseHeldInput changes the module's own state, and
  // PressAgain needs the earlier one.
  const InputModule::HeldInput held = input.Held();
  EXPECT_TRUE(held.rightHandKeys[16] && held.rightHandKeys[17] && held.keys[18]);
  EXPECT_FALSE(held.keys[16] || held.keys[17] || held.rightHandKeys[18]);

  const auto positions = [&] {
    std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>> seen;
    for (const InputRecord& r : desktop.sent) seen.emplace_back(r.vk, r.scan, r.flags);
    desktop.sent.clear();
    return seen;
  };
  using Seen = std::vector<std::tuple<std::uint16_t, std::uint16_t, std::uint32_t>>;
  desktop.sent.clear();
  input.ReleaseHeldInput();
  // The releases come in order of virtual key, not in the order of pressing, which was 17, 16, 18.
  // Right Shift has a scan code of its own, 0x36, while right Ctrl shares 0x1D with the left one
  // and is told apart by the extended flag.
  EXPECT_EQ(positions(), (Seen{{16, 0x36, kKeyEventKeyUp},
                               {17, 0x1D, kKeyEventKeyUp | kKeyEventExtendedKey},
                               {18, 0x38, kKeyEventKeyUp}}));
  input.PressAgain(held);
  EXPECT_EQ(positions(), (Seen{{16, 0x36, 0}, {17, 0x1D, kKeyEventExtendedKey}, {18, 0x38, 0}}));
  EXPECT_EQ(input.Held().rightHandKeys, held.rightHandKeys);
}

TEST(InputModule, KeysTheSystemRefusedAreNotRememberedAsHeld) {
  testing::FakeDesktop desktop;
  InputModule input(desktop);
  // Both events are queued for one send and the first alone is taken, so a release for 18 would
  // let go of a key that never went down.
  desktop.acceptLimit = 1;
  input.QueueKeyEvent(16, 0);
  input.QueueKeyEvent(18, 0);
  input.SendKeyQueue();
  desktop.acceptLimit.reset();
  desktop.sent.clear();
  input.ReleaseHeldInput();
  ASSERT_EQ(desktop.sent.size(), 1u);
  EXPECT_EQ(desktop.sent[0].vk, 16);
}

TEST(InputModule, LeavingScopeReleasesHeldKeys) {
  // Declared outside the block because the module's destructor still sends its releases to it.
  testing::FakeDesktop desktop;
  {
    InputModule input(desktop);
    input.QueueKeyEvent(18, 0);
    input.SendKeyQueue();
  }
  EXPECT_FALSE(desktop.keyDown[vk::kAlt]);
}

}  // namespace
}  // namespace tapwright
