#pragma once
// The game's version, named in every replay it records: a replay is played only by the
// version that recorded it, since any change to the simulation may change what it gives.
// Raise it with every release.
inline constexpr const char* kGameVersion = "0.17.0";
