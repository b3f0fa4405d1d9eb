#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/html_document.h"

namespace tapwright::testing {

struct FakeHtmlElement {
  std::string tagName = "INPUT";
  // nullopt: the element has no readable type.
  std::optional<std::string> type = "text";
  std::string name;
  std::string id;
  std::string value;
  bool checked = false;
};

// One loaded page: its elements in document order, its forms and what was done to them.
struct FakeHtmlPage {
  std::string url;
  std::vector<FakeHtmlElement> elements;
  int forms = 1;
  // Virtual time from which ReadyState reads "complete"; "loading" before.
  std::uint32_t completeAt = 0;
  std::vector<std::int32_t> submitted;
  int readyStateReads = 0;
};

// Pages behind view windows, reached the way a browser hands out its document. A lookup of name or id
// behaves as the browser's does: no match gives nothing, one match gives the element itself (which has no
// length), several give a collection. It does not model scripts on the page, options of selection lists or
// the document of a page that is replaced while a script holds it.
class FakeHtmlDocuments final : public HtmlDocuments {
 public:
  explicit FakeHtmlDocuments(Clock& clock) : clock_(clock) {}

  std::unique_ptr<HtmlDocument> GetHtmlDocument(WindowHandle view) override;

  std::map<WindowHandle, FakeHtmlPage> pages;
  int requests = 0;

 private:
  Clock& clock_;
};

}  // namespace tapwright::testing
