#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tapwright {

// An INI file's text, read and changed as the system's profile functions do: section and key names compare
// without regard to letter case, a value is the text after the first "=" without the blanks around it, and
// the first of two equal keys wins. Every line a change does not concern keeps its text, comments and blank
// lines included. Sections of the same name count as one.
class IniDocument {
 public:
  // Lines may end in CR LF, CR or LF.
  static IniDocument Parse(std::string_view text);

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // Replaces the first entry of the key and removes any later one, or adds the entry at the end of the
  // section, adding the section when needed; nullopt removes every entry of the key. Check the entry with
  // IniEntryProblem first: a value with a line break would turn into lines of its own.
  void Set(std::string_view section, std::string_view key, std::optional<std::string_view> value);
  // Every line ends in CR LF.
  std::string Serialize() const;

 private:
  enum class LineKind { kOther, kSection, kEntry };
  struct Line {
    LineKind kind = LineKind::kOther;
    std::string text;
    std::string foldedName;  // the section's or the key's name, lower-cased for comparing
    std::string value;       // entries only
  };

  static Line MakeLine(std::string text);
  static Line MakeEntry(std::string_view key, std::string_view value);
  // Indexes of the key's entries inside the sections of that name, in file order.
  std::vector<std::size_t> FindEntries(std::string_view section, std::string_view key) const;
  void Insert(std::string_view section, Line entry);

  std::vector<Line> lines_;
};

// Why the entry would not read back exactly as written, or nothing when it would.
std::optional<std::string> IniEntryProblem(std::string_view section, std::string_view key,
                                           std::optional<std::string_view> value);

}  // namespace tapwright
