/*
 * Answers height lookups by turning world x and z into clamped grid coordinates, then blending the
 * four samples around that point along x first and along z second.
 */
#include "engine/physics/HeightfieldData.h"

#include <algorithm>
#include <cmath>

bool HeightfieldData::valid() const {
    return resolution >= 2 && size.x > 0.f && size.z > 0.f &&
           heights.size() == size_t(resolution) * size_t(resolution);
}

float HeightfieldData::At(int ix, int iz) const {
    ix = std::clamp(ix, 0, resolution - 1);
    iz = std::clamp(iz, 0, resolution - 1);
    return heights[size_t(iz) * size_t(resolution) + size_t(ix)];
}

float HeightfieldData::SampleHeight(float x, float z) const {
    if (!valid()) return origin.y;
    float gx = std::clamp((x - origin.x) / cellSizeX(), 0.f, float(resolution - 1));
    float gz = std::clamp((z - origin.z) / cellSizeZ(), 0.f, float(resolution - 1));
    // On the far edge gx equals resolution - 1, so the cell index is held one back: with 3
    // samples, gx 2 gives ix 1 and fx 1, and ix + 1 stays on the grid.
    int ix = std::min(int(gx), resolution - 2);
    int iz = std::min(int(gz), resolution - 2);
    float fx = gx - float(ix), fz = gz - float(iz);
    float h0 = At(ix, iz) + (At(ix + 1, iz) - At(ix, iz)) * fx;
    float h1 = At(ix, iz + 1) + (At(ix + 1, iz + 1) - At(ix, iz + 1)) * fx;
    return origin.y + h0 + (h1 - h0) * fz;
}
