#pragma once
// The content that is slow to make (the match map, the synthesised sounds), read back from the
// run's cache folder when a good copy is there, and made and kept there when not. A damaged or
// outdated file is made again with a log line; its bytes are never used.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace CachedContent {
// Takes kept bytes into use; false, with error, when they do not decode.
using Adopt = std::function<bool(std::span<const char> bytes, std::string& error)>;
// Makes the content afresh (making it available as Adopt would) and gives its bytes.
using Make = std::function<std::vector<char>()>;

// Adopts the bytes kept under name in dir with this version; when there are none or they are
// damaged, outdated or do not decode, makes them and keeps them for the next run. Every
// problem is a warning in the log; none stops the content from being made.
void Reuse(const std::string& dir, const std::string& name, uint32_t version, const Adopt& adopt,
           const Make& make);

// Makes the match map and every sound available to MatchMapData and GetSynthClip, from
// cacheDir when it holds them. Nothing happens for what this process made already, or when
// cacheDir is empty (they are made on first use as always).
void PrepareMatch(const std::string& cacheDir);
}  // namespace CachedContent
