/*
 * Hands the stored link to the engine's link opener when called.
 */
#include "game/frontend/LinkOpener.h"

#include "engine/device/LinkOpening.h"

void LinkOpener::openLink() {
    LinkOpening::Open(link);
}
