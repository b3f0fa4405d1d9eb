#pragma once
#include <memory>

#include "platform/html_document.h"
#include "platform/win32/com_apartment.h"

struct IDispatch;

namespace tapwright {

// Asks a page view window (Internet Explorer_Server) for its document through WM_HTML_GETOBJECT. The
// documents are used from the thread that got them.
class Win32HtmlDocuments final : public HtmlDocuments {
 public:
  std::unique_ptr<HtmlDocument> GetHtmlDocument(WindowHandle view) override;

 private:
  ComApartment apartment_;
};

// A document reached through late-bound calls on its IDispatch alone, as a script engine would: pages and
// browser versions differ in the interfaces they give, not in the names of these members. Keeps a reference
// of its own to document; nothing for a null one.
std::unique_ptr<HtmlDocument> MakeHtmlDocument(IDispatch* document);

}  // namespace tapwright
