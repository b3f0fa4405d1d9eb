// The kept editor text is a file beside the program that anybody may edit or cut short.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "files/kept_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<tapwright::KeptText> kept = tapwright::DecodeKeptText(bytes);
  if (!kept) return 0;
  if (kept->text.size() > bytes.size() || kept->file.size() > bytes.size()) __builtin_trap();
  // Whatever was read is written back so that it reads the same.
  if (tapwright::DecodeKeptText(tapwright::EncodeKeptText(*kept)) != kept) __builtin_trap();
  return 0;
}
