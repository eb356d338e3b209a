#pragma once
// Ground from a heightfield. The field is placed by its own origin in world space (the
// object's transform does not move, turn or scale it) and is always static. The heights are
// copied when the collider enters the world; assign new data (or call SetData) to change them.
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/HeightfieldData.h"

class TerrainCollider : public Collider {
    ZF_COMPONENT(TerrainCollider)
  public:
    TerrainCollider() = default;
    ColliderPointerField<HeightfieldData> terrainData{this};
    void SetData(std::shared_ptr<HeightfieldData> data) {
        terrainData = std::move(data), MarkShapeChanged();
    }

  protected:
    TerrainCollider(const TerrainCollider& o) : Collider(o), terrainData(this, o.terrainData) {}
    bool BuildShape(const Vector3& scale, ColliderShape& out) const override;
    bool isTerrain() const override { return true; }
};
