#include "player/flow_commands.h"

namespace tapwright {

FlowCommands::FlowCommands(PlayerState& player, BlockState& blocks) : player_(player), blocks_(blocks) {}

void FlowCommands::SwitchOpen() {}
void FlowCommands::SwitchClose() {}
void FlowCommands::CaseLabel(std::string_view) {}
void FlowCommands::DefaultLabel() {}
void FlowCommands::Lock() { player_.PlayLocked = true; }
void FlowCommands::Unlock() { player_.PlayLocked = false; }
void FlowCommands::SubMacro(std::string_view) {}
void FlowCommands::OpenFolder(std::string_view) {}
void FlowCommands::OpenFile(std::string_view) {}
void FlowCommands::OpenUrl(std::string_view) {}
void FlowCommands::Random(std::string_view) {}
void FlowCommands::GetClip() {}
void FlowCommands::GetLoop() { blocks_.SwitchValue = player_.RemainingLoops; }
void FlowCommands::RepeatOpen(std::string_view) {}
void FlowCommands::RepeatClose() {}
void FlowCommands::Pause() {}
void FlowCommands::Copy(std::string_view) {}
void FlowCommands::Paste(std::string_view) {}
void FlowCommands::RunProgram(std::string_view) {}

}  // namespace tapwright
