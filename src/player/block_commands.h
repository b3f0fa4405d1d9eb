#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "player/block_state.h"
#include "player/player_state.h"

namespace tapwright {

// Does a case label's value select the branch for the value the script holds? Texts compare exactly, letter
// case included. A number also matches a label that writes the same number another way ("02", "2.0"), as
// people write them; an empty value matches only an empty label.
bool CaseMatches(const SwitchValueType& value, std::string_view label);

// Why a closing line without its opening line stops the playback.
inline constexpr std::string_view kStraySwitchCloseReason = "</Switch> に対応する <Switch> がありません";
inline constexpr std::string_view kStrayRepeatCloseReason = "</r> に対応する <r> がありません";

// The count of a repeat line "<r n>" (l in lower case); nothing when it is not a number, so the line opens no
// block. A count the block could not count down throws ScriptError.
std::optional<std::int32_t> ParseRepeatCount(std::string_view l);

// Switch and repeat blocks over the shared block state.
class BlockCommands {
 public:
  BlockCommands(PlayerState& player, BlockState& blocks);

  void SwitchOpen();
  // Throws ScriptError for a "</Switch>" without an open block.
  void SwitchClose();
  // o: the whole label line as written, "<Case value>".
  void CaseLabel(std::string_view o);
  void DefaultLabel();
  // l: the whole line in lower case, "<r n>". A count that is not a number opens nothing.
  void RepeatOpen(std::string_view l);
  // Sends execution back to the line after the block's "<r" line, or closes the block when its count is
  // spent. Throws ScriptError for a "</r>" without an open block.
  void RepeatClose();

 private:
  PlayerState& player_;
  BlockState& blocks_;
};

}  // namespace tapwright
