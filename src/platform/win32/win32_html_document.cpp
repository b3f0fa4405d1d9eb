#include "platform/win32/win32_html_document.h"

#include <windows.h>
#include <oleacc.h>

#include <array>
#include <cstdint>
#include <utility>

#include "platform/win32/win32_dispatch.h"

namespace tapwright {
namespace {

// Long enough for a page that is busy loading; a view that does not answer in time gives no document.
constexpr UINT kAnswerTimeoutMs = 1000;
// IHTMLDocument2, written out here rather than pulling in all of mshtml.h.
constexpr GUID kHtmlDocument2Id = {
    0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
// Collections' item() is a method that some documents expose as a property with arguments.
constexpr WORD kItemCall = DISPATCH_METHOD | DISPATCH_PROPERTYGET;

class Win32HtmlElement final : public HtmlElement {
 public:
  explicit Win32HtmlElement(ComRef<IDispatch> element) : element_(std::move(element)) {}

  std::optional<std::string> Type() override { return GetText(element_.get(), L"type"); }
  std::optional<std::string> TagName() override { return GetText(element_.get(), L"tagName"); }
  std::optional<std::string> Name() override { return GetText(element_.get(), L"name"); }
  std::optional<std::string> Value() override { return GetText(element_.get(), L"value"); }
  std::optional<bool> Checked() override { return GetBool(element_.get(), L"checked"); }
  bool SetValue(std::string_view value) override {
    std::optional<Variant> text = Variant::Text(value);
    return text && PutProperty(element_.get(), L"value", std::move(*text));
  }
  bool SetChecked(bool checked) override {
    return PutProperty(element_.get(), L"checked", Variant::Bool(checked));
  }

 private:
  // Its references end before the apartment membership does.
  ComApartment apartment_;
  ComRef<IDispatch> element_;
};

std::unique_ptr<HtmlElement> ElementOf(ComRef<IDispatch> element) {
  if (!element) return nullptr;
  return std::make_unique<Win32HtmlElement>(std::move(element));
}

class Win32HtmlDocument final : public HtmlDocument {
 public:
  explicit Win32HtmlDocument(ComRef<IDispatch> document) : document_(std::move(document)) {}

  std::optional<std::string> ReadyState() override { return GetText(document_.get(), L"readyState"); }
  std::optional<std::string> Url() override { return GetText(document_.get(), L"url"); }

  std::optional<std::int32_t> AllLength() override { return GetInt(All().get(), L"length"); }

  std::unique_ptr<HtmlElement> AllItem(std::int32_t index) override {
    std::array<Variant, 1> arguments{Variant::Int(index)};
    return ElementOf(GetDispatch(All().get(), L"item", kItemCall, arguments));
  }

  std::optional<std::int32_t> NamedLength(std::string_view name) override {
    std::optional<Variant> text = Variant::Text(name);
    if (!text) return std::nullopt;
    std::array<Variant, 1> arguments{std::move(*text)};
    // Several elements of that name come as a collection; a single one is an element, which has no length.
    const ComRef<IDispatch> named = GetDispatch(All().get(), L"item", kItemCall, arguments);
    return GetInt(named.get(), L"length");
  }

  std::unique_ptr<HtmlElement> NamedItem(std::string_view name, std::int32_t k) override {
    std::optional<Variant> text = Variant::Text(name);
    if (!text) return nullptr;
    std::array<Variant, 2> arguments{std::move(*text), Variant::Int(k)};
    return ElementOf(GetDispatch(All().get(), L"item", kItemCall, arguments));
  }

  bool SubmitForm(std::int32_t k) override {
    const ComRef<IDispatch> forms = GetDispatch(document_.get(), L"forms", DISPATCH_PROPERTYGET);
    std::array<Variant, 1> arguments{Variant::Int(k)};
    const ComRef<IDispatch> form = GetDispatch(forms.get(), L"item", kItemCall, arguments);
    return CallMethod(form.get(), L"submit");
  }

 private:
  // Asked for each time: scripts on the page change it.
  ComRef<IDispatch> All() { return GetDispatch(document_.get(), L"all", DISPATCH_PROPERTYGET); }

  ComApartment apartment_;
  ComRef<IDispatch> document_;
};

}  // namespace

std::unique_ptr<HtmlDocument> MakeHtmlDocument(IDispatch* document) {
  if (document == nullptr) return nullptr;
  return std::make_unique<Win32HtmlDocument>(ComRef<IDispatch>::Share(document));
}

std::unique_ptr<HtmlDocument> Win32HtmlDocuments::GetHtmlDocument(WindowHandle view) {
  const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(view));
  // Not a window: a null or broadcast handle would send the request to every top-level window.
  if (view == 0 || !::IsWindow(window)) return nullptr;
  const UINT request = ::RegisterWindowMessageW(L"WM_HTML_GETOBJECT");
  if (request == 0) return nullptr;
  DWORD_PTR answer = 0;
  if (!::SendMessageTimeoutW(window, request, 0, 0, SMTO_ABORTIFHUNG, kAnswerTimeoutMs, &answer) ||
      answer == 0) {
    return nullptr;
  }
  ComRef<IUnknown> document;
  if (FAILED(::ObjectFromLresult(static_cast<LRESULT>(answer), kHtmlDocument2Id, 0,
                                 reinterpret_cast<void**>(document.put()))) ||
      !document) {
    return nullptr;
  }
  ComRef<IDispatch> dispatch;
  if (FAILED(document->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.put()))) ||
      !dispatch) {
    return nullptr;
  }
  return std::make_unique<Win32HtmlDocument>(std::move(dispatch));
}

}  // namespace tapwright
