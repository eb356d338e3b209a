/*
 * Looks up the run's provider and installs the simulated one only when none is found.
 */
#include "engine/ads/AdMediation.h"

#include <memory>

#include "engine/ads/SimulatedAdProvider.h"

AdMediation& AdMediation::current() {
    Runtime& rt = Runtime::current();
    if (AdMediation* m = Find(rt)) return *m;
    return *SimulatedAdProvider::Install(rt);
}
