/*
 * Turns show commands into the visible and minimized flags, and picks entries out of the call log.
 */
#include "support/fake_main_view.h"

namespace tapwright::testing {

void FakeMainView::Show(WindowShow how) {
  switch (how) {
    case WindowShow::kHide:
      visible = false;
      Log("Show kHide");
      // minimized keeps its value, so a window hidden while minimized is still minimized when
      // kShow brings it back.
      return;
    case WindowShow::kShow: Log("Show kShow"); break;
    case WindowShow::kRestore:
      minimized = false;
      Log("Show kRestore");
      break;
    case WindowShow::kShowMinimized:
      minimized = true;
      Log("Show kShowMinimized");
      break;
    case WindowShow::kShowMaximized:
      minimized = false;
      Log("Show kShowMaximized");
      break;
    case WindowShow::kShowMinimizedNoActivate:
      minimized = true;
      Log("Show kShowMinimizedNoActivate");
      break;
  }
  visible = true;
}

std::vector<std::string> FakeMainView::CallsStartingWith(std::string_view prefix) const {
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    // Longer call names match too: "Show" also finds "ShowMessage ..." entries, while "Show "
    // finds only Show calls.
    if (call.starts_with(prefix)) found.push_back(call);
  }
  return found;
}

}  // namespace tapwright::testing
