#pragma once
// Checks of the files a run writes (--events, --screenshot, --map-png), made before the run.
#include <string>

// True when a and b name the same file: by file identity when both exist (so symlinks, hard
// links and `..` are seen through), else by absolute path with `..` and symlinks resolved,
// a symlink in the last place included (writing through it creates its target).
bool SameFile(const std::string& a, const std::string& b);
// Why a file cannot be written at path, or "" when it can: a folder in its place, a file
// that may not be written, a folder that is missing or may not be written.
std::string OutputFileProblem(const std::string& path);
// True when path names an existing file that is not a regular one (a device, a pipe).
bool IsSpecialFile(const std::string& path);
