#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tapwright {

// UTF-8 inside the program, UTF-16 at the Win32 boundary.
// Invalid UTF-8 becomes U+FFFD: for text that is only shown.
std::wstring Utf8ToWide(std::string_view text);
// Nothing when text is not valid UTF-8: for names that must reach the system exactly, such as paths.
std::optional<std::wstring> Utf8ToWideExact(std::string_view text);
// Bytes of a code page to UTF-16. exact: nothing when a byte sequence does not decode; otherwise the
// system's stand-in character takes its place.
std::optional<std::wstring> BytesToWide(std::uint32_t codePage, std::string_view bytes, bool exact);
// A lone surrogate becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);

}  // namespace tapwright
