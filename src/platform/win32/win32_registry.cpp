#include "platform/win32/win32_registry.h"

#include <windows.h>

#include <climits>

#include "platform/win32/system_message.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

constexpr wchar_t kClassesKey[] = L"Software\\Classes\\";

// The key's path below HKEY_CURRENT_USER; nothing for an empty key, which would be the classes key itself.
std::optional<std::wstring> KeyPath(std::string_view key) {
  // The system reads the path up to its first NUL, so without this check deleting "a\0b" would
  // delete "a". An empty key would let DeleteKey clear all of the user's classes.
  if (key.empty() || key.find('\0') != std::string_view::npos) return std::nullopt;
  const std::optional<std::wstring> wide = Utf8ToWideExact(key);
  if (!wide) return std::nullopt;
  return kClassesKey + *wide;
}

// Unlike a key, an empty name is not refused here: to the registry it means the key's default
// value.
std::optional<std::wstring> ValueName(std::string_view name) {
  if (name.find('\0') != std::string_view::npos) return std::nullopt;
  return Utf8ToWideExact(name);
}

// What a deletion finds already missing counts as deleted.
bool Gone(LSTATUS status) { return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND; }

// Closes the key on every return path; receive() is meant for one call on an object that is still
// empty, as a second would overwrite an open handle.
class OpenKey {
 public:
  OpenKey() = default;
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  HKEY get() const { return key_; }
  HKEY* receive() { return &key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

std::optional<std::string> Win32Registry::ReadString(std::string_view key, std::string_view name) {
  const std::optional<std::wstring> path = KeyPath(key);
  const std::optional<std::wstring> valueName = ValueName(name);
  if (!path || !valueName) return std::nullopt;
  // The value may grow between asking its size and reading it.
  for (;;) {
    DWORD bytes = 0;
    LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, path->c_str(), valueName->c_str(), RRF_RT_REG_SZ,
                                  nullptr, nullptr, &bytes);
    // Also the way out for a missing value or one of another type, such as REG_DWORD.
    if (status != ERROR_SUCCESS) return std::nullopt;
    // The extra unit makes up for an odd byte count rounding down: 7 bytes give 3 + 1 units, room
    // for 8 bytes.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    // Goes in as the buffer's capacity and comes out as the bytes read, so it must be set again
    // before the second call.
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    status = RegGetValueW(HKEY_CURRENT_USER, path->c_str(), valueName->c_str(), RRF_RT_REG_SZ, nullptr,
                          text.data(), &bytes);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return std::nullopt;
    // The system ends the text with a NUL, counted in bytes.
    text.resize(bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return WideToUtf8(text);
  }
}

WriteOutcome Win32Registry::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  const std::optional<std::wstring> path = KeyPath(key);
  const std::optional<std::wstring> valueName = ValueName(name);
  const std::optional<std::wstring> text = Utf8ToWideExact(value);
  if (!path || !valueName || !text || value.find('\0') != std::string_view::npos) {
    return {false, SystemMessage(ERROR_INVALID_PARAMETER)};
  }
  // Keeps the byte count, NUL included, within what the cast to DWORD below can hold.
  if ((text->size() + 1) * sizeof(wchar_t) > static_cast<std::size_t>(INT_MAX)) {
    return {false, SystemMessage(ERROR_INVALID_PARAMETER)};
  }
  OpenKey opened;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_SET_VALUE, nullptr, opened.receive(), nullptr);
  // Registry functions return their error code rather than setting the last error, so status
  // itself is what gets described.
  if (status != ERROR_SUCCESS) return {false, SystemMessage(static_cast<std::uint32_t>(status))};
  // The size must count the NUL, which the system does not add: "abc" is stored as 8 bytes. If
  // this call fails, a key just created above stays.
  status = RegSetValueExW(opened.get(), valueName->c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text->c_str()),
                          static_cast<DWORD>((text->size() + 1) * sizeof(wchar_t)));
  if (status != ERROR_SUCCESS) return {false, SystemMessage(static_cast<std::uint32_t>(status))};
  return {true, {}};
}

bool Win32Registry::DeleteValue(std::string_view key, std::string_view name) {
  const std::optional<std::wstring> path = KeyPath(key);
  const std::optional<std::wstring> valueName = ValueName(name);
  if (!path || !valueName) return false;
  return Gone(RegDeleteKeyValueW(HKEY_CURRENT_USER, path->c_str(), valueName->c_str()));
}

bool Win32Registry::DeleteEmptyKey(std::string_view key) {
  const std::optional<std::wstring> path = KeyPath(key);
  if (!path) return false;
  OpenKey opened;
  const LSTATUS status =
      RegOpenKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, KEY_QUERY_VALUE, opened.receive());
  if (status == ERROR_FILE_NOT_FOUND) return true;
  if (status != ERROR_SUCCESS) return false;
  DWORD keys = 0;
  DWORD values = 0;
  if (RegQueryInfoKeyW(opened.get(), nullptr, nullptr, nullptr, &keys, nullptr, nullptr, &values, nullptr,
                       nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  if (keys != 0 || values != 0) return false;
  return Gone(RegDeleteKeyW(HKEY_CURRENT_USER, path->c_str()));
}

}  // namespace tapwright
