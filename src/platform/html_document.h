#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window_handle.h"

namespace tapwright {

// The few members of a web page's document object that form filling relies on. A member that the page
// cannot give reads as nothing, and a write it refuses returns false: pages differ, and none of this may
// stop a script.
class HtmlElement {
 public:
  virtual ~HtmlElement() = default;
  virtual std::optional<std::string> Type() = 0;
  virtual std::optional<std::string> TagName() = 0;
  virtual std::optional<std::string> Name() = 0;
  // For a selection list, the value of the option chosen.
  virtual std::optional<std::string> Value() = 0;
  virtual std::optional<bool> Checked() = 0;
  virtual bool SetValue(std::string_view value) = 0;
  virtual bool SetChecked(bool checked) = 0;
};

class HtmlDocument {
 public:
  virtual ~HtmlDocument() = default;
  // "complete" once the page has loaded.
  virtual std::optional<std::string> ReadyState() = 0;
  // The address of the page.
  virtual std::optional<std::string> Url() = 0;
  // All: every element, in document order.
  virtual std::optional<std::int32_t> AllLength() = 0;
  virtual std::unique_ptr<HtmlElement> AllItem(std::int32_t index) = 0;
  // All(name): the elements whose name or id is name; All(name, k), the k-th of them from 0.
  virtual std::optional<std::int32_t> NamedLength(std::string_view name) = 0;
  virtual std::unique_ptr<HtmlElement> NamedItem(std::string_view name, std::int32_t k) = 0;
  // Forms(k).submit
  virtual bool SubmitForm(std::int32_t k) = 0;
};

// The document behind a browser's page view window.
class HtmlDocuments {
 public:
  virtual ~HtmlDocuments() = default;
  // Nothing when the window hands out no document, or does not answer within a second.
  virtual std::unique_ptr<HtmlDocument> GetHtmlDocument(WindowHandle view) = 0;
};

}  // namespace tapwright
