#pragma once
#include "platform/workers.h"

namespace tapwright {

// Each work on a thread of its own, joined when its Worker goes.
class ThreadWorkers final : public Workers {
 public:
  std::unique_ptr<Worker> Start(std::function<void()> work) override;
};

}  // namespace tapwright
