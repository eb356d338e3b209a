#pragma once
// A top-down picture of the match map, north up: shaded terrain, water, roads, buildings and town
// furniture, the navigation mesh (tinted polygons, when one is built), jump links (lines),
// item markers (yellow) and player spawn points (magenta).
#include <memory>
#include <span>
#include <string>
#include <vector>

class NavMeshData;
struct Texture;

// Writes a size x size PNG of the map to pngPath, with the current run's navigation mesh when
// one is installed. False, with a log line, when the size is out of 16..8192 or the file
// cannot be written.
bool WriteMapPicture(const std::string& pngPath, int size = 1024);
// The same with an explicit mesh (null: none drawn).
bool WriteMapPicture(const std::string& pngPath, int size, const NavMeshData* navMesh);
// The map's ground alone (shaded terrain, water, roads, buildings), size x size, north up,
// as a texture for the minimap. Each size is drawn once per process.
std::shared_ptr<Texture> MapGroundTexture(int size);
// The ground picture of size as bytes, for a cache.
std::vector<char> EncodeMapGround(int size);
// Keeps bytes made by EncodeMapGround(size), so that MapGroundTexture(size) needs no drawing
// (a size drawn already keeps its own). False, with error, when they are not of that size.
bool AdoptMapGround(int size, std::span<const char> bytes, std::string& error);
