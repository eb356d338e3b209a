#pragma once
// An agent that walks the navigation mesh: it keeps a corridor of polygons to its
// destination, steers to the next corner at up to `speed`, and snaps to the mesh height.
// The NavMeshSystem moves every enabled agent after Update. Its point on the mesh is the
// transform position minus up * baseOffset.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshPath.h"

class NavMeshSystem;

// The off-mesh link an agent is on (or about to cross).
struct OffMeshLinkData {
    bool valid = false;
    Vector3 startPos{0}, endPos{0};  // world, on the mesh
    bool activated = false;          // the link may be crossed
    Object* owner = nullptr;         // the NavLink that declared it; may be null
};

class NavMeshAgent : public Behaviour {
    ZF_COMPONENT(NavMeshAgent)
  public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;          // m/s
    float angularSpeed = 120;    // degrees/s of turning toward the direction of travel
    float acceleration = 8;      // m/s²
    float stoppingDistance = 0;  // metres short of the destination where the agent stops
    float baseOffset = 0;        // metres from the mesh up to the transform
    float radius = 0.4f;
    float height = 1.8f;
    bool updatePosition = true;           // write the position to the transform
    bool updateRotation = true;           // turn the transform toward the direction of travel
    bool autoTraverseOffMeshLink = true;  // false: stop at a link start until CompleteOffMeshLink
    bool autoBraking = true;              // slow down so as to stop at the destination
    int areaMask = -1;                    // areas the agent may walk (-1: all)
    bool isStopped = false;               // keep the path but stand still

    // Plans a path to target. False when the agent or the target is off the mesh.
    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    // The corners from the agent to the end of its path.
    const NavMeshPath& path() const;
    NavMeshPathStatus pathStatus() const;
    bool hasPath() const;
    // Paths are planned at once, so this is always false.
    bool pathPending() const { return false; }
    // Metres along the path to its end (0 without a path).
    float remainingDistance() const;
    // The next corner the agent steers to.
    Vector3 steeringTarget() const;
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    // Where the agent is (with baseOffset), whether or not the transform follows.
    Vector3 nextPosition() const;
    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const;
    // Ends a manual crossing: the agent continues from the link's end. Call after the
    // game moved the transform there.
    void CompleteOffMeshLink();
    // Moves the agent to the mesh near position, dropping the path. False when off the mesh.
    bool Warp(Vector3 position);
    void ResetPath();
    // Moves the agent by offset along the mesh surface (walls stop it).
    void Move(Vector3 offset);

    // Path searches this agent ran (tests and statistics).
    int pathSearchCount() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavMeshSystem;
    struct State;
    // Copies of the agent (Instantiate) start with fresh state.
    struct StateHolder {
        std::unique_ptr<State> s;
        StateHolder();
        StateHolder(const StateHolder&);
        StateHolder& operator=(const StateHolder&);
        ~StateHolder();
    };
    void Step(NavMeshSystem& sys, float dt);
    bool Placed(NavMeshSystem* sys) const;
    bool Place(NavMeshSystem& sys, const Vector3& meshPos);
    bool Plan(NavMeshSystem& sys, const Vector3& target);
    bool EnsurePlaced(NavMeshSystem& sys);
    void SyncFromTransform(NavMeshSystem& sys);
    void WriteTransform(float dt);
    void BeginLink(NavMeshSystem& sys, unsigned long long linkRef);
    // The link whose start the agent stands on, next in its corridor; 0 when none.
    unsigned long long LinkUnderfoot(NavMeshSystem& sys) const;
    void FinishLink(NavMeshSystem& sys);
    void Walk(NavMeshSystem& sys, float dt);
    Vector3 MeshPointOfTransform() const;

    StateHolder st_;
    bool registered_ = false;  // set by the system
};
