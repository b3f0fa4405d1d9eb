#pragma once
#include <optional>
#include <string>

#include "editing/editor_port.h"
#include "platform/platform.h"
#include "player/player_state.h"
#include "shell/playback_commands.h"

namespace tapwright {

// The macro files that play in the editor in place of the user's script (a per-macro hotkey's, a
// scheduled run's): the script is given back where the user was, and a macro that paused waits for the
// Pause/Resume key while the editor shows the user's script again.
class MacroHotkeys {
 public:
  MacroHotkeys(Platform& platform, EditorPort& editor, const PlayerState& player, PlaybackCommands& commands)
      : platform_(platform), editor_(editor), player_(player), commands_(commands) {}

  // A per-macro hotkey: nothing while the script is locked.
  void Play(const std::string& path);
  // Loads a macro file into the editor, plays it as the Play/Abort hotkey plays the editor's script and
  // gives the editor its text back; nothing for a path that is no file.
  void PlayFile(const std::string& path);
  // A paused macro waits for the Pause/Resume key, and no playback stands in its way.
  bool CanResume() const;
  void Resume();
  // Anything started anew leaves nothing of a paused macro to resume.
  void ForgetPaused() { pausedMacroText_.reset(); }
  // The user's own script: the one kept aside while a macro file plays in the editor, else the editor's.
  std::string UserScriptText();

 private:
  // Plays macroText in the editor in place of the user's script, with the Pause/Resume key's action when
  // resuming and the Play/Abort key's otherwise, and gives the editor its script back where the user was.
  void PlayInPlaceOfScript(const std::string& macroText, bool resuming);
  void KeepIfPaused(const std::string& macroText);

  Platform& platform_;
  EditorPort& editor_;
  const PlayerState& player_;
  PlaybackCommands& commands_;
  // The text of a macro that paused: the editor shows its own script again meanwhile, and the Pause/Resume
  // key resumes the macro where it stopped.
  std::optional<std::string> pausedMacroText_;
  // The user's script while a macro file plays in the editor in its place.
  std::optional<std::string> keptScript_;
};

}  // namespace tapwright
