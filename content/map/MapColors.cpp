/*
 * A fixed palette: constants for box kinds and markers, and a blend by height for the ground.
 */
#include "content/map/MapColors.h"

namespace MapColors {
Color ForKind(BoxKind kind) {
    switch (kind) {
        case BoxKind::Floor:
            return {0.62f, 0.55f, 0.47f};
        case BoxKind::Wall:
            return {0.85f, 0.80f, 0.70f};
        case BoxKind::Roof:
            return {0.66f, 0.28f, 0.22f};
        case BoxKind::Ramp:
            return {0.45f, 0.42f, 0.40f};
        case BoxKind::Kerb:
            return {0.70f, 0.70f, 0.70f};
        case BoxKind::Ledge:
            return {0.55f, 0.52f, 0.50f};
        case BoxKind::Dock:
            return {0.50f, 0.47f, 0.42f};
        case BoxKind::Crate:
            return {0.60f, 0.43f, 0.22f};
        case BoxKind::Edge:
            return {0.2f, 0.2f, 0.2f};
    }
    // Reached only by a value outside the enumerators, as each of them has its case above.
    return Color::white();
}

Color Terrain(float height) {
    const Color floor(0.55f, 0.50f, 0.38f), grass(0.36f, 0.55f, 0.26f), meadow(0.52f, 0.60f, 0.34f),
        rock(0.58f, 0.56f, 0.54f);
    // Neighbouring bands share the colour at their border, so no seam shows at 1 or 25. Height 13
    // gives (13 - 1) / 24 = 0.5, halfway from grass to meadow; pure rock comes at 50.
    if (height < 1.f) return Color::Lerp(floor, grass, (height + 2.f) / 3.f);
    if (height < 25.f) return Color::Lerp(grass, meadow, (height - 1.f) / 24.f);
    return Color::Lerp(meadow, rock, (height - 25.f) / 25.f);
}

Color Water() {
    return {0.16f, 0.36f, 0.62f, 0.7f};
}
Color Road() {
    return {0.62f, 0.56f, 0.44f};
}
Color Link() {
    return {1.f, 0.45f, 0.1f};
}
Color ItemMarker() {
    return Color::yellow();
}
Color SpawnPoint() {
    return {0.95f, 0.2f, 0.85f};
}
}  // namespace MapColors
