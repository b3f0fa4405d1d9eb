#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tapwright {

// A list setting's value, and the positions of the items it had to leave out because they would not read back
// as they are (a separator inside a field, for one); the other items are stored whole.
struct ListEncoding {
  std::string value;
  std::vector<std::size_t> leftOut;
};

}  // namespace tapwright
