#include "game/world/image.h"
