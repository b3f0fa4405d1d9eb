#include "platform/win32/win32_clipboard.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// A program pasting what a script put there holds the clipboard open for a moment, often just when the
// script's next line wants it: a short wait keeps that line from failing.
constexpr int kOpenAttempts = 50;
constexpr DWORD kOpenRetryMs = 10;

bool OpenWithin() {
  for (int attempt = 1;; ++attempt) {
    if (::OpenClipboard(nullptr)) return true;
    if (attempt == kOpenAttempts) return false;
    ::Sleep(kOpenRetryMs);
  }
}

// Open for the calling thread until the end of the scope. No owner window: this program never renders
// clipboard formats on request.
class OpenedClipboard {
 public:
  OpenedClipboard() : open_(OpenWithin()) {}
  ~OpenedClipboard() {
    if (open_) ::CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;

  bool open() const { return open_; }

 private:
  bool open_;
};

class LockedMemory {
 public:
  explicit LockedMemory(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {}
  ~LockedMemory() {
    if (data_ != nullptr) ::GlobalUnlock(memory_);
  }
  LockedMemory(const LockedMemory&) = delete;
  LockedMemory& operator=(const LockedMemory&) = delete;

  void* data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_;
};

}  // namespace

std::string Win32Clipboard::GetClipboardText() {
  const OpenedClipboard clipboard;
  if (!clipboard.open()) return std::string();
  const HANDLE memory = ::GetClipboardData(CF_UNICODETEXT);
  if (memory == nullptr) return std::string();
  const LockedMemory locked(memory);
  if (locked.data() == nullptr) return std::string();
  // A program may have left out the terminator: the block's own size is the limit.
  const std::size_t units = ::GlobalSize(memory) / sizeof(wchar_t);
  std::wstring_view text(static_cast<const wchar_t*>(locked.data()), units);
  text = text.substr(0, text.find(L'\0'));
  return WideToUtf8(text);
}

bool Win32Clipboard::SetClipboardText(std::string_view text) {
  std::wstring wide = Utf8ToWide(text);
  wide.push_back(L'\0');
  const std::size_t bytes = wide.size() * sizeof(wchar_t);

  const OpenedClipboard clipboard;
  if (!clipboard.open() || !::EmptyClipboard()) return false;
  const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes);
  if (memory == nullptr) return false;
  {
    const LockedMemory locked(memory);
    if (locked.data() == nullptr) {
      ::GlobalFree(memory);
      return false;
    }
    std::memcpy(locked.data(), wide.data(), bytes);
  }
  // Once accepted, the memory belongs to the system.
  if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    ::GlobalFree(memory);
    return false;
  }
  return true;
}

}  // namespace tapwright
