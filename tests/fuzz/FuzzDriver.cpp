// Standalone driver for fuzz targets when libFuzzer is not available: runs every corpus
// file, then a fixed number of inputs made from the run's seeded random source, half
// fresh bytes and half mutations (byte flips, inserts, erases, splices of two corpus
// inputs). A failing target aborts, so the test fails with the input written out.
//   fuzz_x [--iterations N] [--seed S] [--max-len L] [corpus dir or file ...]
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AddInputs(const std::filesystem::path& p, std::vector<Bytes>& corpus) {
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
        std::vector<std::filesystem::path> files;
        for (auto& e : std::filesystem::directory_iterator(p, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());  // a fixed order keeps runs reproducible
        for (auto& f : files) corpus.push_back(ReadFile(f));
    } else if (std::filesystem::is_regular_file(p, ec)) {
        corpus.push_back(ReadFile(p));
    } else {
        std::fprintf(stderr, "fuzz: no corpus at %s\n", p.c_str());
    }
}

// The input under test, written out by the abort handler.
const Bytes* gCurrent = nullptr;

void WriteCrash(int) {
    if (gCurrent) {
        std::FILE* f = std::fopen("fuzz-crash-input", "wb");
        if (f) {
            std::fwrite(gCurrent->data(), 1, gCurrent->size(), f);
            std::fclose(f);
            std::fprintf(stderr, "fuzz: failing input written to fuzz-crash-input\n");
        }
    }
    std::_Exit(1);
}

void Run(const Bytes& in) {
    gCurrent = &in;
    LLVMFuzzerTestOneInput(in.data(), in.size());
    gCurrent = nullptr;
}

Bytes Mutate(RandomSource& rnd, const std::vector<Bytes>& corpus, size_t maxLen) {
    Bytes b = corpus.empty() ? Bytes{} : corpus[rnd.Range(0, (int)corpus.size())];
    int steps = rnd.Range(1, 6);
    for (int s = 0; s < steps; ++s) {
        switch (rnd.Range(0, 5)) {
            case 0:  // flip a byte
                if (!b.empty()) b[rnd.Range(0, (int)b.size())] = (uint8_t)rnd.NextU32();
                break;
            case 1: {  // insert a few random bytes
                size_t at = rnd.Range(0, (int)b.size() + 1);
                int n = rnd.Range(1, 9);
                for (int i = 0; i < n; ++i) b.insert(b.begin() + at, (uint8_t)rnd.NextU32());
                break;
            }
            case 2:  // erase a span
                if (!b.empty()) {
                    size_t at = rnd.Range(0, (int)b.size());
                    size_t n = std::min<size_t>(b.size() - at, rnd.Range(1, 17));
                    b.erase(b.begin() + at, b.begin() + at + n);
                }
                break;
            case 3:  // splice in a piece of another input
                if (!corpus.empty()) {
                    const Bytes& o = corpus[rnd.Range(0, (int)corpus.size())];
                    if (o.empty()) break;
                    size_t from = rnd.Range(0, (int)o.size());
                    size_t n = std::min<size_t>(o.size() - from, rnd.Range(1, 33));
                    size_t at = rnd.Range(0, (int)b.size() + 1);
                    b.insert(b.begin() + at, o.begin() + from, o.begin() + from + n);
                }
                break;
            case 4:  // duplicate a span (deep nesting, long runs)
                if (!b.empty()) {
                    size_t from = rnd.Range(0, (int)b.size());
                    size_t n = std::min<size_t>(b.size() - from, rnd.Range(1, 17));
                    Bytes piece(b.begin() + from, b.begin() + from + n);
                    int times = rnd.Range(1, 8);
                    for (int t = 0; t < times; ++t) b.insert(b.end(), piece.begin(), piece.end());
                }
                break;
        }
    }
    if (b.size() > maxLen) b.resize(maxLen);
    return b;
}
}  // namespace

int main(int argc, char** argv) {
    long iterations = 10000;
    uint64_t seed = 1;
    size_t maxLen = 4096;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--iterations" && i + 1 < argc)
            iterations = std::atol(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--max-len" && i + 1 < argc)
            maxLen = std::strtoull(argv[++i], nullptr, 10);
        else
            AddInputs(a, corpus);
    }
    std::signal(SIGABRT, WriteCrash);
    std::signal(SIGSEGV, WriteCrash);
    for (const Bytes& in : corpus) Run(in);
    RandomSource rnd(seed);
    for (long it = 0; it < iterations; ++it) {
        Bytes in;
        if (corpus.empty() || rnd.Range(0, 2) == 0) {
            in.resize(rnd.Range(0, (int)std::min<size_t>(maxLen, 512) + 1));
            for (auto& c : in) c = (uint8_t)rnd.NextU32();
        } else {
            in = Mutate(rnd, corpus, maxLen);
        }
        Run(in);
        // Inputs that did not fail seed later mutations, as a coverage-blind stand-in
        // for libFuzzer's corpus growth.
        if (it % 64 == 0 && corpus.size() < 4096) corpus.push_back(std::move(in));
    }
    std::printf("fuzz: %zu corpus inputs and %ld generated inputs passed (seed %llu)\n",
                corpus.size(), iterations, (unsigned long long)seed);
    return 0;
}
