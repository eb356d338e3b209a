/*
 * Maps link cost modifiers onto Detour's per-area costs. AssignLinkAreas gives each link an area
 * id and fills the cost table; MakeFilter later loads that table into a query filter.
 */
#include "engine/nav/detail/NavAreas.h"

namespace NavAreas {

void AssignLinkAreas(const std::vector<NavMeshLinkInput>& links,
                     std::vector<unsigned char>& areaIds, CostTable& costs) {
    costs.fill(1.f);
    areaIds.assign(links.size(), kWalkable);
    int nextCostArea = kFirstCostArea;
    for (size_t i = 0; i < links.size(); ++i) {
        const NavMeshLinkInput& l = links[i];
        int area = (l.area >= 0 && l.area < kMaskableAreas) ? l.area : kWalkable;
        areaIds[i] = (unsigned char)area;
        if (l.costModifier < 0) continue;
        // Links with the same modifier share one cost area.
        int found = -1;
        for (int a = kFirstCostArea; a < nextCostArea; ++a)
            if (costs[a] == l.costModifier) found = a;
        // Modifiers 2, 5, 2 take kFirstCostArea, the next id, then the first again. Once the ids
        // run out, a link with a new modifier keeps its declared area at cost 1.
        if (found < 0 && nextCostArea < DT_MAX_AREAS) {
            found = nextCostArea++;
            costs[found] = l.costModifier;
        }
        if (found >= 0) areaIds[i] = (unsigned char)found;
    }
}

dtQueryFilter MakeFilter(int areaMask, const CostTable& costs) {
    dtQueryFilter f;
    f.setIncludeFlags(IncludeFlags(areaMask));
    f.setExcludeFlags(0);
    for (int a = 0; a < DT_MAX_AREAS; ++a) f.setAreaCost(a, costs[a]);
    return f;
}

}  // namespace NavAreas
