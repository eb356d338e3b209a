#pragma once
// A per-frame accumulator: amounts added while frame k is current (during it or after
// it ended) are read in frame k + 1 and in no other frame. Two slots suffice, since
// only the frame being read and the next one can hold amounts.
#include <cstdint>

template <class T>
class FrameSum {
  public:
    // Adds v to the amount read in frame `frame`.
    void Add(const T& v, int64_t frame) {
        for (Slot& s : slots_) {
            if (s.frame == frame) {
                s.sum += v;
                return;
            }
        }
        Slot& older = slots_[0].frame < slots_[1].frame ? slots_[0] : slots_[1];
        older.frame = frame;
        older.sum = v;
    }
    // The amount read in `frame` (zero when nothing was added for it).
    T Get(int64_t frame) const {
        for (const Slot& s : slots_)
            if (s.frame == frame) return s.sum;
        return T{};
    }
    void Clear() { slots_[0] = slots_[1] = Slot{}; }

  private:
    struct Slot {
        int64_t frame = -1;
        T sum{};
    };
    Slot slots_[2];
};
