#pragma once
#include <string>
#include <string_view>

namespace tapwright::testing {

// A fresh folder under the user's temporary folder, with a Japanese name; removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // UTF-8, absolute, without a trailing separator.
  const std::string& path() const { return path_; }
  std::string PathOf(std::string_view name) const { return path_ + "\\" + std::string(name); }

 private:
  std::string path_;
};

// Creates or replaces the file; false when it could not be written.
bool WriteFileBytes(const std::string& path, std::string_view bytes);

}  // namespace tapwright::testing
