#pragma once
// A float curve over a state's normalised time (0 = state start, 1 = its end), sampled
// piecewise linearly between keys and held flat beyond the first and last key.
#include <vector>

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

  private:
    std::vector<Keyframe> keys_;
};
