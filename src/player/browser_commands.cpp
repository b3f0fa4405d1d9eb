#include "player/browser_commands.h"

namespace tapwright {

void BrowserCommands::RunBrowserCommand(BrowserCommandKind, std::string_view) {}

}  // namespace tapwright
