/*
 * Steps a material's texture offset through the frames of a sheet. Start checks the set-up and
 * fixes the frame size, FixedUpdate counts physics steps, and Advance picks the next frame and
 * writes its offset.
 */
#include "game/world/TileAnimPlayer.h"

#include <string>

#include "engine/core/Debug.h"

void TileAnimPlayer::Start() {
    if (!material) {
        Debug::LogWarning("TileAnimPlayer: \"" + name() + "\" has no material; switched off");
        SetEnabled(false);
        return;
    }
    // Keeps zero out of the divisions below.
    if (TileX < 1 || TileY < 1) {
        Debug::LogWarning("TileAnimPlayer: \"" + name() + "\" has a " + std::to_string(TileX) +
                          " x " + std::to_string(TileY) + " sheet; switched off");
        SetEnabled(false);
        return;
    }
    XV = 1.f / (float)TileX;
    YV = 1.f / (float)TileY;
    material->mainTextureScale = {XV, YV};
}

void TileAnimPlayer::FixedUpdate() {
    // A frame's fixed steps come before the Start of new components: count from Start on.
    if (!started() || !material) return;
    // With speed 3 the counter reaches 3 on the third step, which changes the frame and restarts
    // the count.
    if (++i < speed) return;
    i = 0;
    Advance();
}

void TileAnimPlayer::Advance() {
    if (++column_ >= TileX) {
        column_ = 0;
        if (++row_ >= TileY) row_ = 0;
    }
    X = (float)column_ * XV;
    Y = (float)row_ * YV;
    // On a sheet of 4 by 2, column 3 of row 1 gives X 0.75 and Y 0.5, so the offset is (0.75,
    // -0.5).
    material->mainTextureOffset = {X, -Y};
}
