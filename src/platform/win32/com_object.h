#pragma once
#include <windows.h>
#include <unknwn.h>

#include <utility>

namespace tapwright {

// The IUnknown part of a COM object of one interface, made with new: it starts with one reference, which its
// maker holds, and deletes itself with its last Release. Derived classes keep their destructors private or
// protected, so nobody deletes one behind COM's back.
template <typename Interface, const IID& kInterfaceId>
class ComObject : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) noexcept override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, kInterfaceId)) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() noexcept override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() noexcept override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  LONG references_ = 1;
};

// One counted reference to a COM object, released at the end of its life.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  // Takes over a reference the caller holds, as a function that hands one out gives it.
  explicit ComRef(T* object) : object_(object) {}
  // Keeps a reference of its own to object, which may be null.
  static ComRef Share(T* object) {
    if (object != nullptr) object->AddRef();
    return ComRef(object);
  }
  ~ComRef() { Reset(); }
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // Where a function that hands out a reference puts it; whatever was held before is released first.
  T** put() {
    Reset();
    return &object_;
  }
  void Reset() noexcept {
    if (object_ != nullptr) std::exchange(object_, nullptr)->Release();
  }

 private:
  T* object_ = nullptr;
};

}  // namespace tapwright
