#pragma once
#include <string>

namespace tapwright::testing {

// UTF-8 text as the bytes code page 932 gives it, the way setting.ini and macro files hold their text.
std::string Cp932Bytes(const std::string& utf8);

}  // namespace tapwright::testing
