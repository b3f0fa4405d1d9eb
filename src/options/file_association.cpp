#include "options/file_association.h"

#include <optional>
#include <string>
#include <vector>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

// A key and the default value the association gives it; keys without one only hold the keys below.
struct AssociationKey {
  std::string key;
  std::optional<std::string> value;
};

std::string TypeExtension(std::string_view extension) {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  return ToLowerText(extension);
}

// Every key of the association, the deepest first; empty for an extension that names no type ("." alone).
std::vector<AssociationKey> AssociationKeys(const FileType& type) {
  const std::string ext = TypeExtension(type.extension);
  if (ext.empty()) return {};
  const std::string name = ext + "_auto_file";
  // append, not "\"" + ...: GCC 12 takes a literal joined to a temporary for an overlapping copy
  // (-Wrestrict).
  return {
      {name + "\\Shell\\open\\command", std::string("\"").append(type.commandProgram).append("\" \"%1\"")},
      {name + "\\Shell\\open", std::nullopt},
      {name + "\\Shell", std::nullopt},
      {name + "\\DefaultIcon", std::string(type.iconFile) + "," + std::to_string(type.iconIndex)},
      {name, std::string(type.description)},
      {"." + ext, name}};
}

}  // namespace

bool RegisterFileType(Registry& registry, const FileType& type) {
  const std::vector<AssociationKey> keys = AssociationKeys(type);
  if (keys.empty()) return false;
  // The extension first: without it the type would name nothing. The keys between come with those below.
  const AssociationKey& extension = keys.back();
  if (!registry.WriteString(extension.key, "", *extension.value).succeeded) return false;
  for (auto key = keys.rbegin() + 1; key != keys.rend(); ++key) {
    if (key->value) registry.WriteString(key->key, "", *key->value);
  }
  return true;
}

void RemoveFileType(Registry& registry, const FileType& type) {
  for (const AssociationKey& key : AssociationKeys(type)) {
    if (key.value && registry.ReadString(key.key, "") == key.value) registry.DeleteValue(key.key, "");
    registry.DeleteEmptyKey(key.key);
  }
}

}  // namespace tapwright
