#pragma once
// The pointer a touch control is held by. A copy (Instantiate) is never held: the pointer
// belongs to the original.
#include <optional>

class HeldPointer {
  public:
    HeldPointer() = default;
    HeldPointer(const HeldPointer&) {}
    HeldPointer& operator=(const HeldPointer&) { return *this; }

    bool held() const { return id_.has_value(); }
    // Whether the control is held by this pointer.
    bool Is(int pointerId) const { return id_ == pointerId; }
    void Take(int pointerId) { id_ = pointerId; }
    void Clear() { id_.reset(); }

  private:
    std::optional<int> id_;
};
