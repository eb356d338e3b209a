/*
 * Finds the first contact of a sphere moving in a straight line with one triangle or with a whole
 * heightfield. Both entry points shift the geometry so that the sphere starts at zero, then let
 * SweepTriangle try contact at the start, the face, and last the edges and corners. The
 * heightfield sweep clips the path to the field's box, walks it in stretches of one cell and keeps
 * the earliest hit among the nearby triangles. The direction must have unit length, because times
 * along the path are used as metres. The caller's hit is written only on success.
 */
#include "engine/physics/detail/HeightfieldSweep.h"

#include <algorithm>
#include <cmath>

namespace {
// Doubles keep the quadratic terms exact enough at kilometre coordinates.
using D3 = glm::dvec3;

// Works out which region p falls in, corner, edge or interior, from dot products with ab and ac,
// and returns as soon as one matches. The order matters: the edge tests rely on the corner cases
// before them being ruled out.
D3 ClosestOnTriangle(const D3& p, const D3& a, const D3& b, const D3& c) {
    D3 ab = b - a, ac = c - a, ap = p - a;
    double d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    D3 bp = p - b;
    double d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    double vc = d1 * d4 - d3 * d2;
    // Beside edge ab, d1 / (d1 - d3) is the fraction of the way from a to b. With a at 0, b at (4,
    // 0, 0) and p at (1, -2, 0), d1 is 4 and d3 is -12, so the result lies 4 / 16 along, at (1, 0,
    // 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    D3 cp = p - c;
    double d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    double denom = 1.0 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// First t >= 0 at which a unit-speed point along d from o is within r of vertex v.
bool RaySphere(const D3& o, const D3& d, const D3& v, double r, double& t) {
    // Solves t*t + 2*b*t + c = 0 for the distance to v. Starting 5 before v with r 1 gives b -5, c
    // 24 and disc 1, so t is 4. A start already within r has a negative root, which becomes 0.
    D3 m = o - v;
    double b = glm::dot(m, d), c = glm::dot(m, m) - r * r;
    if (c > 0 && b > 0) return false;
    double disc = b * b - c;
    if (disc < 0) return false;
    t = std::max(0.0, -b - std::sqrt(disc));
    return true;
}

// First t >= 0 at which the point is within r of the inside of segment p..q (caps excluded).
bool RayCylinder(const D3& o, const D3& d, const D3& p, const D3& q, double r, double& t) {
    // The quadratic is scaled by dd, so the edge need not be normalised. For the edge (0, 0, 0) to
    // (2, 0, 0), a start at (1, 5, 0) moving straight down and r 1: a is 4, b is -20, c is 96 and
    // t is (20 - 4) / 4 = 4.
    D3 ed = q - p, m = o - p;
    double dd = glm::dot(ed, ed), md = glm::dot(m, ed), nd = glm::dot(d, ed);
    double mn = glm::dot(m, d), mm = glm::dot(m, m);
    double a = dd - nd * nd;
    if (a <= 1e-12 * dd) return false;  // moving along the edge: the vertices decide
    double k = mm - r * r, c = dd * k - md * md, b = dd * mn - nd * md;
    double disc = b * b - a * c;
    if (disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    // A negative root means the start is already inside the endless cylinder or past it. Contact
    // beside the segment was caught by the start test in SweepTriangle, so what remains is left to
    // the corner spheres.
    if (t < 0) return false;
    // s is the position along the edge times dd, which is why the range is 0 to dd and not 0 to 1.
    double s = md + t * nd;
    return s >= 0 && s <= dd;
}

// bestT is both input and output: on entry it caps the search together with length, on success it
// holds the new time. It must be set before the call, and a touch at the start overrides it with
// 0.
bool SweepTriangle(const D3& a, const D3& b, const D3& c, const D3& o, const D3& d, double length,
                   double r, double& bestT, D3& point, D3& normal) {
    D3 n = glm::cross(b - a, c - a);
    double nl = glm::length(n);
    // Touching at the start.
    D3 q0 = ClosestOnTriangle(o, a, b, c);
    D3 off = o - q0;
    double dist2 = glm::dot(off, off);
    if (dist2 <= r * r) {
        bestT = 0;
        point = q0;
        // The normal points from the triangle to the sphere's centre. With the centre on the
        // triangle there is no such direction, so the face normal on the centre's side is used, or
        // the reversed travel direction when the triangle has no area.
        double dl = std::sqrt(dist2);
        normal =
            dl > 1e-9 ? off / dl : (nl > 0 ? n / nl * (glm::dot(o - a, n) >= 0 ? 1.0 : -1.0) : -d);
        return true;
    }
    double limit = std::min(length, bestT);
    // The face.
    if (nl > 1e-18) {
        n /= nl;
        // s0 is the signed distance from the plane, and side makes the face solid from both sides,
        // whatever the winding.
        double s0 = glm::dot(o - a, n), dn = glm::dot(d, n);
        double side = s0 >= 0 ? 1.0 : -1.0;
        if (std::fabs(s0) > r && dn * side >= 0) return false;  // beside the plane, moving away
        // A sphere that already cuts the plane without touching the triangle can only meet its rim
        // first, so the face step is skipped and the edges and corners decide.
        if (std::fabs(s0) > r) {
            // The centre has to cover the gap less the radius at the closing speed: 5 m off the
            // plane with r 1 and dn -0.8 gives (5 - 1) / 0.8 = 5 m of travel.
            double t = (std::fabs(s0) - r) / std::fabs(dn);
            if (t > limit) return false;  // the plane comes too late: so do edges and corners
            // This is where the sphere first touches the plane. It is a hit on the face only if it
            // lies on the inner side of all three edges.
            D3 cp = o + d * t - n * (side * r);
            bool inside = glm::dot(glm::cross(b - a, cp - a), n) >= 0 &&
                          glm::dot(glm::cross(c - b, cp - b), n) >= 0 &&
                          glm::dot(glm::cross(a - c, cp - c), n) >= 0;
            if (inside) {
                bestT = t;
                point = cp;
                normal = n * side;
                return true;
            }
        }
    }
    // Edges, then corners.
    double t = 0, found = limit;
    bool hit = false;
    const D3* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        if (RayCylinder(o, d, *v[i], *v[(i + 1) % 3], r, t) && t <= found) found = t, hit = true;
        if (RaySphere(o, d, *v[i], r, t) && t <= found) found = t, hit = true;
    }
    if (!hit) return false;
    D3 center = o + d * found;
    point = ClosestOnTriangle(center, a, b, c);
    D3 away = center - point;
    double al = glm::length(away);
    // With a zero radius the centre lands on the contact point itself, which leaves no direction
    // to normalise.
    normal = al > 1e-12 ? away / al : -d;
    bestT = found;
    return true;
}
}  // namespace

bool SweepSphereTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                         const Vector3& origin, const Vector3& direction, float length,
                         float radius, SweepHit& hit) {
    // With no earlier hit to beat, length is the only limit.
    double t = INFINITY;
    D3 p, n;
    // Moving the sphere's start to zero before the arithmetic keeps the products small far from
    // the world origin; the contact point is moved back below.
    D3 o(origin);
    if (!SweepTriangle(D3(a) - o, D3(b) - o, D3(c) - o, D3(0), D3(direction), length, radius, t, p,
                       n))
        return false;
    hit.distance = float(t);
    hit.point = Vector3(p + o);
    hit.normal = Vector3(n);
    return true;
}

