#include "shell/win32/single_instance.h"

namespace tapwright {
namespace {

// Long enough for a copy to write its settings and go, short enough for a user who waits for a window.
constexpr DWORD kEndingWaitMs = 5000;

bool Taken(DWORD wait) { return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED; }

void LetGo(HANDLE& mark) {
  if (mark == nullptr) return;
  ReleaseMutex(mark);
  CloseHandle(mark);
  mark = nullptr;
}

}  // namespace

SingleInstance::~SingleInstance() {
  LetGo(running_);
  LetGo(alive_);
}

OtherCopy SingleInstance::FindOtherCopy() {
  if (alive_ != nullptr) return OtherCopy::kNone;
  // Mutexes, as their owner's end lets go of them whatever way it ends.
  const HANDLE running = CreateMutexW(nullptr, FALSE, L"Local\\Tapwright.Running");
  const HANDLE alive = CreateMutexW(nullptr, FALSE, L"Local\\Tapwright.Alive");
  if (running == nullptr || alive == nullptr) {
    // Without the marks nothing can be told; the program starts as it would alone.
    if (running != nullptr) CloseHandle(running);
    if (alive != nullptr) CloseHandle(alive);
    return OtherCopy::kNone;
  }
  if (!Taken(WaitForSingleObject(running, 0))) {
    CloseHandle(running);
    CloseHandle(alive);
    return OtherCopy::kRunning;
  }
  if (!Taken(WaitForSingleObject(alive, kEndingWaitMs))) {
    ReleaseMutex(running);
    CloseHandle(running);
    CloseHandle(alive);
    return OtherCopy::kStillEnding;
  }
  running_ = running;
  alive_ = alive;
  return OtherCopy::kNone;
}

void SingleInstance::BeginEnding() { LetGo(running_); }

}  // namespace tapwright
