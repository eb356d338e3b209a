/*
 * Writes the match rewards into the panel, skipping unassigned texts; 30, 50 and 60 give a total
 * of "X 140".
 */
#include "game/match/RewerdMsg.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/match/SaturatingInt.h"

namespace {
void SetX(const Ref<Text>& t, int v) {
    if (t) t->text = "X " + std::to_string(v);
}
}  // namespace

void RewerdMsg::Show(int killR, int winR, int adR) {
    SetX(KillR, killR);
    SetX(WinR, winR);
    SetX(AdR, adR);
    SetX(Total, SaturatingAdd(SaturatingAdd(killR, winR), adR));
}
