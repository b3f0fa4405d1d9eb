/*
 * Holds an INI text as a list of classified lines, each with its original text beside the
 * lower-cased name used for lookups. Parse and MakeEntry both build lines through MakeLine, so a
 * line that was set is classified just like one that was read. FindEntries serves Get and Set
 * alike, and Set then replaces, erases or hands a new line to Insert. IniEntryProblem is separate,
 * and Set does not call it.
 */
#include "settings/ini_document.h"

#include <algorithm>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool HasSurroundingBlanks(std::string_view text) {
  return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
}

bool HasLineBreakOrNul(std::string_view text) {
  // The explicit length 3 keeps the NUL in the search set; without it the view would end before
  // it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

}  // namespace

// Classifies by the first character that is not blank. A "[" without a "]" and a line without "="
// stay kOther, as do comments, so lookups pass over them and Serialize still writes them.
IniDocument::Line IniDocument::MakeLine(std::string text) {
  Line line;
  const std::string_view body = TrimBlanks(text);
  if (body.starts_with('[')) {
    const std::size_t close = body.find(']');
    if (close != body.npos) {
      line.kind = LineKind::kSection;
      line.foldedName = ToLowerText(TrimBlanks(body.substr(1, close - 1)));
    }
  } else if (!body.starts_with(';')) {
    // The first "=" divides the line: "Key = a=b" has the name "key" and the value "a=b".
    const std::size_t equals = body.find('=');
    if (equals != body.npos) {
      line.kind = LineKind::kEntry;
      line.foldedName = ToLowerText(TrimBlanks(body.substr(0, equals)));
      line.value = TrimBlanks(body.substr(equals + 1));
    }
  }
  // Moved last, since body is a view into text and must not be used after this.
  line.text = std::move(text);
  return line;
}

IniDocument::Line IniDocument::MakeEntry(std::string_view key, std::string_view value) {
  std::string text;
  text.reserve(key.size() + 1 + value.size());
  text.append(key).append("=").append(value);
  return MakeLine(std::move(text));
}

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument document;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    document.lines_.push_back(MakeLine(std::string(text.substr(0, end))));
    if (end == text.npos) break;
    // CR LF is taken as one break; otherwise each would leave an extra empty line. At the end of
    // the text compare looks at the one character left, so a lone final CR counts 1.
    const std::size_t breakLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    text.remove_prefix(end + breakLength);
  }
  return document;
}

std::vector<std::size_t> IniDocument::FindEntries(std::string_view section, std::string_view key) const {
  const std::string foldedSection = ToLowerText(section);
  const std::string foldedKey = ToLowerText(key);
  std::vector<std::size_t> found;
  bool inSection = foldedSection.empty();  // entries above the first header belong to the nameless section
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == LineKind::kSection) {
      // Checked anew at every header, so a section that appears again further down is searched
      // too.
      inSection = line.foldedName == foldedSection;
    } else if (inSection && line.kind == LineKind::kEntry && line.foldedName == foldedKey) {
      found.push_back(i);
    }
  }
  return found;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const std::vector<std::size_t> found = FindEntries(section, key);
  if (found.empty()) return std::nullopt;
  return lines_[found.front()].value;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::optional<std::string_view> value) {
  std::vector<std::size_t> found = FindEntries(section, key);
  const bool replaced = value && !found.empty();
  if (replaced) {
    // The key keeps the spelling the file gave it.
    const std::string& old = lines_[found.front()].text;
    // A view into the old line's text. MakeEntry copies it before the assignment replaces that
    // line.
    const std::string_view oldKey = TrimBlanks(std::string_view(old).substr(0, old.find('=')));
    lines_[found.front()] = MakeEntry(oldKey, *value);
    // What remains in found are the later duplicates, which the loop below removes. When value is
    // nullopt nothing was taken out, so the loop removes every entry.
    found.erase(found.begin());
  }
  // Goes from the back, because erasing a line shifts the indexes of those after it: with 3 and 7
  // found, 7 has to go first.
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  if (value && !replaced) Insert(section, MakeEntry(key, *value));
}

void IniDocument::Insert(std::string_view section, Line entry) {
  const std::string foldedSection = ToLowerText(section);
  std::optional<std::size_t> after;  // the line the entry follows: the section's header or its last entry
  bool inSection = foldedSection.empty();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind == LineKind::kSection) {
      // Reaching the next header ends the search, even if that header has the same name.
      if (after && inSection) break;  // only the first section of that name grows
      inSection = line.foldedName == foldedSection;
      if (inSection) after = i;
    } else if (inSection && line.kind == LineKind::kEntry) {
      // Comments and blank lines do not move the place, so a new entry goes above the blank lines
      // that close a section.
      after = i;
    }
  }
  if (after) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*after + 1), std::move(entry));
    return;
  }
  // A nameless section without entries grows at the top, since below any header the entry would
  // belong to that header's section.
  if (foldedSection.empty()) {
    lines_.insert(lines_.begin(), std::move(entry));
    return;
  }
  // Sets the new section off with a blank line, unless the text is empty or already ends in one.
  if (!lines_.empty() && !TrimBlanks(lines_.back().text).empty()) lines_.push_back(MakeLine(""));
  std::string header = "[";
  header.append(section).append("]");
  lines_.push_back(MakeLine(header));
  lines_.push_back(std::move(entry));
}

std::string IniDocument::Serialize() const {
  std::string text;
  for (const Line& line : lines_) text.append(line.text).append("\r\n");
  return text;
}

// Each test matches something MakeLine or Parse would read differently: a "]" ends a section name
// early, a "=" ends a key early, a leading "[" or ";" changes the kind of line, outer blanks are
// trimmed and a line break splits the entry.
std::optional<std::string> IniEntryProblem(std::string_view section, std::string_view key,
                                           std::optional<std::string_view> value) {
  if (section.empty() || HasSurroundingBlanks(section) || HasLineBreakOrNul(section) ||
      section.find(']') != section.npos) {
    return "設定のセクション名「" + std::string(section) + "」は書けません";
  }
  if (key.empty() || HasSurroundingBlanks(key) || HasLineBreakOrNul(key) || key.find('=') != key.npos ||
      key.front() == '[' || key.front() == ';') {
    return "設定の項目名「" + std::string(key) + "」は書けません";
  }
  if (value && HasLineBreakOrNul(*value)) return "設定の値に改行や NUL 文字は書けません";
  if (value && HasSurroundingBlanks(*value)) return "前後に空白のある値は、そのままでは設定に書けません";
  return std::nullopt;
}

}  // namespace tapwright
