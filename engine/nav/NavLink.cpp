/*
 * Turns a link's local end points into world space and copies its settings and id for the build.
 */
#include "engine/nav/NavLink.h"

#include "engine/core/Transform.h"

NavMeshLinkInput NavLink::ToBuildInput() const {
    NavMeshLinkInput l;
    l.start = transform()->TransformPoint(startPoint);
    l.end = transform()->TransformPoint(endPoint);
    l.width = width;
    l.bidirectional = bidirectional;
    l.area = area;
    l.costModifier = costModifier;
    l.owner = id();
    return l;
}
