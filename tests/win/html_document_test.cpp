/*
 * Checks the HTML document wrappers from two sides. One group hands MakeHtmlDocument a page built
 * of fake dispatch objects, then looks at what the wrappers return, what lands in the page's
 * fields and how the calls were made, down to argument order and named arguments. When such a test
 * ends, the page's objects must be back at zero references. The other group gives window handles
 * to Win32HtmlDocuments, some of them from a window on its own thread that counts the requests it
 * gets and can be kept from answering.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop_suite.h"
#include "fake_dispatch.h"
#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_html_document.h"

namespace tapwright {
namespace {

using testing::DispatchCall;
using testing::FakeDispatch;
using testing::IntProperty;
using testing::ObjectProperty;
using testing::TextProperty;

WindowHandle H(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// A null object becomes VT_NULL with S_OK, so "no such item" is a call that succeeds and hands out
// nothing, not an error. AddRef gives the caller a reference of its own, which it must release for
// the count in TearDown to come out at zero.
HRESULT Give(VARIANT* result, FakeDispatch* object) {
  if (object == nullptr) {
    result->vt = VT_NULL;
    return S_OK;
  }
  result->vt = VT_DISPATCH;
  result->pdispVal = object;
  object->AddRef();
  return S_OK;
}

// Either bit is enough because a script-style call sets both: DISPATCH_METHOD |
// DISPATCH_PROPERTYGET is 1 | 2 = 3, which a comparison with one flag would refuse.
bool IsItemCall(WORD kind) { return (kind & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) != 0; }

// A property put as a script engine makes it: one argument, named as the value put.
bool IsPut(const DISPPARAMS& parameters, WORD kind) {
  // The order matters: rgdispidNamedArgs is read only after cNamedArgs is known to be 1, so a call
  // without named arguments never touches the array.
  return kind == DISPATCH_PROPERTYPUT && parameters.cArgs == 1 && parameters.cNamedArgs == 1 &&
         parameters.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
}

// An empty optional means nothing was ever written. Reads through the object turn that into an
// empty text or VARIANT_FALSE, so a test that must tell "not written" from "written" looks at
// these fields directly.
struct FakeElement {
  FakeDispatch object;
  std::optional<std::wstring> value;
  std::optional<VARIANT_BOOL> checked;
};

// A small form as a browser's document model would hand it out:
//   <input type=text name=q> <input type=radio name=choice> <input type=radio name=choice> <div>
// in two forms, the div outside them. Only what the program reaches is there.
class FakePage {
 public:
  FakePage() {
    DefineInput(elements[0], L"text", L"q");
    DefineInput(elements[1], L"radio", L"choice");
    DefineInput(elements[2], L"radio", L"choice");
    elements[3].object.Define(L"tagName", TextProperty(L"DIV"));

    all.Define(L"length", IntProperty(4));
    all.Define(L"item", [this](const DISPPARAMS& p, WORD kind, VARIANT* result) -> HRESULT {
      // Arguments count by position alone here, so a call that names one is refused.
      if (!IsItemCall(kind) || p.cNamedArgs != 0) return DISP_E_MEMBERNOTFOUND;
      if (p.cArgs == 1 && p.rgvarg[0].vt == VT_I4) {
        const LONG index = p.rgvarg[0].lVal;
        // Indexes 0 to 3 give an element; 4 and -1 both give a null answer with S_OK.
        return Give(result, index >= 0 && index < 4 ? &elements[index].object : nullptr);
      }
      if (p.cArgs == 1 && p.rgvarg[0].vt == VT_BSTR) {
        const std::wstring name = p.rgvarg[0].bstrVal;
        if (name == L"q") return Give(result, &elements[0].object);
        // A name that one element has gives that element, a name that two share gives a
        // collection. That is why "choice" has a length and "q" has none.
        return Give(result, name == L"choice" ? &choices : nullptr);
      }
      // item(name, k): Invoke has the arguments last first.
      if (p.cArgs == 2) {
        // For item("choice", 1), rgvarg[0] holds the I4 1 and rgvarg[1] the BSTR. A caller that
        // fills the array in reading order ends here with a type mismatch.
        if (p.rgvarg[1].vt != VT_BSTR || p.rgvarg[0].vt != VT_I4) return DISP_E_TYPEMISMATCH;
        return Give(result, Named(p.rgvarg[1].bstrVal, p.rgvarg[0].lVal));
      }
      return DISP_E_BADPARAMCOUNT;
    });
    choices.Define(L"length", IntProperty(2));
    choices.Define(L"item", [this](const DISPPARAMS& p, WORD kind, VARIANT* result) -> HRESULT {
      // Takes an index and nothing else. WhatAPageCannotGiveReadsAsNothing relies on this refusal
      // when it uses the collection as the `all` of a page and asks it for a name.
      if (!IsItemCall(kind) || p.cArgs != 1 || p.rgvarg[0].vt != VT_I4) return DISP_E_MEMBERNOTFOUND;
      return Give(result, Named(L"choice", p.rgvarg[0].lVal));
    });

    forms.Define(L"length", IntProperty(2));
    forms.Define(L"item", [this](const DISPPARAMS& p, WORD kind, VARIANT* result) -> HRESULT {
      if (!IsItemCall(kind) || p.cArgs != 1 || p.rgvarg[0].vt != VT_I4) return DISP_E_MEMBERNOTFOUND;
      const LONG k = p.rgvarg[0].lVal;
      return Give(result, k >= 0 && k < 2 ? &form[k] : nullptr);
    });
    for (std::size_t k = 0; k < form.size(); ++k) {
      // k is captured by value so that each form keeps counting into its own slot; a reference
      // would outlive the loop variable.
      form[k].Define(L"submit", [this, k](const DISPPARAMS& p, WORD kind, VARIANT*) -> HRESULT {
        if ((kind & DISPATCH_METHOD) == 0 || p.cArgs != 0) return DISP_E_MEMBERNOTFOUND;
        ++submits[k];
        return S_OK;
      });
    }

    document.Define(L"readyState", TextProperty(L"complete"));
    document.Define(L"url", TextProperty(L"https://example.test/検索"));
    document.Define(L"all", ObjectProperty(&all));
    document.Define(L"forms", ObjectProperty(&forms));
  }
  // The handlers hold `this` and references into `elements`. A copied page would carry handlers
  // that still answer from, and write to, the first one.
  FakePage(const FakePage&) = delete;
  FakePage& operator=(const FakePage&) = delete;

  // TearDown checks just what is listed here, so an object added to the page must be added to this
  // list too, or a leaked reference to it goes unnoticed.
  std::vector<FakeDispatch*> Everything() {
    std::vector<FakeDispatch*> objects = {&document, &all, &choices, &forms, &form[0], &form[1]};
    for (FakeElement& element : elements) objects.push_back(&element.object);
    return objects;
  }

  FakeDispatch document;
  FakeDispatch all;
  FakeDispatch choices;
  FakeDispatch forms;
  std::array<FakeDispatch, 2> form;
  std::array<int, 2> submits{};
  std::array<FakeElement, 4> elements;

 private:
  FakeDispatch* Named(const std::wstring& name, LONG k) {
    if (name == L"q" && k == 0) return &elements[0].object;
    // The two radio buttons sit at 1 and 2, so ("choice", 1) is elements[2].
    if (name == L"choice" && (k == 0 || k == 1)) return &elements[1 + k].object;
    return nullptr;
  }

  static void DefineInput(FakeElement& element, const wchar_t* type, const wchar_t* name) {
    element.object.Define(L"tagName", TextProperty(L"INPUT"));
    element.object.Define(L"type", TextProperty(type));
    element.object.Define(L"name", TextProperty(name));
    element.object.Define(L"value", [&element](const DISPPARAMS& p, WORD kind, VARIANT* result) -> HRESULT {
      // Unlike `item`, a read must carry the get flag alone. A call with the method flag added
      // falls through to IsPut and is refused as an unknown member.
      if (kind == DISPATCH_PROPERTYGET && p.cArgs == 0) {
        const std::wstring value = element.value.value_or(L"");
        result->vt = VT_BSTR;
        // The new string belongs to the caller, which frees it with the VARIANT. Passing the
        // length keeps zero characters inside the text.
        result->bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
        return S_OK;
      }
      if (!IsPut(p, kind)) return DISP_E_MEMBERNOTFOUND;
      if (p.rgvarg[0].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
      // SysStringLen reads the stored length, so text with zero characters inside arrives whole,
      // and it gives 0 for a null BSTR, which stands for an empty string.
      element.value = std::wstring(p.rgvarg[0].bstrVal, SysStringLen(p.rgvarg[0].bstrVal));
      return S_OK;
    });
    element.object.Define(L"checked", [&element](const DISPPARAMS& p, WORD kind, VARIANT* result) -> HRESULT {
      if (kind == DISPATCH_PROPERTYGET && p.cArgs == 0) {
        result->vt = VT_BOOL;
        result->boolVal = element.checked.value_or(VARIANT_FALSE);
        return S_OK;
      }
      if (!IsPut(p, kind)) return DISP_E_MEMBERNOTFOUND;
      const VARIANT& v = p.rgvarg[0];
      // VARIANT_TRUE is -1, so a caller that stores a C++ true as 1 is refused here instead of
      // passing unnoticed.
      if (v.vt != VT_BOOL || (v.boolVal != VARIANT_TRUE && v.boolVal != VARIANT_FALSE)) {
        return DISP_E_TYPEMISMATCH;
      }
      element.checked = v.boolVal;
      return S_OK;
    });
  }
};

class HtmlDocumentTest : public ::testing::Test {
 protected:
  // Every test lets go of its documents and elements before this.
  void TearDown() override {
    // The wrappers are locals of the test bodies and are gone by now, while page_ still lives. A
    // count above 0 is a reference kept, one below 0 a release too many.
    for (FakeDispatch* object : page_.Everything()) {
      EXPECT_EQ(object->references(), 0) << "a reference was kept or released twice";
    }
  }

  FakePage page_;
};

TEST_F(HtmlDocumentTest, ReadsTheStateAndEveryElementInOrder) {
  const std::unique_ptr<HtmlDocument> document = MakeHtmlDocument(&page_.document);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->ReadyState(), "complete");
  EXPECT_EQ(document->AllLength(), 4);

  struct ElementCase {
    std::int32_t index;
    std::optional<std::string> tagName;
    std::optional<std::string> type;
  };
  const std::vector<ElementCase> cases = {
      {0, "INPUT", "text"},
      {1, "INPUT", "radio"},
      {2, "INPUT", "radio"},
      {3, "DIV", std::nullopt},  // a member the element does not have
  };
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.index);
    const std::unique_ptr<HtmlElement> element = document->AllItem(c.index);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->TagName(), c.tagName);
    EXPECT_EQ(element->Type(), c.type);
  }
  EXPECT_EQ(document->AllItem(4), nullptr) << "past the end, where the collection gives null";
  EXPECT_EQ(document->AllItem(-1), nullptr);
  // The index reaches the page unchanged, as I4 -1. The null for -1 therefore comes from the
  // collection's answer and not from a range check made before the call.
  EXPECT_EQ(page_.all.calls().back(),
            (DispatchCall{L"item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {L"I4 -1"}}));
}

TEST_F(HtmlDocumentTest, ReadsTheAddressAndWhatTheFieldsHold) {
  page_.elements[0].value = L"マクロ macro";
  page_.elements[1].checked = VARIANT_TRUE;
  const std::unique_ptr<HtmlDocument> document = MakeHtmlDocument(&page_.document);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->Url(), "https://example.test/検索");

  struct ElementCase {
    std::int32_t index;
    std::optional<std::string> name;
    std::optional<std::string> value;
    std::optional<bool> checked;
  };
  // Two kinds of nothing are kept apart: an input whose fields were never written still reads as
  // an empty value and false, while the div, which lacks the members, reads as nullopt.
  const std::vector<ElementCase> cases = {
      {0, "q", "マクロ macro", false},
      {1, "choice", "", true},
      {2, "choice", "", false},
      {3, std::nullopt, std::nullopt, std::nullopt},  // members the element does not have
  };
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.index);
    const std::unique_ptr<HtmlElement> element = document->AllItem(c.index);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Name(), c.name);
    EXPECT_EQ(element->Value(), c.value);
    EXPECT_EQ(element->Checked(), c.checked);
  }
}

TEST_F(HtmlDocumentTest, FindsElementsByNameWithTheNameFirstAndTheIndexSecond) {
  const std::unique_ptr<HtmlDocument> document = MakeHtmlDocument(&page_.document);
  ASSERT_NE(document, nullptr);

  const std::unique_ptr<HtmlElement> second = document->NamedItem("choice", 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(page_.all.calls().back(),
            (DispatchCall{L"item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {L"I4 1", L"BSTR choice"}}))
      << "Invoke takes the last argument first";
  // Which element came back shows in where a write lands.
  ASSERT_TRUE(second->SetValue("二番目"));
  EXPECT_EQ(page_.elements[2].value, L"二番目");
  EXPECT_EQ(page_.elements[1].value, std::nullopt);

  EXPECT_NE(document->NamedItem("q", 0), nullptr);
  EXPECT_EQ(document->NamedItem("choice", 2), nullptr);
  EXPECT_EQ(document->NamedItem("nobody", 0), nullptr);

  EXPECT_EQ(document->NamedLength("choice"), 2);
  EXPECT_EQ(document->NamedLength("q"), std::nullopt) << "a single element, which has no length";
  EXPECT_EQ(document->NamedLength("nobody"), std::nullopt);
  // Here the name goes alone, without an index. That form makes the page answer with the whole
  // collection for a shared name, and with null for this one.
  EXPECT_EQ(page_.all.calls().back(),
            (DispatchCall{L"item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {L"BSTR nobody"}}));
}

TEST_F(HtmlDocumentTest, WritesValuesAndCheckMarksAsPropertyPuts) {
  const std::unique_ptr<HtmlDocument> document = MakeHtmlDocument(&page_.document);
  ASSERT_NE(document, nullptr);
  const std::unique_ptr<HtmlElement> text = document->AllItem(0);
  const std::unique_ptr<HtmlElement> radio = document->AllItem(1);
  const std::unique_ptr<HtmlElement> div = document->AllItem(3);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(radio, nullptr);
  ASSERT_NE(div, nullptr);

  // The recorded call checked after the loop is the one made for the last value, so a change to
  // this list or its order also changes that expectation.
  for (const std::string value : {"日本語の値 ①～😀", ""}) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(text->SetValue(value));
    EXPECT_EQ(page_.elements[0].value, Utf8ToWide(value));
  }
  // The last part is the named argument DISPID_PROPERTYPUT. Without it IsPut fails and the page
  // refuses the write.
  EXPECT_EQ(page_.elements[0].object.calls().back(),
            (DispatchCall{L"value", DISPATCH_PROPERTYPUT, {L"BSTR "}, {DISPID_PROPERTYPUT}}));

  // Goes on, off and on again, so clearing a mark is covered as well as setting it, and the last
  // call recorded is a put of VARIANT_TRUE, shown as -1.
  for (const bool checked : {true, false, true}) {
    SCOPED_TRACE(checked);
    ASSERT_TRUE(radio->SetChecked(checked));
    EXPECT_EQ(page_.elements[1].checked, checked ? VARIANT_TRUE : VARIANT_FALSE);
  }
  EXPECT_EQ(page_.elements[1].object.calls().back(),
            (DispatchCall{L"checked", DISPATCH_PROPERTYPUT, {L"BOOL -1"}, {DISPID_PROPERTYPUT}}));

  EXPECT_FALSE(div->SetValue("x")) << "a member the element does not have";
  EXPECT_FALSE(div->SetChecked(true));
  EXPECT_EQ(div->Type(), std::nullopt);
}

// Both counters are compared each time, so a submit that reached the wrong form would show. Form 2
// comes back as null from the collection, which must give false and leave the counts at {1, 1}.
TEST_F(HtmlDocumentTest, SubmitsOnlyTheFormAsked) {
  const std::unique_ptr<HtmlDocument> document = MakeHtmlDocument(&page_.document);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->SubmitForm(1));
  EXPECT_EQ(page_.submits, (std::array<int, 2>{0, 1}));
  EXPECT_TRUE(document->SubmitForm(0));
  EXPECT_EQ(page_.submits, (std::array<int, 2>{1, 1}));
  EXPECT_FALSE(document->SubmitForm(2)) << "no third form";
  EXPECT_EQ(page_.submits, (std::array<int, 2>{1, 1}));
}

// Pages that are not what the program expects: none of it may stop a script.
TEST_F(HtmlDocumentTest, WhatAPageCannotGiveReadsAsNothing) {
  FakeDispatch bare;
  FakeDispatch odd;
  // A number where text is expected: it must read as nothing and not be converted to "4".
  odd.Define(L"readyState", IntProperty(4));
  odd.Define(L"all", ObjectProperty(&page_.choices));  // an object, but its item(name) is refused
  odd.Define(L"forms", ObjectProperty(nullptr));
  FakeDispatch refusing;
  refusing.Define(L"readyState", [](const DISPPARAMS&, WORD, VARIANT*) -> HRESULT { return E_FAIL; });
  // This call succeeds but yields a string, so looking at the HRESULT alone is not enough; the
  // type of the result has to be checked before it is used as an object.
  refusing.Define(L"all", [](const DISPPARAMS&, WORD, VARIANT* result) -> HRESULT {
    result->vt = VT_BSTR;
    result->bstrVal = SysAllocString(L"not a collection");
    return S_OK;
  });
  refusing.Define(L"forms", [](const DISPPARAMS&, WORD, VARIANT*) -> HRESULT { return DISP_E_EXCEPTION; });

  const std::vector<std::pair<const char*, FakeDispatch*>> pages = {
      {"an object without any of the members", &bare},
      {"members of the wrong kinds", &odd},
      {"members that fail", &refusing},
  };
  for (const auto& [what, page] : pages) {
    SCOPED_TRACE(what);
    {
      const std::unique_ptr<HtmlDocument> document = MakeHtmlDocument(page);
      ASSERT_NE(document, nullptr);
      EXPECT_EQ(document->ReadyState(), std::nullopt);
      EXPECT_EQ(document->NamedLength("choice"), std::nullopt);
      EXPECT_EQ(document->NamedItem("choice", 0), nullptr);
      EXPECT_FALSE(document->SubmitForm(0));
    }
    // These pages are locals that TearDown does not see, so their counts are checked here. The
    // inner block has ended by then, which makes the document drop its references first.
    EXPECT_EQ(page->references(), 0);
  }
  EXPECT_EQ(MakeHtmlDocument(nullptr), nullptr);
}

// A page view window of its own thread that answers the document request with a given value, and can be
// held busy, as a page that runs a long script is.
class ViewWindow {
 public:
  explicit ViewWindow(LRESULT answer) : answer_(answer) {
    // Windows delivers a window's messages to the thread that created it, so Run both creates the
    // window and pumps for it. The constructor waits for started_, after which window_ no longer
    // changes and can be read without the lock; it is null if creation failed.
    thread_ = std::thread([this] { Run(); });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return started_; });
  }
  ~ViewWindow() {
    // Release has to come first: a held thread reads no messages, would never see WM_CLOSE, and
    // join would wait forever. WM_CLOSE then leads through DefWindowProcW to WM_DESTROY, whose
    // quit message ends the loop in Run.
    Release();
    if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  ViewWindow(const ViewWindow&) = delete;
  ViewWindow& operator=(const ViewWindow&) = delete;

  HWND window() const { return window_; }
  int requests() const { return requests_; }
  // Keeps the window's thread away from its messages until Release.
  void Hold() {
    // held_ is set before the message is posted, or the handler would find nothing to wait for.
    // Hold returns once the handler has set holding_, so a request sent afterwards is sure to find
    // the thread busy.
    std::unique_lock lock(mutex_);
    held_ = true;
    PostMessageW(window_, kHoldMessage, 0, 0);
    changed_.wait(lock, [this] { return holding_; });
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      // Changed under the lock so that the held thread cannot miss it between testing held_ and
      // going to sleep.
      held_ = false;
    }
    changed_.notify_all();
  }

 private:
  static constexpr UINT kHoldMessage = WM_APP + 2;

  void Run() {
    // The same text gives the same message number in every process of the session, which is how a
    // sender's request is recognised. Registered before the window exists, since messages already
    // arrive during CreateWindowExW; 0 means failure, and HandleMessage then matches nothing.
    request_ = RegisterWindowMessageW(L"WM_HTML_GETOBJECT");
    constexpr wchar_t kClassName[] = L"TapwrightTestPageView";
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, kClassName, BoundWindowProcedure<ViewWindow>, nullptr, nullptr);
    const HWND window =
        CreateWindowExW(0, kClassName, L"page", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, instance, this);
    {
      std::lock_guard lock(mutex_);
      window_ = window;
      started_ = true;
    }
    changed_.notify_all();
    MSG message;
    while (window != nullptr && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  }

  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (request_ != 0 && message == request_) {
      ++requests_;
      return answer_;
    }
    if (message == kHoldMessage) {
      std::unique_lock lock(mutex_);
      holding_ = true;
      changed_.notify_all();
      // Waiting inside the handler is what makes the window busy: the thread takes no further
      // messages until it returns. The wait gives up the mutex, so Hold can wake and Release can
      // clear held_.
      changed_.wait(lock, [this] { return !held_; });
      holding_ = false;
      return 0;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
  }

  const LRESULT answer_;
  UINT request_ = 0;
  // Counted on the window's thread and read on the test's thread, hence atomic.
  std::atomic<int> requests_ = 0;
  HWND window_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  bool held_ = false;
  bool holding_ = false;
  std::thread thread_;
};

// Wine has no HTML engine here, so no window hands out a real document: what is checked is that the request
// is made and that every way of not getting an answer gives nothing.
class HtmlDocumentsTest : public testing::DesktopSuite {
 protected:
  Win32HtmlDocuments documents_;
};

TEST_F(HtmlDocumentsTest, WindowsThatAreNoPageViewsGiveNoDocument) {
  const HWND destroyed = CreateWindowExW(0, L"Static", L"gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         GetModuleHandleW(nullptr), nullptr);
  // The handle's value is kept after the window is gone, so the list below also tries a handle
  // that is not zero but names no window.
  DestroyWindow(destroyed);
  const std::vector<std::pair<const char*, WindowHandle>> windows = {
      {"the fixture", H(fixture_->window())},
      {"the fixture's edit", H(fixture_->edit())},
      {"notepad", H(notepad_->window())},
      {"notepad's Edit", H(notepad_->edit())},
      {"no window", 0},
      {"the broadcast handle", 0xFFFF},
      {"a destroyed window", H(destroyed)},
  };
  for (const auto& [what, window] : windows) {
    SCOPED_TRACE(what);
    EXPECT_EQ(documents_.GetHtmlDocument(window), nullptr);
  }
}

TEST_F(HtmlDocumentsTest, AsksTheViewOnceAndTakesNoAnswerThatIsNoDocument) {
  // 0: no document; anything else must name an object that was handed out, and these name none.
  for (const LRESULT answer : {LRESULT{0}, LRESULT{0xC123}, LRESULT{-1}}) {
    SCOPED_TRACE(answer);
    // A new view for each answer, so its request count starts at 0 and the 1 expected below means
    // one request without a retry.
    ViewWindow view(answer);
    ASSERT_NE(view.window(), nullptr);
    EXPECT_EQ(documents_.GetHtmlDocument(H(view.window())), nullptr);
    EXPECT_EQ(view.requests(), 1);
  }
}

TEST_F(HtmlDocumentsTest, AViewThatDoesNotAnswerGivesNoDocument) {
  ViewWindow view(0);
  ASSERT_NE(view.window(), nullptr);
  view.Hold();
  // The view is let go only after this call returns, so the call has to give up waiting by itself;
  // otherwise the test would hang here.
  EXPECT_EQ(documents_.GetHtmlDocument(H(view.window())), nullptr);
  // Read while the view is still held, so no late request can change the count during the check.
  EXPECT_EQ(view.requests(), 0);
  view.Release();
}

}  // namespace
}  // namespace tapwright
