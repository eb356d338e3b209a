#pragma once
// The game's sounds, synthesised from fixed formulas (no samples on disk, no random
// source: every run hears the same). Generated on first use and kept for the process.
//
// Names: "Shot_Pistol", "Shot_Rifle", "Shot_Shotgun", "Shot_Sniper", "Reload",
// "Footstep_1".."Footstep_4", "Pain_1".."Pain_3", "Death_1", "Death_2", "Bark_Enemy",
// "Bark_Reload", "Bark_Hit", "Music_Loop" (a quiet 16 s bed that loops seamlessly),
// "Music_Menu" (loops too), "UI_Click", "Zone_Warning" (loops), "Medkit", "Pickup".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

// The clip of that name (the same pointer on every call). An unknown name logs a warning
// and gives a short silent clip under that name.
AudioClipPtr GetSynthClip(std::string_view name);
// Every name GetSynthClip knows, in a fixed order.
const std::vector<std::string_view>& SynthClipNames();

// Version of what the recipes make. Raise it with every change to a sound, so that the copies
// kept in cache folders are made again.
inline constexpr uint32_t kSynthClipsVersion = 1;
// True when every clip of SynthClipNames has been made in this process.
bool SynthClipsAllMade();
// Every clip's name and samples as bytes, for a cache (synthesising those not made yet).
std::vector<char> EncodeSynthClips();
// Takes the clips of bytes made by EncodeSynthClips, keeping the ones made already. False, with
// error, when the bytes are not every clip of this game whole; then none is taken.
bool DecodeSynthClips(std::span<const char> bytes, std::string& error);
