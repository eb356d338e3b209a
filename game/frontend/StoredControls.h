#pragma once
// The player's control scheme in the profile (key "Controls", the text of
// ControlScheme::ToText) and on the run's input system.
#include "engine/input/ControlScheme.h"

namespace StoredControls {
inline constexpr const char* kKey = "Controls";
// The stored scheme; defaults when none is stored. Each line that cannot be read is one
// warning, and each input two actions share one more (the page shows them too).
ControlScheme Load();
// Puts the scheme on the run's input system (when it has one; a run without devices or
// scripted input has none, and nothing changes).
void Apply(const ControlScheme& scheme);
// Stores the scheme in the profile (flushed with the next save) and applies it.
void Save(const ControlScheme& scheme);
}  // namespace StoredControls
