#include <gtest/gtest.h>

#include "platform/input_device.h"
#include "platform/virtual_keys.h"
#include "recorder/hook_handlers.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using vk::kLeftAlt;
using vk::kRightAlt;
constexpr std::uint16_t kM = 'M';
constexpr std::uint16_t kC = 'C';
using vk::kF10;

TEST(KeyboardHookProcTest, HoldKeysAreMarkedAndTheirPressesTakenAway) {
  struct Case {
    const char* name;
    RecordingKeys keys;
    KeyHookEvent event;
    // The marks before the event.
    bool moveHeld;
    bool clickHeld;
    HookVerdict verdict;
    bool moveHeldAfter;
    bool clickHeldAfter;
  };
  const RecordingKeys letters{.moveKey = kM, .clickKey = kC};
  const RecordingKeys alts{.moveKey = kLeftAlt, .clickKey = kRightAlt};
  const RecordingKeys sameAlt{.moveKey = kLeftAlt, .clickKey = kLeftAlt};
  const Case cases[] = {
      {"move key pressed", letters, {.vk = kM}, false, false, HookVerdict::kSwallow, true, false},
      {"move key repeats", letters, {.vk = kM}, true, false, HookVerdict::kSwallow, true, false},
      {"move key released",
       letters,
       {.vk = kM, .keyUp = true},
       true,
       false,
       HookVerdict::kPass,
       false,
       false},
      {"click key pressed", letters, {.vk = kC}, false, false, HookVerdict::kSwallow, false, true},
      {"click key released", letters, {.vk = kC, .keyUp = true}, true, true, HookVerdict::kPass, true, false},
      {"with Alt down a letter is a system key",
       letters,
       {.vk = kM, .altDown = true, .systemKey = true},
       false,
       false,
       HookVerdict::kPass,
       false,
       false},
      {"with Ctrl and Alt down a letter is an ordinary key",
       letters,
       {.vk = kM, .altDown = true},
       false,
       false,
       HookVerdict::kSwallow,
       true,
       false},
      {"F10 is a system key without Alt",
       RecordingKeys{.moveKey = kF10},
       {.vk = kF10, .systemKey = true},
       false,
       false,
       HookVerdict::kPass,
       false,
       false},
      {"released while Alt is down",
       letters,
       {.vk = kM, .keyUp = true, .altDown = true},
       true,
       false,
       HookVerdict::kPass,
       false,
       false},
      {"another key", letters, {.vk = 'A'}, false, false, HookVerdict::kPass, false, false},
      {"the program's own press of the move key",
       letters,
       {.vk = kM, .injected = true, .extraInfo = kOwnInputTag},
       false,
       false,
       HookVerdict::kPass,
       false,
       false},
      {"the program's own release",
       letters,
       {.vk = kC, .keyUp = true, .injected = true, .extraInfo = kOwnInputTag},
       false,
       true,
       HookVerdict::kPass,
       false,
       true},
      {"another program's press counts as the user's",
       letters,
       {.vk = kM, .injected = true, .extraInfo = 7},
       false,
       false,
       HookVerdict::kSwallow,
       true,
       false},
      {"left Alt as the move key",
       alts,
       {.vk = kLeftAlt, .altDown = true},
       false,
       false,
       HookVerdict::kSwallow,
       true,
       false},
      {"left Alt as Wine gives it, a system key without Alt down",
       alts,
       {.vk = kLeftAlt, .systemKey = true},
       false,
       false,
       HookVerdict::kSwallow,
       true,
       false},
      {"left Alt released",
       alts,
       {.vk = kLeftAlt, .keyUp = true},
       true,
       false,
       HookVerdict::kPass,
       false,
       false},
      {"right Alt as the click key",
       alts,
       {.vk = kRightAlt, .altDown = true},
       false,
       false,
       HookVerdict::kSwallow,
       false,
       true},
      {"right Alt released as a system key",
       alts,
       {.vk = kRightAlt, .keyUp = true, .altDown = true},
       false,
       true,
       HookVerdict::kPass,
       false,
       false},
      {"the other Alt is not the move key",
       RecordingKeys{.moveKey = kLeftAlt},
       {.vk = kRightAlt, .altDown = true},
       false,
       false,
       HookVerdict::kPass,
       false,
       false},
      {"one Alt for both",
       sameAlt,
       {.vk = kLeftAlt, .altDown = true},
       false,
       false,
       HookVerdict::kSwallow,
       true,
       true},
      {"one Alt for both released",
       sameAlt,
       {.vk = kLeftAlt, .keyUp = true},
       true,
       true,
       HookVerdict::kPass,
       false,
       false},
      {"no hold keys", RecordingKeys{}, {.vk = kM}, false, false, HookVerdict::kPass, false, false},
  };
  for (const Case& c : cases) {
    RecorderState state;
    state.moveKeyHeld = c.moveHeld;
    state.clickKeyHeld = c.clickHeld;
    EXPECT_EQ(KeyboardHookProc(c.event, state, c.keys), c.verdict) << c.name;
    EXPECT_EQ(state.moveKeyHeld, c.moveHeldAfter) << c.name;
    EXPECT_EQ(state.clickKeyHeld, c.clickHeldAfter) << c.name;
  }
}

