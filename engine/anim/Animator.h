#pragma once
// Animator: runs an AnimatorController on one object. Parameters are read and written
// by name or by StringToHash(name); each layer plays one state at a time and cross-fades
// into the next. The AnimationSystem advances enabled animators in the frame's animation
// pass (state machines, curves, events, root motion, then the object's PoseDriver), and
// in the IK pass calls OnAnimatorIK(layer) on the object's components for layers with an
// IK pass, then applies the IK goals set there. A disabled animator neither advances nor
// poses. Events are sent with GameObject::SendMessage to this animator's object.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/PoseDriver.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Transform;

enum class AvatarIKGoal : int { LeftFoot = 0, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint : int { LeftKnee = 0, RightKnee, LeftElbow, RightElbow };

class Animator : public Behaviour {
    ZF_COMPONENT(Animator)
  public:
    Animator() = default;

    std::shared_ptr<const AnimatorController> runtimeAnimatorController;
    // Moves this object's transform by velocity() every pass.
    bool applyRootMotion = false;
    // Playback speed of every layer.
    float speed = 1.f;

    static int StringToHash(std::string_view name) { return ::StringToHash(name); }

    // Parameters. An unknown name or a parameter of another type logs once and is ignored
    // (reads give 0 / false).
    void SetFloat(std::string_view name, float value) { SetFloat(Named(name), value); }
    void SetFloat(int id, float value);
    // Damped toward value over dampTime seconds (critically damped, like SmoothDamp).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(Named(name), value, dampTime, deltaTime);
    }
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    // Also reads curve-driven parameters (their value from the last animation pass).
    float GetFloat(std::string_view name) const { return GetFloat(Named(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(Named(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(Named(name)); }
    int GetInteger(int id) const;
    void SetInt(std::string_view name, int value) { SetInteger(name, value); }
    void SetInt(int id, int value) { SetInteger(id, value); }
    int GetInt(std::string_view name) const { return GetInteger(name); }
    int GetInt(int id) const { return GetInteger(id); }
    void SetBool(std::string_view name, bool value) { SetBool(Named(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(Named(name)); }
    bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it is taken (or ResetTrigger).
    void SetTrigger(std::string_view name) { SetTrigger(Named(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(Named(name)); }
    void ResetTrigger(int id);
    bool GetTrigger(int id) const { return GetBool(id); }
    bool HasParameter(int id) const;

    // States and layers. A layer index out of range logs once and reads as "no state".
    int layerCount() const;
    // The state the layer plays; during a cross-fade, the state it fades out of.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state a cross-fade leads to (invalid when not in transition).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // 0 at the start of a cross-fade, 1 at its end; 0 when not in transition.
    float GetTransitionProgress(int layer) const;
    // Procedural pose family of the layer's current state (next: of the state it fades
    // into; None when not fading). PoseDrivers read it.
    PoseFamily GetStatePose(int layer, bool next = false) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // Fades into the named state over normalizedTransitionDuration x the current state's
    // length. layer -1: the first layer holding the state. Unknown states log a warning.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.f);
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.f);
    // Switches to the state at once.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.f);

    // Root motion of the base layer from the last pass: world velocity in m/s
    // (this transform's rotation x the local velocity of the state's model).
    Vector3 velocity() const;
    Vector3 localVelocity() const { return localVelocity_; }

    // Humanoid bones: bound explicitly, or found by name among this object's descendants
    // on first use. Null when the rig has no such bone.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    void SetBoneTransform(HumanBodyBones bone, Transform* t);

    // IK goals and hints, set from OnAnimatorIK; applied to the limbs (two-bone) right after
    // the IK callbacks of the pass, then cleared.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);

    // Poses at the next animation pass whatever the distance from the camera (for a
    // character about to fire, whose muzzle the shot reads from the pose).
    void RequestPose() { framesSincePose_ = 1 << 20; }

    // --- driven by the AnimationSystem ---
    // Advances the state machines by deltaTime (scaled seconds), then poses. With pose
    // false the pose driver waits (its time adds up for the next pose) and the bones are
    // put back to the last pose it gave.
    void RunAnimationPass(float deltaTime, bool pose = true);
    void RunIKPass();

    void OnEnable() override;
    void OnDisable() override;

  protected:
    Animator(const Animator& o);

  private:
    friend class AnimationSystem;
    struct ParamValue {
        float f = 0.f;
        int i = 0;
        bool b = false;
        float dampVelocity = 0.f;
    };
    struct LayerRuntime {
        int current = -1;
        float time = 0.f;  // normalised
        int next = -1;
        float nextTime = 0.f;
        float transitionElapsed = 0.f;
        float transitionDuration = 0.f;
        float weight = 1.f;
        bool currentFresh = false;  // entered since the last advance
        bool nextFresh = false;
    };
    struct PendingEvent {
        const AnimationEvent* event;
    };
    struct IKGoal {
        Vector3 position{0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0.f;
        float rotationWeight = 0.f;
    };
    struct IKHint {
        Vector3 position{0};
        float weight = 0.f;
    };

    // Hash of a parameter name, remembered for the warning of the call it is passed to.
    int Named(std::string_view name) const {
        lastName_ = name;
        return StringToHash(name);
    }
    // Binds runtime state to runtimeAnimatorController when it changed. False when none.
    bool EnsureBound() const;
    void Bind();
    // Index of a parameter of the given type, or -1 (logged once).
    int Param(int id, AnimatorControllerParameterType type) const;
    void WarnOnce(int key, std::string_view message) const;
    bool LayerOk(int layer) const;
    AnimatorStateInfo Info(int layer, int state, float time) const;
    void EnterState(LayerRuntime& L, int state, float normalizedTime, bool fresh = true);
    void StartTransition(int layer, int to, float seconds, float offset);
    const AnimatorStateTransition* PickTransition(int layer, float prevTime);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    float AdvanceState(const AnimatorState& s, float time, float dt, bool& fresh);
    void CollectEvents(const AnimatorState& s, float prev, float cur);
    void ApplyCurves();
    void Pose(float deltaTime, bool pose);
    // The bones' local poses as the pose driver left them; written back between poses.
    void KeepPose();
    void RestorePose();
    Vector3 RootMotion(const AnimatorState& s) const;
    void SolveLimb(HumanBodyBones upper, HumanBodyBones mid, HumanBodyBones end, IKGoal& goal,
                   IKHint& hint);
    int FindStateLayer(int stateHash, int& layer) const;

    mutable const AnimatorController* bound_ = nullptr;
    // Keeps the bound controller alive while this animator holds pointers into it.
    mutable std::shared_ptr<const AnimatorController> boundHold_;
    mutable std::vector<ParamValue> params_;
    mutable std::vector<LayerRuntime> layers_;
    mutable std::vector<int> warned_;
    mutable std::string_view lastName_;
    std::vector<PendingEvent> pendingEvents_;
    Vector3 localVelocity_{0};
    mutable std::array<Ref<Transform>, kHumanBoneCount> bones_{};
    mutable bool bonesSearched_ = false;
    Ref<PoseDriver> poseDriver_;
    std::array<IKGoal, 4> ikGoals_{};
    std::array<IKHint, 4> ikHints_{};
    bool ikRequested_ = false;
    int systemSlot_ = -1;
    // Posing by distance (see AnimationSystem): passes since the last pose, the time they
    // covered, and this animator's place among the frames of its band.
    int framesSincePose_ = 0;
    float poseTimeOwed_ = 0.f;
    int poseStagger_ = 0;
    bool poseKept_ = false;
    std::array<Vector3, kHumanBoneCount> keptPosition_{};
    std::array<Quaternion, kHumanBoneCount> keptRotation_{};
};
