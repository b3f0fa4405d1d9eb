#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "player/player_state.h"

namespace tapwright {

enum class BrowserCommandKind { kLogin, kFields, kClick };

struct FormField {
  std::string_view name;
  std::string_view value;
  friend bool operator==(const FormField&, const FormField&) = default;
};

// "name=value / name=value", or with "/" alone when the list holds no " / ". A field without "=" names
// nothing and is left out.
std::vector<FormField> ParseFieldList(std::string_view list);
// "true" or "false" in any letter case, or a number (0 is false); nothing for anything else.
std::optional<bool> ParseTruthValue(std::string_view text);
// high in the upper 16 bits, low in the lower 16 bits, as mouse messages carry a client point.
std::uint32_t GetLong(std::int16_t high, std::int16_t low);

// How long IP waits for a page to finish loading before it fills what is there.
inline constexpr std::uint32_t kPageLoadBoundMs = 30000;

// PW, IP and CC: "part 1,part 2,window spec[,child steps]", the window spec being "sleipnir", "sleipnir2",
// "class+title" or "class". These lines never stop a script and show nothing: a window or page that is not
// there, a member a page lacks, or a value that does not convert makes the step do nothing.
class BrowserCommands {
 public:
  BrowserCommands(Platform& platform, const PlayerState& player);
  void RunBrowserCommand(BrowserCommandKind kind, std::string_view argument);

 private:
  WindowHandle FindTarget(std::span<const std::string_view> address);
  void FillLogin(WindowHandle view, std::string_view user, std::string_view password);
  void FillFields(WindowHandle view, std::string_view list, std::string_view form);
  // False when a stop request ended the wait.
  bool WaitForPage(HtmlDocument& document);
  void BackgroundClick(WindowHandle window, std::string_view x, std::string_view y);

  Platform& platform_;
  const PlayerState& player_;
};

}  // namespace tapwright
