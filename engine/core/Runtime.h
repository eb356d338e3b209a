#pragma once
// Runtime: one run of the engine. It owns the object registry, the scenes, time,
// the random source, the engine systems and the sequence scheduler, and runs frames.
//
// Frame order (RunFrame):
//   1. fixed steps, 0.02 s of scaled time each: FixedUpdate, systems' physics step
//      (which dispatches trigger and contact callbacks), sequences waiting WaitFixed;
//   2. Start for components not yet started;
//   3. Update;
//   4. sequences (frame and time waits);
//   5. systems' AfterUpdate (navigation agents), animation pass, IK pass;
//   6. LateUpdate;
//   7. OnGUI (screen overlay), systems' render;
//   8. end of frame: timed and pending destroys, a pending scene load.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

class Scene;
class GameObject;
class Component;

// A platform service the frame loop drives (physics, navigation, animation, ...).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void PhysicsStep(float /*fixedDt*/) {}
    virtual void AfterUpdate(float /*dt*/) {}
    virtual void AnimationPass(float /*dt*/) {}
    virtual void IKPass() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // Before the objects of a scene are destroyed by a scene load.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
};

struct RuntimeOptions {
    uint64_t seed = 1;
    std::unique_ptr<Clock> clock = nullptr;  // default: SimulatedClock(60)
    bool headless = true;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The run that static engine calls reach. Exactly one is current per thread.
    static Runtime& current() { return *current_; }
    static bool hasCurrent() { return current_ != nullptr; }

    ObjectRegistry& registry() { return registry_; }
    TimeState& time() { return time_; }
    RandomSource& random() { return random_; }
    Clock& clock() { return *clock_; }
    bool headless() const { return headless_; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Scene for new root objects (the active one).
    Scene& sceneForNewObjects() { return *active_; }

    // Scene registry and loading (SceneManager forwards here).
    void RegisterScene(int index, SceneEntry entry);
    int sceneCount() const { return (int)sceneEntries_.size(); }
    void LoadScene(int index);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    // Builds scene index now (tests and the app's first scene).
    void LoadSceneImmediate(int index);

    // Systems, run in the order added.
    template <class T>
    T* AddSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        systemIndex_[typeid(T)] = raw;
        systems_.push_back(std::move(s));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // One frame, in the order above.
    void RunFrame();
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) RunFrame();
    }
    // Frames until `seconds` of game time have passed (at least one frame).
    void RunSeconds(double seconds);
    void SetPaused(bool paused);

    int targetFrameRate = -1;
    int vSyncCount = 1;
    int qualityLevel = 2;
    int qualityLevelCount = 6;
    bool quitRequested = false;

    // --- used by the core itself ---
    void Schedule(Sequence::Handle h, Component* owner);
    SequenceHandle StartSequence(Sequence seq, Component* owner);
    void KillSequencesOf(ObjectId ownerObject, ObjectId ownerComponent = {});
    size_t liveSequenceCount() const { return sequences_.size(); }
    void RegisterCallbacks(Component* c);
    void UnregisterCallbacks(Component* c);
    void QueueStart(Component* c);
    void QueueDestroy(Object* o, float delay);
    void DestroyNow(GameObject* g);
    // Awake (once) and OnEnable of a component whose object is active in the hierarchy.
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    // Objects built inside a construction scope activate together when it closes, so
    // that every Awake sees the whole new tree (scene builds, Instantiate, recipes).
    void BeginConstruction();
    void EndConstruction();
    bool IsUnderConstruction(const GameObject* g) const;
    void NoteCreated(GameObject* g);
    void MoveToPersistent(GameObject* obj);
    void DestroyComponentNow(Component* c);

  private:
    void FixedStep();
    void RunStarts();
    void ResumeSequences(bool fixedPhase);
    void CollectFinishedSequences();
    void EndOfFrame();
    void ApplySceneLoad(int index);
    void UnloadActiveScene();
    void CompactLists();
    template <class F>
    void ForEachInList(int list, F&& f);

    static thread_local Runtime* current_;
    Runtime* previous_ = nullptr;
    ObjectRegistry registry_;
    TimeState time_;
    RandomSource random_;
    std::unique_ptr<Clock> clock_;
    bool headless_;
    double lastClock_ = 0;
    double fixedAccumulator_ = 0;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<SceneEntry> sceneEntries_;
    int pendingLoad_ = -1;
    struct AsyncLoad {
        int index;
        std::shared_ptr<AsyncOperation> op;
        std::unique_ptr<ScenePreparation> prep;
        bool ready = false;
    };
    std::unique_ptr<AsyncLoad> asyncLoad_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;

    // Callback lists: 0 Update, 1 FixedUpdate, 2 LateUpdate, 3 OnGUI. Entries of removed
    // components become null and are compacted at the end of the frame.
    std::vector<Component*> lists_[4];
    bool listsDirty_ = false;
    std::vector<ObjectId> pendingStart_;

    int constructionDepth_ = 0;
    std::vector<ObjectId> constructed_;
    std::vector<Sequence::Handle> sequences_;
    bool resuming_ = false;

    struct TimedDestroy {
        ObjectId id;
        double at;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<ObjectId> pendingDestroys_;
};
