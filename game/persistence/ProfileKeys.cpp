/*
 * Holds the table that ties each stored key to a profile field, a default and a save group, and
 * hands it out as a read-only view. Compile-time checks guard the table, so a mismatched default
 * or a second marker or name row stops the build.
 */
#include "game/persistence/ProfileKeys.h"

#include <array>

#include "game/persistence/SavePlayerData.h"

namespace {
using P = SavePlayerData;
using G = ProfileGroup;

// Stored profiles are looked up by these exact strings, so renaming a key would leave its saved
// value unread.
constexpr std::array kKeys = {
    ProfileKey{"Head", &P::head, 0, G::Outfit},
    ProfileKey{"Jacket", &P::jacket, 0, G::Outfit},
    ProfileKey{"Shoes", &P::shoes, 0, G::Outfit},
    ProfileKey{"Pant", &P::pant, 0, G::Outfit},
    ProfileKey{"hat", &P::hat, 0, G::Outfit},
    ProfileKey{"Rate", &P::Rate, 0, G::Outfit},
    ProfileKey{"MaskON", &P::maskON, 0, G::Outfit},
    ProfileKey{"Coin", &P::coin, 0, G::Coin},
    ProfileKey{"Rank", &P::rank, 0, G::Rank},
    ProfileKey{"GQ", &P::GraphicsQuility, 2, G::Settings},
    ProfileKey{"SFX", &P::SFX, 1.0f, G::Settings},
    ProfileKey{"MUSIC", &P::MUSIC, 1.0f, G::Settings},
    ProfileKey{"CamSX", &P::CamSX, 0.6f, G::Settings},
    ProfileKey{"CamSY", &P::CamSY, 0.6f, G::Settings},
    ProfileKey{"AimSX", &P::AimSX, 0.5f, G::Settings},
    ProfileKey{"AimSY", &P::AimSY, 0.5f, G::Settings},
    ProfileKey{"CamDist", &P::CamDist, 1000.0f, G::Settings},
    ProfileKey{"CG", &P::ColorGrading, 1, G::Settings},
    ProfileKey{"InitValues", &P::Startup, 0, G::FirstRun},
    ProfileKey{"NAME", &P::Name, "Player1", G::Name},
};

constexpr bool DefaultsMatchTheirKinds() {
    // Both variants list int, float and string in the same order, so equal indexes mean equal
    // kinds. Writing 1 instead of 1.0f for "SFX" would give index 0 against the field's 1.
    for (const ProfileKey& k : kKeys)
        if (k.field.index() != k.defaultValue.index()) return false;
    return true;
}
static_assert(DefaultsMatchTheirKinds(), "a profile key's default is of another kind");

constexpr int KeysIn(ProfileGroup group) {
    int n = 0;
    for (const ProfileKey& k : kKeys) n += k.group == group;
    return n;
}
static_assert(KeysIn(G::FirstRun) == 1 && KeysIn(G::Name) == 1,
              "the first-launch marker and the name are one key each");
}  // namespace

std::span<const ProfileKey> ProfileKeys() {
    return kKeys;
}
