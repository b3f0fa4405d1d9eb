#pragma once
#include <stdexcept>
#include <string>

namespace tapwright {

// A script line that cannot be carried out (a value that does not convert, an unbalanced block, ...).
// It ends the current pass of the interpreter, which leaves CurrentLine on the failed line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tapwright
