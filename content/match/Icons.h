#pragma once
// Procedural pictures for the HUD: weapon silhouettes by weapon id, the zone icon and the
// minimap picture of the map.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/player/WeaponTypes.h"

class Sprite;
struct Texture;

namespace Icons {
// A silhouette of weapon `id` (0..WeaponCount-1), 128x48.
std::shared_ptr<Sprite> Weapon(int id);
// A red-white circle with a skull-like mark, 48x48.
std::shared_ptr<Sprite> Zone();
// A ring (or a filled disc when thickness >= 0.5) in white, 256x256, tinted by the image colour.
std::shared_ptr<Sprite> Circle(float thickness);
// The map from above (terrain shade, water, buildings) at `size` px for the minimap.
std::shared_ptr<Sprite> MapPicture(int size = 256);
// Loot icons, 128x48 like the weapons': a helmet or a bag with one pip per level (0..2), an
// ammunition box in the colour of its kind, an aid kit.
std::shared_ptr<Sprite> Helmet(int level);
std::shared_ptr<Sprite> Bag(int level);
std::shared_ptr<Sprite> AmmoBox(BulletType kind);
std::shared_ptr<Sprite> AidKit();
// The colour that marks an ammunition kind on its icon and its box.
Color AmmoColour(BulletType kind);
// Wraps a texture into a sprite covering all of it.
std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> tex);
}  // namespace Icons
