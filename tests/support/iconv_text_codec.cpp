/*
 * Converts text between UTF-8 and code page 932 through iconv, opening a converter for each call
 * and closing it on return. Decoding puts U+FFFD for a byte it cannot read and goes on, while
 * encoding gives up at the first character it cannot write. The sort key needs no converter.
 */
#include "support/iconv_text_codec.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "text/utf8_text.h"

namespace tapwright::testing {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    // iconv_open reports failure as -1, not null; throwing here also means the destructor never
    // closes that value.
    if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Converter() { iconv_close(handle_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false at the first sequence it cannot, leaving `in` there.
  bool Convert(std::string_view& in, std::string& out) {
    char buffer[4096];
    while (!in.empty()) {
      char* inPtr = const_cast<char*>(in.data());
      std::size_t inLeft = in.size();
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t result = iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      in.remove_prefix(in.size() - inLeft);
      // E2BIG only means the buffer is full, so the loop goes round again with the input that is
      // left.
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
};

}  // namespace

std::string IconvTextCodec::DecodeCp932(std::string_view bytes) {
  Converter converter("UTF-8", "CP932");
  std::string out;
  while (!converter.Convert(bytes, out)) {
    out += "\xEF\xBF\xBD";  // U+FFFD for the byte that does not decode
    // One byte only, so that a character starting at the next byte still decodes.
    bytes.remove_prefix(1);
  }
  return out;
}

std::optional<std::string> IconvTextCodec::EncodeCp932(std::string_view text) {
  Converter converter("CP932", "UTF-8");
  std::string out;
  if (!converter.Convert(text, out)) return std::nullopt;
  return out;
}

std::string IconvTextCodec::CaseInsensitiveSortKey(std::string_view text) { return ToLowerText(text); }

}  // namespace tapwright::testing
