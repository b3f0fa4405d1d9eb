// Whatever an IP line's field list holds, the fields it yields are views into it, and filling a page with
// them never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "player/browser_commands.h"
#include "player/script_player.h"
#include "support/fake_desktop.h"

namespace {

// An empty piece passes wherever it points, since a default string_view has a null pointer. Any
// other piece must start and end within whole.
bool Inside(std::string_view piece, std::string_view whole) {
  return piece.empty() ||
         (piece.data() >= whole.data() && piece.data() + piece.size() <= whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tapwright;
  // This copy must outlive the loop below, because the parsed fields point into it.
  const std::string list(reinterpret_cast<const char*>(data), size);
  for (const FormField& field : ParseFieldList(list)) {
    if (!Inside(field.name, list) || !Inside(field.value, list)) __builtin_trap();
    // Only the name must be free of '='; a value may contain one.
    if (field.name.find('=') != std::string_view::npos) __builtin_trap();
  }
  // The result is dropped: the call only has to return for any text.
  ParseTruthValue(list);

  testing::FakeDesktop desktop;
  const WindowHandle view = desktop.windows.Add({.className = "Internet Explorer_Server", .text = "page"});
  testing::FakeHtmlPage& page = desktop.html.pages[view];
  page.elements = {{.name = "q"},
                   {.type = "checkbox", .name = "c"},
                   {.type = "hidden", .name = "h"},
                   {.type = std::nullopt, .id = "q"},
                   {.type = "password", .name = "p"}};
  // On the fake clock the page finishes loading at 50, long before playback is stopped at 20000,
  // so a wait for the page can end by itself while the stop still bounds every other wait.
  page.completeAt = 50;
  PlayerState player;
  BlockState blocks;
  ScriptPlayer scriptPlayer(desktop.platform(), player, blocks);
  desktop.At(20000, [&] { player.IsPlaying = false; });
  std::string lines = "IP " + list + ",0,Internet Explorer_Server\r\nPW " + list + "\r\nCC " + list;
  for (char& c : lines) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  scriptPlayer.PlayOnce(lines);
  return 0;
}
