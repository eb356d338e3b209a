/*
 * Gives static access to the clock values and settings held by the current Runtime, plus the
 * process-wide termination flag. Time functions read the run's TimeState, choosing the fixed clock
 * inside a fixed step. Setters clamp where a range applies, and a quit is reported when either the
 * run or a signal asked for it.
 */
#include "engine/core/Time.h"

#include <signal.h>

#include <atomic>
#include <chrono>
#include <csignal>

#include "engine/core/Runtime.h"

double RealClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace Time {
static TimeState& T() {
    return Runtime::current().time();
}
float deltaTime() {
    // Code shared by frame and fixed updates can use one call: in a fixed step it gets the step
    // length, 0.02 by default.
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float timeScale() {
    return T().timeScale;
}
void SetTimeScale(float s) {
    // A negative scale becomes 0, so -1 halts game time instead of turning it back.
    T().timeScale = s < 0.f ? 0.f : s;
}
double timeAsDouble() {
    return T().inFixedStep ? T().fixedTime : T().time;
}
float time() {
    return (float)timeAsDouble();
}
float unscaledTime() {
    return (float)T().unscaledTime;
}
float realtimeSinceStartup() {
    return (float)T().realtime;
}
double realtimeAsDouble() {
    return T().realtime;
}
float fixedTime() {
    return (float)T().fixedTime;
}
int frameCount() {
    return (int)T().frameCount;
}
}  // namespace Time

namespace Application {
int targetFrameRate() {
    return Runtime::current().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    Runtime::current().targetFrameRate = fps;
}
bool isPlaying() {
    return Runtime::hasCurrent();
}
void Quit() {
    Runtime::current().quitRequested = true;
}
bool quitRequested() {
    return Runtime::current().quitRequested || terminationRequested();
}

// A signal handler may safely do very little, so it just sets this flag, which
// terminationRequested reads when polled.
static volatile std::sig_atomic_t gTerminate = 0;
static void OnTerminate(int) {
    gTerminate = 1;
}
void InstallTerminationHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnTerminate;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Closing the terminal sends SIGHUP: end the run normally so pending writes are kept.
    sigaction(SIGHUP, &sa, nullptr);
}
bool terminationRequested() {
    return gTerminate != 0;
}
}  // namespace Application

namespace QualitySettings {
int vSyncCount() {
    return Runtime::current().vSyncCount;
}
void SetVSyncCount(int n) {
    // Kept within 0 to 4: -1 stores 0 and 9 stores 4.
    Runtime::current().vSyncCount = n < 0 ? 0 : (n > 4 ? 4 : n);
}
int GetQualityLevel() {
    return Runtime::current().qualityLevel;
}
void SetQualityLevel(int level, bool) {
    Runtime& rt = Runtime::current();
    if (level < 0) level = 0;
    // With 3 levels the highest index is 2, so a request for 5 stores 2.
    if (level >= rt.qualityLevelCount) level = rt.qualityLevelCount - 1;
    rt.qualityLevel = level;
}
int levelCount() {
    return Runtime::current().qualityLevelCount;
}
}  // namespace QualitySettings
