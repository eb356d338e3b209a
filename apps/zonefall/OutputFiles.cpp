#include "OutputFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// The file a write to p lands in, as an absolute path without `..` or symlinks.
fs::path WriteTarget(const fs::path& p) {
    std::error_code ec;
    fs::path cur = fs::absolute(p, ec);
    if (ec) return p.lexically_normal();
    // weakly_canonical stops at the first part that does not exist, so a dangling symlink in
    // the last place is followed here; 40 hops is the kernel's own limit.
    for (int hops = 0; hops < 40 && fs::is_symlink(cur, ec); ++hops) {
        fs::path target = fs::read_symlink(cur, ec);
        if (ec) break;
        cur = target.is_absolute() ? target : cur.parent_path() / target;
    }
    fs::path resolved = fs::weakly_canonical(cur, ec);
    return ec ? cur.lexically_normal() : resolved;
}

std::string CannotWrite(const std::string& what, const fs::path& p) {
    return what + " " + p.string() + " may not be written (" + std::strerror(errno) + ")";
}
}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return WriteTarget(a) == WriteTarget(b);
}

std::string OutputFileProblem(const std::string& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (fs::is_directory(st)) return "it is a folder";
    if (fs::exists(st)) return access(path.c_str(), W_OK) == 0 ? "" : CannotWrite("the file", path);
    fs::path folder = WriteTarget(path).parent_path();
    fs::file_status fst = fs::status(folder, ec);
    if (!fs::exists(fst)) return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(fst)) return folder.string() + " is not a folder";
    if (access(folder.c_str(), W_OK) != 0) return CannotWrite("the folder", folder);
    return "";
}

bool IsSpecialFile(const std::string& path) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    return fs::exists(st) && !fs::is_regular_file(st) && !fs::is_directory(st);
}