// minHeight and maxHeight are relative to the field's origin.y and must enclose its samples,
// because the part of the path outside that box is not searched.
bool SweepSphereHeightfield(const HeightfieldData& f, float minHeight, float maxHeight,
                            const Vector3& origin, const Vector3& direction, float length,
                            float radius, SweepHit& hit) {
    // Written as negated comparisons so that a NaN length or radius is refused too. A valid field
    // also has the non-zero cell sizes that are divided by below.
    if (!f.valid() || !(length >= 0) || !(radius >= 0)) return false;
    const int res = f.resolution;
    const double cx = f.cellSizeX(), cz = f.cellSizeZ();
    const D3 o(origin), d(direction);
    const double r = radius;
    // Clip the path to the field's box grown by the radius.
    D3 lo(f.origin.x - r, double(f.origin.y) + minHeight - r, f.origin.z - r);
    D3 hi(double(f.origin.x) + f.size.x + r, double(f.origin.y) + maxHeight + r,
          double(f.origin.z) + f.size.z + r);
    double t0 = 0, t1 = length;
    for (int k = 0; k < 3; ++k) {
        // Travel parallel to this pair of box faces never crosses them, so the start must already
        // lie between them; dividing by d[k] would be meaningless.
        if (std::fabs(d[k]) < 1e-12) {
            if (o[k] < lo[k] || o[k] > hi[k]) return false;
            continue;
        }
        double ta = (lo[k] - o[k]) / d[k], tb = (hi[k] - o[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta), t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    // March one cell of horizontal travel at a time; test the cells under each stretch.
    double perMetre = std::max(std::fabs(d.x) / cx, std::fabs(d.z) / cz);
    double step = perMetre > 1e-9 ? 1.0 / perMetre : (t1 - t0) + 1.0;
    const double oy = f.origin.y;
    auto vertex = [&](int ix, int iz) {
        return D3(f.origin.x + ix * cx, oy + f.heights[size_t(iz) * size_t(res) + size_t(ix)],
                  f.origin.z + iz * cz) -
               o;
    };
    double best = INFINITY;
    D3 bestPoint(0), bestNormal(0);
    // Cells already tested (neighbouring stretches overlap).
    int recent[32];
    int recentCount = 0, recentNext = 0;
    for (double ta = t0; ta <= t1; ta += step) {
        double tb = std::min(ta + step, t1);
        D3 pa = o + d * ta, pb = o + d * tb;
        // The stretch's bounds grown by the radius cover every cell the sphere can touch while its
        // centre is on this stretch.
        D3 mn = glm::min(pa, pb) - r, mx = glm::max(pa, pb) + r;
        // A cell is named by its lower corner, so res - 2 is the last one; the clamp also holds
        // the part of the sphere hanging over the border to real cells.
        int ix0 = std::clamp(int(std::floor((mn.x - f.origin.x) / cx)), 0, res - 2);
        int ix1 = std::clamp(int(std::floor((mx.x - f.origin.x) / cx)), 0, res - 2);
        int iz0 = std::clamp(int(std::floor((mn.z - f.origin.z) / cz)), 0, res - 2);
        int iz1 = std::clamp(int(std::floor((mx.z - f.origin.z) / cz)), 0, res - 2);
        for (int iz = iz0; iz <= iz1; ++iz) {
            const float* row0 = &f.heights[size_t(iz) * size_t(res)];
            const float* row1 = row0 + res;
            for (int ix = ix0; ix <= ix1; ++ix) {
                float h00 = row0[ix], h10 = row0[ix + 1], h01 = row1[ix], h11 = row1[ix + 1];
                double hmin = oy + std::min({h00, h10, h01, h11}),
                       hmax = oy + std::max({h00, h10, h01, h11});
                // This skip comes before the cell is recorded as tested: a cell too low for this
                // stretch may come within reach in the next, lower one.
                if (hmax < mn.y || hmin > mx.y) continue;
                int id = iz * res + ix;
                bool seen = false;
                for (int k = 0; k < recentCount && !seen; ++k) seen = recent[k] == id;
                if (seen) continue;
                recent[recentNext] = id;
                // The list is a ring of 32 that overwrites its oldest entry. A forgotten cell may
                // be tested again, which costs time but cannot change the result, since a new hit
                // has to be strictly earlier.
                recentNext = (recentNext + 1) & 31;
                recentCount = std::min(recentCount + 1, 32);
                // The cell is split along the diagonal from v01 to v10. The swept ground is
                // therefore two flat triangles, which can differ inside a cell from the bilinear
                // height that SampleHeight gives.
                D3 v00 = vertex(ix, iz), v01 = vertex(ix, iz + 1), v10 = vertex(ix + 1, iz),
                   v11 = vertex(ix + 1, iz + 1);
                D3 p, n;
                double t = best;
                // The triangle is swept over the full length, not just this stretch, so a hit may
                // lie further on than tb.
                if (SweepTriangle(v00, v01, v10, D3(0), d, length, r, t, p, n) && t < best)
                    best = t, bestPoint = p, bestNormal = n;
                t = best;
                if (SweepTriangle(v10, v01, v11, D3(0), d, length, r, t, p, n) && t < best)
                    best = t, bestPoint = p, bestNormal = n;
            }
        }
        // A hit beyond this stretch is kept but not yet final, because a cell ahead may be met
        // sooner. Once best is within tb, later stretches cannot beat it.
        if (best <= tb || tb >= t1) break;
    }
    // best is still infinite when nothing was hit, and then fails this test.
    if (!(best <= length)) return false;
    hit.distance = float(best);
    hit.point = Vector3(bestPoint + o);
    hit.normal = Vector3(bestNormal);
    return true;
}
