#include "support/fake_html.h"

namespace tapwright::testing {
namespace {

class Element final : public HtmlElement {
 public:
  explicit Element(FakeHtmlElement& element) : element_(element) {}
  std::optional<std::string> Type() override { return element_.type; }
  std::optional<std::string> TagName() override { return element_.tagName; }
  std::optional<std::string> Name() override { return element_.name; }
  std::optional<std::string> Value() override { return element_.value; }
  std::optional<bool> Checked() override { return element_.checked; }
  bool SetValue(std::string_view value) override {
    element_.value = value;
    return true;
  }
  bool SetChecked(bool checked) override {
    element_.checked = checked;
    return true;
  }

 private:
  FakeHtmlElement& element_;
};

class Document final : public HtmlDocument {
 public:
  Document(FakeHtmlPage& page, Clock& clock) : page_(page), clock_(clock) {}

  std::optional<std::string> ReadyState() override {
    ++page_.readyStateReads;
    const bool complete = static_cast<std::int32_t>(clock_.NowMilliseconds() - page_.completeAt) >= 0;
    return complete ? "complete" : "loading";
  }
  std::optional<std::string> Url() override { return page_.url; }
  std::optional<std::int32_t> AllLength() override {
    return static_cast<std::int32_t>(page_.elements.size());
  }
  std::unique_ptr<HtmlElement> AllItem(std::int32_t index) override {
    if (index < 0 || static_cast<std::size_t>(index) >= page_.elements.size()) return nullptr;
    return std::make_unique<Element>(page_.elements[static_cast<std::size_t>(index)]);
  }
  std::optional<std::int32_t> NamedLength(std::string_view name) override {
    const std::vector<FakeHtmlElement*> found = Named(name);
    if (found.size() < 2) return std::nullopt;
    return static_cast<std::int32_t>(found.size());
  }
  std::unique_ptr<HtmlElement> NamedItem(std::string_view name, std::int32_t k) override {
    const std::vector<FakeHtmlElement*> found = Named(name);
    if (k < 0 || static_cast<std::size_t>(k) >= found.size()) return nullptr;
    return std::make_unique<Element>(*found[static_cast<std::size_t>(k)]);
  }
  bool SubmitForm(std::int32_t k) override {
    if (k < 0 || k >= page_.forms) return false;
    page_.submitted.push_back(k);
    return true;
  }

 private:
  std::vector<FakeHtmlElement*> Named(std::string_view name) {
    std::vector<FakeHtmlElement*> found;
    for (FakeHtmlElement& element : page_.elements) {
      // An element whose name and id both match is listed once.
      if (element.name == name || element.id == name) found.push_back(&element);
    }
    return found;
  }

  FakeHtmlPage& page_;
  Clock& clock_;
};

}  // namespace

std::unique_ptr<HtmlDocument> FakeHtmlDocuments::GetHtmlDocument(WindowHandle view) {
  // Requests for a view without a page count too.
  ++requests;
  const auto found = pages.find(view);
  if (found == pages.end()) return nullptr;
  return std::make_unique<Document>(found->second, clock_);
}

}  // namespace tapwright::testing
