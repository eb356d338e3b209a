#include "game/world/LODRunner.h"

#include "engine/core/Find.h"
#include "game/world/LOD1.h"
#include "game/world/TriggetItem.h"

void LODRunner::Start() {
    std::vector<LOD1*> found = FindObjectsOfType<LOD1>();
    lods.assign(found.begin(), found.end());
}

void LODRunner::Update() {
    // Indices go back to 0 whenever they reach or pass the size, so a list that was empty
    // when the index moved on (items registering later) never leaves it beyond the end.
    if (i >= (int)lods.size()) i = 0;
    if (j >= (int)trig.size()) j = 0;
    if (!lods.empty())
        if (LOD1* lod = lods[(size_t)i].get()) lod->disappearChecker();
    if (!trig.empty())
        if (TriggetItem* item = trig[(size_t)j].get()) item->Update1();
    if (++i >= (int)lods.size()) i = 0;
    if (++j >= (int)trig.size()) j = 0;
}

void LODRunner::addTriggerItem(TriggetItem* item) {
    trig.push_back(item);
}
