#pragma once
// TileAnimPlayer: plays a flip-book from a texture sheet of TileX columns and TileY rows.
// The main texture shows one frame (scale 1/TileX by 1/TileY); every `speed` physics steps
// it moves one frame along the row, then down to the next row, and back to the first frame
// after the last row. Without a material, or with fewer than one column or row, it logs a
// line and switches itself off.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

class TileAnimPlayer : public Behaviour {
    ZF_COMPONENT(TileAnimPlayer)
  public:
    TileAnimPlayer() = default;
    int TileX = 0;  // columns of the sheet
    int TileY = 0;  // rows of the sheet
    MaterialPtr material;
    int speed = 1;             // physics steps per frame; 1 or less advances every step
    float XV = 0.f, YV = 0.f;  // one frame's width and height in texture units
    float X = 0.f, Y = 0.f;    // the shown frame's corner, in texture units
    int i = 0;                 // physics steps since the last frame change

    void Start() override;
    void FixedUpdate() override;

  private:
    void Advance();
    // The frame is kept as whole numbers: adding 1/TileX TileX times in floats can fall
    // short of 1 and show a frame past the row's end.
    int column_ = 0;
    int row_ = 0;
};
