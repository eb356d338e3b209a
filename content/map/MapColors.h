#pragma once
// The colours of the map, shared by its render materials and its picture.
#include "content/map/MapData.h"

namespace MapColors {
// Box colour by what the box is for.
Color ForKind(BoxKind kind);
// Ground colour by height: lake floor, grass, high meadow, rock.
Color Terrain(float height);
Color Water();
Color Road();
Color Link();
Color ItemMarker();
Color SpawnPoint();
}  // namespace MapColors
