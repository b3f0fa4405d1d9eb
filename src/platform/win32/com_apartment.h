#pragma once

namespace tapwright {

// The calling thread's membership of a single-threaded COM apartment, for as long as this object lives.
// Nested memberships are counted by COM, so every object that needs COM may hold one. A thread that already
// belongs to a multithreaded apartment stays there, and COM calls still work from it.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool joined_ = false;
};

}  // namespace tapwright
