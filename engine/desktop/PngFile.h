#pragma once
// PNG files for screenshots and test images (libpng).
#include <cstdint>
#include <string>
#include <vector>

// Writes an 8-bit RGBA PNG; rgba holds w * h * 4 bytes, top row first. Returns false (and
// logs why) on bad sizes or a file that cannot be written.
bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);

// Reads a PNG as 8-bit RGBA, top row first. Returns false (and logs why) when the file is
// missing or not a PNG.
bool ReadPng(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba);
