#pragma once
// The content that is slow to make (the match map, the synthesised sounds), read back from the
// run's cache folder when a good copy is there, and made and kept there when not. A damaged or
// outdated file is made again with a log line; its bytes are never used.
#include <string>

namespace CachedContent {
// Makes the match map and every sound available to MatchMapData and GetSynthClip, from
// cacheDir when it holds them. Nothing happens for what this process made already, or when
// cacheDir is empty (they are made on first use as always).
void PrepareMatch(const std::string& cacheDir);
}  // namespace CachedContent
