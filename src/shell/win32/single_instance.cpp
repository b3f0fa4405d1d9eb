/*
 * The name of a mutex marks the first copy; a later copy closes its own handle, so it cannot keep
 * the name alive.
 */
#include "shell/win32/single_instance.h"

namespace tapwright {

SingleInstance::~SingleInstance() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool SingleInstance::AnotherCopyRuns() {
  if (mutex_ != nullptr) return false;
  mutex_ = CreateMutexW(nullptr, FALSE, L"Local\\Tapwright.MainWindow");
  const bool exists = GetLastError() == ERROR_ALREADY_EXISTS;
  if (exists && mutex_ != nullptr) {
    CloseHandle(mutex_);
    mutex_ = nullptr;
  }
  return exists;
}

}  // namespace tapwright
