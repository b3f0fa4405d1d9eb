#pragma once
#include <cstdint>
#include <string_view>

#include "player/block_state.h"
#include "player/player_state.h"

namespace tapwright {

// Blocks, sub-macros, values for the branches, the clipboard and opening things. The lock lines and
// "getloop" play; the other lines are recognised but not played yet, and their routines do nothing.
class FlowCommands {
 public:
  FlowCommands(PlayerState& player, BlockState& blocks);

  void SwitchOpen();
  void SwitchClose();
  void CaseLabel(std::string_view o);
  void DefaultLabel();
  void Lock();
  void Unlock();
  void SubMacro(std::string_view path);
  void OpenFolder(std::string_view path);
  void OpenFile(std::string_view path);
  void OpenUrl(std::string_view address);
  void Random(std::string_view bound);
  void GetClip();
  void GetLoop();
  void RepeatOpen(std::string_view l);
  void RepeatClose();
  void Pause();
  void Copy(std::string_view text);
  void Paste(std::string_view text);
  void RunProgram(std::string_view o);

 private:
  PlayerState& player_;
  BlockState& blocks_;
};

}  // namespace tapwright