class MouseHookProcTest : public ::testing::Test {
 protected:
  testing::FakeDesktop desktop;
  // The client area begins at (104,220), the corner (100,200) plus the offset (4,20). The screen
  // point (50,210) therefore becomes (-54,-10).
  WindowHandle notepad =
      desktop.windows.Add({.className = "Notepad", .rect = {100, 200, 500, 600}, .clientOffset = {4, 20}});
};

TEST_F(MouseHookProcTest, MovesWithTheOptionOrTheMoveKeyAndWheelTurnsWithClicks) {
  struct Case {
    const char* name;
    RecordingOptions options;
    bool moveKeyHeld;
    bool clickKeyHeld;
    // With 0 no window is in front, so client coordinates have no origin to count from.
    WindowHandle foreground;
    MouseHookEvent event;
    const char* line;
  };
  const RecordingOptions moves{.moves = true};
  const RecordingOptions clicks{.clicks = true};
  const RecordingOptions clientMoves{.moves = true, .clientCoordinates = true};
  const MouseHookEvent move{.action = MouseHookAction::kMove, .point = {640, 480}};
  // Movement needs the option or the held move key; either is enough. The wheel goes by the clicks
  // option: with both keys held but only moves set, a notch gives nothing. A button event gives no
  // line even with clicks set, since the poll writes those and a second source would double them.
  // The delta is written as it comes, so three notches in one event are a single Wheel 360.
  const Case cases[] = {
      {"movement recorded", moves, false, false, notepad, move, "MousePos(640,480)"},
      {"movement not recorded", {}, false, false, notepad, move, ""},
      {"the move key held", {}, true, false, notepad, move, "MousePos(640,480)"},
      {"client coordinates, may be negative",
       clientMoves,
       false,
       false,
       notepad,
       {.action = MouseHookAction::kMove, .point = {50, 210}},
       "MouClPos(-54,-10)"},
      {"client coordinates with nothing in front keep the screen point", clientMoves, false, false, 0, move,
       "MouClPos(640,480)"},
      {"a notch away",
       clicks,
       false,
       false,
       notepad,
       {.action = MouseHookAction::kWheel, .wheelDelta = 120},
       "Wheel 120"},
      {"a notch toward the user",
       clicks,
       false,
       false,
       notepad,
       {.action = MouseHookAction::kWheel, .wheelDelta = -120},
       "Wheel -120"},
      {"three notches",
       clicks,
       false,
       false,
       notepad,
       {.action = MouseHookAction::kWheel, .wheelDelta = 360},
       "Wheel 360"},
      {"wheel without click recording",
       moves,
       true,
       true,
       notepad,
       {.action = MouseHookAction::kWheel, .wheelDelta = 120},
       ""},
      {"buttons come from the poll",
       clicks,
       false,
       false,
       notepad,
       {.action = MouseHookAction::kLeftDown},
       ""},
      {"the program's own move",
       moves,
       true,
       false,
       notepad,
       {.action = MouseHookAction::kMove, .point = {1, 2}, .injected = true, .extraInfo = kOwnInputTag},
       ""},
      {"the program's own wheel",
       clicks,
       false,
       false,
       notepad,
       {.action = MouseHookAction::kWheel, .wheelDelta = 120, .injected = true, .extraInfo = kOwnInputTag},
       ""},
  };
  for (const Case& c : cases) {
    // The desktop is shared by the whole loop, so the window in front has to be set again for each
    // case.
    desktop.windows.foreground = c.foreground;
    RecorderState state;
    state.moveKeyHeld = c.moveKeyHeld;
    state.clickKeyHeld = c.clickKeyHeld;
    const MouseHookOutcome outcome = MouseHookProc(c.event, state, c.options, desktop.windows);
    EXPECT_EQ(outcome.line, c.line) << c.name;
    // Mouse events pass whether recorded or not. Swallowing one would keep it from the program the
    // user is working in.
    EXPECT_EQ(outcome.verdict, HookVerdict::kPass) << c.name;
  }
}

}  // namespace
}  // namespace tapwright
