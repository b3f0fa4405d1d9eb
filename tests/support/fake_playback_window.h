#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "player/playback_window.h"

namespace tapwright::testing {

// The main window as a playback sees it: texts the test sets, and a log of every call in order, one entry per
// call, such as "SetTitle 残り3回", "Flash 2 0" or "EditorText"; the playback's notices are kept apart, the
// ones that say something in `notices`.
class FakePlaybackWindow final : public PlaybackWindow {
 public:
  std::string EditorText() override {
    Log("EditorText");
    return editorText;
  }
  std::string RepeatCountText() override {
    Log("RepeatCountText");
    return repeatCountText;
  }
  void SetControlsLocked(bool locked) override {
    controlsLocked = locked;
    Log(locked ? "Lock" : "Unlock");
  }
  void SetTitle(std::string_view text) override {
    title = text;
    Log("SetTitle " + title);
  }
  void SetIcon(WindowIcon value) override {
    icon = value;
    Log("SetIcon " + std::to_string(static_cast<int>(value)));
  }
  bool KeepOnTopChecked() override {
    Log("KeepOnTopChecked");
    return keepOnTop;
  }
  void Flash(FlashKind kind, std::uint32_t count) override {
    Log("Flash " + std::to_string(static_cast<std::uint32_t>(kind)) + " " + std::to_string(count));
  }
  void Beep() override { Log("Beep"); }
  void ShowEndMessage(std::string_view text) override { Log("ShowEndMessage " + std::string(text)); }
  void SelectEditorLine(std::int32_t line) override { Log("SelectEditorLine " + std::to_string(line)); }
  void ShowPlaybackNotice(std::string_view text) override {
    notice = text;
    if (!text.empty()) notices.emplace_back(text);
  }

  // Entries of the log that start with prefix, in order.
  std::vector<std::string> CallsStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
  }

  std::string editorText;
  std::string repeatCountText = "1";
  bool keepOnTop = false;
  bool controlsLocked = false;
  std::string title = "Tapwright";
  WindowIcon icon = WindowIcon::kIdle;
  std::vector<std::string> calls;
  std::string notice;
  std::vector<std::string> notices;
  // Runs after each call is logged, with its entry: lets a test act at a given moment of the playback.
  std::function<void(const std::string& call)> onCall;

 private:
  void Log(const std::string& call) {
    calls.push_back(call);
    if (onCall) onCall(call);
  }
};

}  // namespace tapwright::testing
