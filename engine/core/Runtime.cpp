/*
 * Drives the engine's frames and the lifetime of components, objects, sequences and scenes.
 * RunFrame turns clock time into fixed steps and one variable step, calls components through four
 * callback lists, resumes sequences, and ends with queued destroys and scene loads. Starts and
 * deferred destroys are queued by ObjectId, so an entry whose target has gone resolves to null and
 * is skipped. Removal from a callback list leaves a null, and killing a sequence sets a flag; both
 * are cleaned up later, so loops in progress keep valid indices and coroutine frames.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

thread_local Runtime* Runtime::current_ = nullptr;

Runtime::Runtime(RuntimeOptions options)
    : random_(options.seed),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<SimulatedClock>(60.0)),
      headless_(options.headless) {
    // Runtimes nest on a thread: the destructor puts previous_ back, so they must be destroyed in
    // the reverse order of their creation.
    previous_ = current_;
    current_ = this;
    active_ = std::make_unique<Scene>("Untitled", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    // The first frame measures its length from here, not from the clock's zero.
    lastClock_ = clock_->Now();
}

Runtime::~Runtime() {
    // Tear down scenes first (components may still reach systems), then systems.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (auto& sys : systems_) sys->OnSceneUnloading(*s);
        // A copy, because DestroyNow removes each root from the scene's own list during the loop.
        auto roots = s->roots();
        for (GameObject* r : roots) DestroyNow(r);
    }
    // Destroying objects just flags their sequences as done; the coroutine frames are still
    // allocated and are freed here.
    for (auto h : sequences_) h.destroy();
    sequences_.clear();
    active_.reset();
    persistent_.reset();
    while (!systems_.empty()) systems_.pop_back();
    current_ = previous_;
}

// ---------------------------------------------------------------- lifecycle

void Runtime::ActivateComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (c->flags_ & Component::kDestroyed) return;
    if (!(c->flags_ & Component::kAwoken)) {
        // The flag is set before the call, so an Awake that leads back here doesn't run a second
        // time. A disabled behaviour still gets its Awake.
        c->flags_ |= Component::kAwoken;
        c->Awake();
    }
    // Checked after Awake, which may itself have deactivated the object or destroyed the
    // component.
    if (!go->activeInHierarchy() || (c->flags_ & Component::kDestroyed)) return;
    bool enabled = !c->isBehaviour() || static_cast<Behaviour*>(c)->enabled();
    if (enabled && !(c->flags_ & Component::kEnabledCalled)) {
        c->flags_ |= Component::kEnabledCalled;
        RegisterCallbacks(c);
        c->OnEnable();
        // Start is queued on enabling until it has run once. If the component is disabled before
        // RunStarts reaches it, the request is dropped and the next enable queues it again.
        if (!(c->flags_ & Component::kStarted)) QueueStart(c);
    }
}

void Runtime::DeactivateComponent(Component* c) {
    // OnDisable is paired with OnEnable: a component that never got the first doesn't get the
    // second.
    if (!(c->flags_ & Component::kEnabledCalled)) return;
    c->flags_ &= ~Component::kEnabledCalled;
    UnregisterCallbacks(c);
    c->OnDisable();
}

void Runtime::RegisterCallbacks(Component* c) {
    static const uint32_t unused[4] = {Component::kNoUpdate, Component::kNoFixedUpdate,
                                       Component::kNoLateUpdate, Component::kNoGUI};
    for (int i = 0; i < 4; ++i) {
        // A slot of -1 means the component isn't in that list. One found not to use a callback
        // keeps its flag, so enabling it again doesn't put it back.
        if (c->listSlot_[i] >= 0 || (c->flags_ & unused[i])) continue;
        c->listSlot_[i] = (int)lists_[i].size();
        lists_[i].push_back(c);
    }
}

void Runtime::UnregisterCallbacks(Component* c) {
    for (int i = 0; i < 4; ++i) {
        if (c->listSlot_[i] < 0) continue;
        // Nulled rather than erased, since ForEachInList may be walking this list by index.
        lists_[i][c->listSlot_[i]] = nullptr;
        c->listSlot_[i] = -1;
        listsDirty_ = true;
    }
}

// Closes the gaps while keeping call order, and rewrites the stored slots: in [A, null, C], C
// moves from slot 2 to 1. It must not run during a walk of the lists, whose indices would shift.
void Runtime::CompactLists() {
    if (!listsDirty_) return;
    for (int i = 0; i < 4; ++i) {
        auto& v = lists_[i];
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[w] = v[r];
            v[w]->listSlot_[i] = (int)w;
            ++w;
        }
        v.resize(w);
    }
    listsDirty_ = false;
}

void Runtime::QueueStart(Component* c) {
    if (c->flags_ & Component::kPendingStart) return;
    c->flags_ |= Component::kPendingStart;
    pendingStart_.push_back(c->id());
}

void Runtime::BeginConstruction() {
    ++constructionDepth_;
}

void Runtime::NoteCreated(GameObject* g) {
    // Inside a construction scope the object is just recorded, and EndConstruction activates it;
    // outside one it activates at once.
    if (constructionDepth_ > 0) {
        g->constructing_ = true;
        constructed_.push_back(g->id());
    } else {
        g->UpdateActiveInHierarchy();
    }
}

bool Runtime::IsUnderConstruction(const GameObject* g) const {
    return g->constructing_;
}

void Runtime::EndConstruction() {
    // Scopes nest, and closing an inner one activates nothing.
    if (--constructionDepth_ > 0) return;
    // Taken into a local, because an Awake run below may open a new scope and fill constructed_
    // again.
    auto built = std::move(constructed_);
    constructed_.clear();
    // The top of each new tree activates; its children follow it, parent first.
    std::vector<GameObject*> tops;
    // Tops must be found while the constructing_ flags are still set. If P is built with child C,
    // and D is built under an older object, the tops are P and D; C is reached through P.
    for (ObjectId id : built) {
        auto* g = static_cast<GameObject*>(registry_.Resolve(id));
        if (!g) continue;
        Transform* p = g->transform()->parent();
        if (!p || !p->gameObject()->constructing_) tops.push_back(g);
    }
    for (ObjectId id : built)
        if (auto* g = static_cast<GameObject*>(registry_.Resolve(id))) g->constructing_ = false;
    for (GameObject* g : tops) {
        if (registry_.Resolve(g->id()) == g) g->UpdateActiveInHierarchy();
    }
}

// ---------------------------------------------------------------- destroy

void Runtime::QueueDestroy(Object* o, float delay) {
    if (!o) return;
    // A positive delay counts in scaled game time. Zero or less still waits for the end of the
    // frame, so the object stays usable by the code that follows.
    if (delay > 0.f)
        timedDestroys_.push_back({o->id(), time_.time + delay});
    else
        pendingDestroys_.push_back(o->id());
}

void Runtime::DestroyComponentNow(Component* c) {
    if (c->flags_ & Component::kDestroyed) return;
    if (dynamic_cast<Transform*>(c)) return;  // a transform goes with its object
    // OnDisable comes before OnDestroy, and OnDestroy is limited to components that had Awake. The
    // component's memory goes last, with the erase below.
    DeactivateComponent(c);
    c->flags_ |= Component::kDestroyed;
    if (c->flags_ & Component::kAwoken) c->OnDestroy();
    KillSequencesOf(c->gameObject()->id(), c->id());
    GameObject* go = c->gameObject();
    auto& v = go->components_;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].get() == c) {
            // Repeated in case a callback above registered the component again; the lists must not
            // keep a pointer to a freed component.
            UnregisterCallbacks(c);
            v.erase(v.begin() + i);
            break;
        }
    }
}

void Runtime::DestroyNow(GameObject* g) {
    if (!g) return;
    // Collect the subtree, parent first.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
        GameObject* t = stack.back();
        stack.pop_back();
        tree.push_back(t);
        auto& ch = t->transform()->children();
        // Pushed in reverse so that siblings pop in order: A with children B and C yields A, B, C.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* t : tree) t->destroying_ = true;
    // The passes are separate so that each OnDisable in the tree comes before the first OnDestroy,
    // and no memory is freed until those callbacks are done. A callback can therefore still reach
    // other objects of the tree.
    for (GameObject* t : tree) {
        for (auto& c : t->components_) DeactivateComponent(c.get());
        t->activeInHierarchy_ = false;
    }
    for (GameObject* t : tree) {
        for (auto& c : t->components_) {
            if (c->flags_ & Component::kDestroyed) continue;
            c->flags_ |= Component::kDestroyed;
            if (c->flags_ & Component::kAwoken) c->OnDestroy();
        }
        KillSequencesOf(t->id());
    }
    Transform* p = g->transform()->parent();
    if (p)
        p->RemoveChild(g->transform());
    else if (g->scene())
        g->scene()->RemoveRoot(g);
    // Children first, so no object outlives its parent's memory.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* t = *it;
        Scene* s = t->scene();
        // Ownership leaves the scene first, so its object array is already consistent when the
        // object's destructor runs.
        auto owned = s->Release(t);
        owned.reset();
    }
}

// The whole subtree is gone on return, so the caller must not touch pointers into it afterwards.
void DestroyImmediate(GameObject* obj) {
    Runtime::current().DestroyNow(obj);
}

void Destroy(GameObject* obj, float delay) {
    Runtime::current().QueueDestroy(obj, delay);
}
void Destroy(Component* c, float delay) {
    Runtime::current().QueueDestroy(c, delay);
}

// ---------------------------------------------------------------- sequences

SequenceHandle Runtime::StartSequence(Sequence seq, Component* owner) {
    if (!seq.valid()) return {};
    // The coroutine frame now belongs to the runtime, which must destroy it.
    Sequence::Handle h = seq.release();
    // Copied out because destroying the coroutine ends its promise, while the returned handle
    // still needs the state.
    auto state = h.promise().state;
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning(std::string("Sequence couldn't be started because the game object '") +
                          (owner && owner->gameObject() ? owner->gameObject()->name : "") +
                          "' is inactive!");
        // Marked done so that a sequence waiting on this one doesn't wait forever.
        state->done = true;
        h.destroy();
        return SequenceHandle(state);
    }
    Schedule(h, owner);
    return SequenceHandle(state);
}

void Runtime::Schedule(Sequence::Handle h, Component* owner) {
    auto& p = h.promise();
    p.owner = owner->id();
    p.ownerObject = owner->gameObject()->id();
    // Listed before its first resume, so that a kill issued from its own body finds it. The body
    // runs up to its first wait inside this call; if it finishes there, its frame is collected
    // later.
    sequences_.push_back(h);
    h.resume();
    if (h.done()) p.state->done = true;
}

void Runtime::KillSequencesOf(ObjectId ownerObject, ObjectId ownerComponent) {
    for (auto h : sequences_) {
        auto& p = h.promise();
        if (p.ownerObject != ownerObject) continue;
        // An empty ownerComponent matches the sequences of the whole object.
        if (ownerComponent && p.owner != ownerComponent) continue;
        // Just flagged, since the call may come from inside one of these coroutines, whose frame
        // must survive until it suspends.
        p.state->killed = true;
        p.state->done = true;
    }
}

// Frame times are sums of frame lengths; a wait that ends on a frame boundary must not
// slip a frame through rounding.
static constexpr double kTimeEpsilon = 1e-6;

void Runtime::ResumeSequences(bool fixedPhase) {
    // Sequences started during this pass lie beyond n. They have already run their first part in
    // Schedule and wait for a later pass.
    size_t n = sequences_.size();
    int64_t frame = time_.frameCount;
    double now = time_.inFixedStep ? time_.fixedTime : time_.time;
    bool anyDone = false;
    for (size_t i = 0; i < n; ++i) {
        Sequence::Handle h = sequences_[i];
        auto& p = h.promise();
        if (p.state->done) {
            anyDone = true;
            continue;
        }
        bool ready = false;
        switch (p.wait) {
            case WaitKind::Fixed:
                // There is no frame check here, so a sequence that waits again resumes in the next
                // fixed step, even when that falls in the same frame.
                ready = fixedPhase;
                break;
            case WaitKind::GameTime:
                // The frame check makes a zero-length wait last until the next frame. The epsilon
                // absorbs rounding: at now = 0.9999995 a wakeAt of 1.0 counts as reached.
                ready = !fixedPhase && p.suspendFrame < frame && now + kTimeEpsilon >= p.wakeAt;
                break;
            case WaitKind::RealTime:
                ready = !fixedPhase && p.suspendFrame < frame &&
                        time_.realtime + kTimeEpsilon >= p.wakeAt;
                break;
            case WaitKind::NextFrame:
                ready = !fixedPhase && p.suspendFrame < frame;
                break;
            case WaitKind::Until:
                ready = !fixedPhase && p.suspendFrame < frame && p.until();
                break;
            case WaitKind::Sequence:
                // Without a frame check, list order matters. If the sequence at index 3 finishes
                // in this pass, a waiter at index 5 resumes in the same pass, but one at index 0
                // resumes next frame. A killed sequence also counts as done.
                ready = !fixedPhase && (!p.awaited || p.awaited->done);
                break;
            case WaitKind::None:
                break;
        }
        if (!ready) continue;
        // Cleared before the resume, because the coroutine records its next wait while it runs.
        p.wait = WaitKind::None;
        p.until = nullptr;
        p.awaited.reset();
        h.resume();
        if (h.done()) {
            p.state->done = true;
            anyDone = true;
        }
    }
    if (anyDone) CollectFinishedSequences();
}

void Runtime::CollectFinishedSequences() {
    {
        // Frames are destroyed here only, never while one of them runs.
        size_t w = 0;
        for (size_t r = 0; r < sequences_.size(); ++r) {
            Sequence::Handle h = sequences_[r];
            if (h.promise().state->done) {
                h.destroy();
            } else {
                sequences_[w++] = h;
            }
        }
        sequences_.resize(w);
    }
}

// ---------------------------------------------------------------- frame

template <class F>
void Runtime::ForEachInList(int list, F&& f) {
    auto& v = lists_[list];
    // Components registered during the walk are left for the next one.
    size_t n = v.size();
    static const uint32_t unused[4] = {Component::kNoUpdate, Component::kNoFixedUpdate,
                                       Component::kNoLateUpdate, Component::kNoGUI};
    for (size_t i = 0; i < n; ++i) {
        Component* c = v[i];
        // Fixed steps run before RunStarts, so a new component gets no FixedUpdate in the frame of
        // its Start.
        if (!c || !(c->flags_ & Component::kStarted)) continue;
        f(c);
        if (c->flags_ & unused[list]) {
            // The default callback ran: this component doesn't use it.
            if (v[i] == c) {
                v[i] = nullptr;
                c->listSlot_[list] = -1;
                listsDirty_ = true;
            }
        }
    }
}

void Runtime::RunStarts() {
    // Repeats until the queue is empty, so a component created and enabled by another's Start also
    // starts before this frame's Update.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (ObjectId id : batch) {
            auto* c = static_cast<Component*>(registry_.Resolve(id));
            if (!c) continue;
            // Cleared before the checks, so a component skipped as disabled can be queued again.
            c->flags_ &= ~Component::kPendingStart;
            if ((c->flags_ & (Component::kStarted | Component::kDestroyed)) ||
                !c->isActiveAndEnabled())
                continue;
            c->flags_ |= Component::kStarted;
            c->Start();
        }
    }
}

void Runtime::FixedStep() {
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    ForEachInList(1, [](Component* c) { c->FixedUpdate(); });
    for (auto& s : systems_) s->PhysicsStep(time_.fixedDeltaTime);
    ResumeSequences(true);
    time_.inFixedStep = false;
}

void Runtime::RunFrame() {
    // Static engine calls made during the frame must reach this runtime, even if another one is
    // current for the caller.
    Runtime* saved = current_;
    current_ = this;
    clock_->BeginFrame();
    double now = clock_->Now();
    // A clock that steps backwards counts as no time passed.
    double unscaled = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    time_.frameCount++;
    // The cap limits game time but not unscaledTime or realtime. With a maximum of 0.1 s, a 2 s
    // stall moves time by 0.1 at timeScale 1 and realtime by 2.
    time_.unscaledDeltaTime = (float)std::min<double>(unscaled, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    time_.realtime += unscaled;

    fixedAccumulator_ += time_.deltaTime;
    const double eps = 1e-7;
    // The remainder carries over. At 60 frames a second with 0.02 s steps, the first frame holds
    // 0.0167 and runs no step; the second holds 0.0333, runs one and keeps 0.0133. The epsilon
    // stops rounding from delaying a step by a frame.
    while (time_.timeScale > 0.f && fixedAccumulator_ + eps >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        FixedStep();
    }

    RunStarts();
    ForEachInList(0, [](Component* c) { c->Update(); });
    ResumeSequences(false);
    // Each phase finishes for all systems before the next begins, so IK works on animated poses
    // and LateUpdate sees the result of both.
    for (auto& s : systems_) s->AfterUpdate(time_.deltaTime);
    for (auto& s : systems_) s->AnimationPass(time_.deltaTime);
    for (auto& s : systems_) s->IKPass();
    ForEachInList(2, [](Component* c) { c->LateUpdate(); });
    ForEachInList(3, [](Component* c) { c->OnGUI(); });
    for (auto& s : systems_) s->Render();
    EndOfFrame();
    current_ = saved;
}

void Runtime::RunSeconds(double seconds) {
    double end = time_.time + seconds;
    do {
        // Game time must be advancing: at timeScale 0 the loop ends just through quitRequested.
        RunFrame();
    } while (time_.time + 1e-9 < end && !quitRequested);
}

void Runtime::SetPaused(bool paused) {
    auto notify = [paused](GameObject* g) {
        // Indexed, because a callback may add components and reallocate the vector. This only
        // notifies; it doesn't stop time.
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
        }
    };
    active_->ForEach(notify);
    persistent_->ForEach(notify);
}

void Runtime::EndOfFrame() {
    for (auto& s : systems_) s->EndOfFrame();
    if (!timedDestroys_.empty()) {
        for (size_t i = 0; i < timedDestroys_.size();) {
            if (timedDestroys_[i].at <= time_.time + kTimeEpsilon) {
                pendingDestroys_.push_back(timedDestroys_[i].id);
                timedDestroys_.erase(timedDestroys_.begin() + i);
            } else {
                ++i;
            }
        }
    }
    // OnDestroy may queue further destroys, and these are handled in the same frame.
    while (!pendingDestroys_.empty()) {
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        for (ObjectId id : batch) {
            Object* o = registry_.Resolve(id);
            // An object queued twice resolves to null the second time.
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyNow(g);
            else if (auto* c = dynamic_cast<Component*>(o)) {
                // Destroying a transform means destroying its whole object.
                if (auto* t = dynamic_cast<Transform*>(c))
                    DestroyNow(t->gameObject());
                else
                    DestroyComponentNow(c);
            }
        }
    }
    // Drop frames of sequences killed this frame.
    CollectFinishedSequences();
    CompactLists();

    if (asyncLoad_) {
        AsyncLoad& a = *asyncLoad_;
        if (!a.ready) {
            a.ready = a.prep ? a.prep->Step() : true;
            // Preparation fills the first 0.9: half done reads 0.45. Progress then stays at 0.9
            // until activation is allowed and the scene is built.
            a.op->progress_ = 0.9f * (a.prep ? (a.ready ? 1.f : a.prep->Progress()) : 1.f);
        }
        if (a.ready && a.op->allowSceneActivation) {
            // Copied out because the reset frees what a refers to. The slot is emptied before the
            // load so that a new request made while the scene is built isn't lost.
            auto op = a.op;
            int index = a.index;
            asyncLoad_.reset();
            ApplySceneLoad(index);
            op->progress_ = 1.f;
            op->done_ = true;
        }
    }
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        // Cleared first, so a LoadScene call from the new scene's Awake is kept for the next end
        // of frame.
        pendingLoad_ = -1;
        ApplySceneLoad(index);
    }
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(int index, SceneEntry entry) {
    if (index < 0) return;
    // Gaps get empty entries, which ValidScene rejects for having no build function.
    if ((int)sceneEntries_.size() <= index) sceneEntries_.resize(index + 1);
    sceneEntries_[index] = std::move(entry);
}

static bool ValidScene(const std::vector<SceneEntry>& e, int index) {
    return index >= 0 && index < (int)e.size() && e[index].build;
}

void Runtime::LoadScene(int index) {
    if (!ValidScene(sceneEntries_, index)) {
        Debug::LogError("Scene with build index " + std::to_string(index) +
                        " couldn't be loaded because it has not been added to the build settings");
        return;
    }
    // The switch waits for the end of the frame; of several calls in one frame, the last wins.
    pendingLoad_ = index;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int index) {
    auto op = std::make_shared<AsyncOperation>();
    if (!ValidScene(sceneEntries_, index)) {
        Debug::LogError("Scene with build index " + std::to_string(index) +
                        " couldn't be loaded because it has not been added to the build settings");
        return op;
    }
    // There is one slot, so a new request replaces a load still in progress, whose operation is
    // not updated again.
    asyncLoad_ = std::make_unique<AsyncLoad>();
    asyncLoad_->index = index;
    asyncLoad_->op = op;
    if (sceneEntries_[index].prepare) asyncLoad_->prep = sceneEntries_[index].prepare();
    return op;
}

void Runtime::LoadSceneImmediate(int index) {
    Runtime* saved = current_;
    current_ = this;
    if (ValidScene(sceneEntries_, index))
        ApplySceneLoad(index);
    else
        LoadScene(index);  // logs the error
    current_ = saved;
}

void Runtime::UnloadActiveScene() {
    // Systems are told while the objects still exist. The persistent scene is left alone.
    for (auto& s : systems_) s->OnSceneUnloading(*active_);
    auto roots = active_->roots();
    for (GameObject* r : roots) DestroyNow(r);
    CollectFinishedSequences();
    CompactLists();
}

void Runtime::ApplySceneLoad(int index) {
    UnloadActiveScene();
    // Replaced before the build, so that new root objects land in this scene.
    active_ = std::make_unique<Scene>(sceneEntries_[index].name, index);
    BeginConstruction();
    sceneEntries_[index].build(*active_);
    EndConstruction();
    // Runs after the new objects' Awake and OnEnable, but before their Start, which waits for the
    // next RunStarts.
    if (sceneEntries_[index].afterBuild) sceneEntries_[index].afterBuild(*active_);
    for (auto& s : systems_) s->OnSceneLoaded(*active_);
}

void Runtime::MoveToPersistent(GameObject* obj) {
    // The whole tree moves, even when obj is a child deep inside it.
    GameObject* root = obj->transform()->root()->gameObject();
    Scene* from = root->scene();
    if (from == persistent_.get()) return;
    from->RemoveRoot(root);
    std::vector<GameObject*> tree;
    scenedetail::Walk(root, [&](GameObject* g) { tree.push_back(g); });
    // Just the owning pointers move, so object addresses stay the same.
    for (GameObject* g : tree) persistent_->Adopt(from->Release(g));
    persistent_->AddRoot(root);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (obj) Runtime::current().MoveToPersistent(obj);
}
