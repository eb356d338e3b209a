// Control record parsing of arbitrary bytes (stored layout text): never a crash; a record
// read is finite with a positive scale and survives writing and reading back unchanged.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/controls/ControlRecord.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in((const char*)data, size);
    ControlRecordData r;
    if (!ReadControlRecord(in, r)) return 0;
    for (float v : {r.pos[0], r.pos[1], r.pos[2], r.scale, r.alpha}) Check(std::isfinite(v));
    Check(r.scale > 0);
    ControlRecordData back;
    Check(ReadControlRecord(WriteControlRecord(r), back));
    for (int i = 0; i < 3; ++i) Check(SameBits(back.pos[i], r.pos[i]));
    Check(SameBits(back.scale, r.scale) && SameBits(back.alpha, r.alpha));
    return 0;
}
