/*
 * Builds the type lists for the file dialogs and completes a path that lacks one of the listed
 * extensions. WithFilterExtension compares the path's extension with those of the patterns, both
 * lower-cased. It works on the text alone and does not look at the disk.
 */
#include "library/dialog_filters.h"

#include "text/utf8_text.h"

namespace tapwright {
namespace {

// The extension a pattern such as "*.tpw" gives its files; "" for one that names none ("*.*").
std::string PlainExtension(std::string_view pattern) {
  std::string extension = GetExtension(pattern);
  if (extension.find_first_of("*?") != std::string::npos) extension.clear();
  return extension;
}

}  // namespace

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
  // filterIndex counts from 1, so 1 means filter[0]; the check also keeps the subscript below in
  // range.
  if (filterIndex < 1 || static_cast<std::size_t>(filterIndex) > filter.size()) return std::string(path);
  const std::string pathExtension = ToLowerText(GetExtension(path));
  for (const FilterPair& pair : filter) {
    const std::string offered = PlainExtension(pair.pattern);
    // Without the empty test, a name with no extension would match "*.*" and be returned unchanged
    // even with "*.txt" chosen.
    if (!offered.empty() && ToLowerText(offered) == pathExtension) return std::string(path);
  }
  const std::string chosen = PlainExtension(filter[filterIndex - 1].pattern);
  if (chosen.empty()) return std::string(path);
  return std::string(path) + "." + chosen;
}

}  // namespace tapwright
