#pragma once
// The wardrobe's pictograms, one per slot: a white silhouette (tinted with the item's colour
// by its image) and a pale outline drawn behind it, so that dark items still read on the
// dark cards.
#include <memory>

struct Sprite;

enum class WardrobeIcon { Face, Jacket, Pants, Hair, Hat, Shoes };

struct WardrobePictogram {
    std::shared_ptr<Sprite> fill, outline;
};

// 64x64 pictures of one slot.
WardrobePictogram MakeWardrobePictogram(WardrobeIcon slot);
