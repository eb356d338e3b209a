#pragma once
// Game time, reached statically: Time::deltaTime() etc. read the current run.
#include <cstdint>

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start, monotonic.
    virtual double Now() = 0;
    // Called once per frame before Now(): simulated clocks advance here.
    virtual void BeginFrame() {}
};

// Wall clock (the window).
class RealClock : public Clock {
  public:
    double Now() override;
};

// Fixed frame length (headless runs and tests): each frame advances by 1/fps.
class SimulatedClock : public Clock {
  public:
    explicit SimulatedClock(double fps = 60.0) : step_(1.0 / fps) {}
    double Now() override { return now_; }
    void BeginFrame() override { now_ += step_; }
    void Advance(double seconds) { now_ += seconds; }
    void SetFrameRate(double fps) { step_ = 1.0 / fps; }
    double step() const { return step_; }

  private:
    double now_ = 0;
    double step_;
};

struct TimeState {
    double time = 0;  // scaled game time at this frame
    double unscaledTime = 0;
    double realtime = 0;  // real seconds since the run began
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.f;
    float maximumDeltaTime = 1.f / 3.f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

namespace Time {
// Scaled seconds of the current frame (in a fixed step: the fixed step length).
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float timeScale();
// 0 stops fixed steps and game-time waits; real-time waits run on.
void SetTimeScale(float s);
// Scaled game time since the run began (in a fixed step: the fixed time).
float time();
double timeAsDouble();
float unscaledTime();
float realtimeSinceStartup();
double realtimeAsDouble();
float fixedTime();
int frameCount();
}  // namespace Time

namespace Application {
int targetFrameRate();
void SetTargetFrameRate(int fps);  // -1: as fast as the device allows
bool isPlaying();
void Quit();
bool quitRequested();
// SIGINT, SIGTERM and SIGHUP ask the run to end normally (so the preferences store flushes).
void InstallTerminationHandlers();
bool terminationRequested();
}  // namespace Application

namespace QualitySettings {
int vSyncCount();
void SetVSyncCount(int n);
int GetQualityLevel();
void SetQualityLevel(int level, bool applyExpensiveChanges = true);
int levelCount();
}  // namespace QualitySettings
