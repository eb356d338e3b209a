#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other object and the contact points.
// Pointers are valid during the callback only.
#include <vector>

#include "engine/core/Math.h"

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct ContactPoint {
    Vector3 point{0};      // world, midway between the two surfaces
    Vector3 normal{0};     // world, unit, pointing from the other collider toward this one
    float separation = 0;  // metres; negative when the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's body, or nullptr
    Transform* transform = nullptr;      // the other body's transform, else the other collider's
    GameObject* gameObject = nullptr;    // the other collider's object
    Vector3 relativeVelocity{0};         // the other's velocity minus this one's, before the step
    std::vector<ContactPoint> contacts;  // empty in OnCollisionExit

    int contactCount() const { return int(contacts.size()); }
    // Contact i, or an empty contact when i is out of range.
    ContactPoint GetContact(int i) const {
        return i >= 0 && i < contactCount() ? contacts[size_t(i)] : ContactPoint{};
    }
};
