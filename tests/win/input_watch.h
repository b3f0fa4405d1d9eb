#pragma once
#include <windows.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/input_hooks.h"

namespace tapwright::testing {

struct SeenKey {
  // NowMs() when the hook was called.
  double ms = 0;
  KeyHookEvent event;
};

struct SeenMouse {
  double ms = 0;
  MouseHookEvent event;
};

// Low-level hooks of a program other than Tapwright, on a thread of their own that does nothing but wait
// for them: every key and mouse event of the desktop, with the time it passed, and nothing held up.
class InputWatch {
 public:
  InputWatch(bool keyboard, bool mouse);
  ~InputWatch();
  InputWatch(const InputWatch&) = delete;
  InputWatch& operator=(const InputWatch&) = delete;

  // False when a hook could not be installed.
  bool ready() const { return ready_; }
  std::vector<SeenKey> Keys();
  std::vector<SeenMouse> Mouse();
  void Clear();

 private:
  std::mutex mutex_;
  std::vector<SeenKey> keys_;
  std::vector<SeenMouse> mouse_;
  bool ready_ = false;
  DWORD threadId_ = 0;
  std::thread thread_;
};

}  // namespace tapwright::testing
