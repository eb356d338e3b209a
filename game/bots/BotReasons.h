#pragma once
// BotReasons: a small ring of the last reasons a bot changed its target or mode, with the
// game time of each. Reasons are fixed texts, so noting one allocates nothing.
#include <array>
#include <string>

class BotReasons {
  public:
    static constexpr int kSize = 8;
    struct Entry {
        double t = 0;
        const char* why = "";
    };
    // Adds a reason, dropping the oldest when full.
    void Add(double t, const char* why) {
        ring_[(first_ + size_) % kSize] = {t, why};
        if (size_ < kSize) ++size_;
        else first_ = (first_ + 1) % kSize;
    }
    int size() const { return size_; }
    // i = 0 is the oldest kept entry.
    const Entry& at(int i) const { return ring_[(first_ + i) % kSize]; }
    const char* last() const { return size_ ? at(size_ - 1).why : ""; }
    // "why@t, why@t, ..." oldest first.
    std::string Joined() const;

  private:
    std::array<Entry, kSize> ring_{};
    int first_ = 0;
    int size_ = 0;
};
