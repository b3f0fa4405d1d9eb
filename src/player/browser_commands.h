#pragma once
#include <string_view>

namespace tapwright {

enum class BrowserCommandKind { kLogin, kFields, kClick };

// Web-form filling in browser views. These lines are recognised but not played yet: the routine accepts its
// argument and does nothing, as it does when no page is found.
class BrowserCommands {
 public:
  void RunBrowserCommand(BrowserCommandKind kind, std::string_view argument);
};

}  // namespace tapwright
