#include "library/dialog_filters.h"

namespace tapwright {

DialogFilter SaveAsFilter(std::int32_t linkage) {
  if (linkage == 8) {
    return {{"Tapwright マクロファイル(*.tpw)", "*.tpw"}, {"テキストファイル(*.txt)", "*.txt"}};
  }
  return {{"テキストファイル(*.txt)", "*.txt"}, {"Tapwrightファイル(*.tpw)", "*.tpw"}};
}

DialogFilter OpenFilter() {
  return {{"全てのファイル(*.*)", "*.*"},
          {"テキストファイル(*.txt)", "*.txt"},
          {"Tapwrightファイル(*.tpw)", "*.tpw"}};
}

std::string GetExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string WithFilterExtension(std::string_view path, const DialogFilter& filter, std::int32_t filterIndex) {
  if (filterIndex < 1 || static_cast<std::size_t>(filterIndex) > filter.size()) return std::string(path);
  std::string extension = ".";
  extension += GetExtension(filter[filterIndex - 1].pattern);
  // A wildcard would make a name no file can have.
  const bool plain = extension.size() > 1 && extension.find_first_of("*?") == std::string::npos;
  if (!plain || path.ends_with(extension)) return std::string(path);
  return std::string(path) + extension;
}

}  // namespace tapwright
