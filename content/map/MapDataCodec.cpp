/*
 * Writes a map to a flat byte buffer and reads it back. Encode and Decode go through the same
 * sequence: heights, the plain fields, then towns and buildings, each list led by its count. The
 * field walks are templates, run with a Writer over a const map or a Reader over a mutable one.
 * Values are raw memory copies, so the bytes suit only a build with the same type layouts and byte
 * order.
 */
#include "content/map/MapDataCodec.h"

#include <cstring>
#include <type_traits>

namespace {
// Far above any real map; a count beyond it means the bytes are not a map.
constexpr uint32_t kMaxCount = 1u << 24;

class Writer {
  public:
    explicit Writer(std::vector<char>& out) : out_(out) {}
    template <class T>
    void Value(const T& v) {
        // Types holding strings or vectors, such as MapTown, cannot be copied as bytes and need a
        // field walk of their own.
        static_assert(std::is_trivially_copyable_v<T>);
        const char* p = reinterpret_cast<const char*>(&v);
        out_.insert(out_.end(), p, p + sizeof v);
    }
    void Text(const std::string& s) {
        Value((uint32_t)s.size());
        out_.insert(out_.end(), s.begin(), s.end());
    }
    template <class T>
    void Plain(const std::vector<T>& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Value((uint32_t)v.size());
        const char* p = reinterpret_cast<const char*>(v.data());
        out_.insert(out_.end(), p, p + v.size() * sizeof(T));
    }

  private:
    std::vector<char>& out_;
};

// The first failed read sets ok_ to false for good, and later reads leave their targets alone or
// empty. Callers can therefore run many reads and check ok() once.
class Reader {
  public:
    explicit Reader(std::span<const char> in) : in_(in) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == in_.size(); }
    template <class T>
    void Value(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!Take(sizeof v)) return;
        // Take has already moved at_ past the value, so its start lies sizeof v back.
        std::memcpy(&v, in_.data() + at_ - sizeof v, sizeof v);
    }
    uint32_t Count() {
        uint32_t n = 0;
        Value(n);
        if (n > kMaxCount) ok_ = false;
        // Returning 0 after a failure keeps callers from sizing a vector or looping by a bad
        // count.
        return ok_ ? n : 0;
    }
    void Text(std::string& s) {
        const uint32_t n = Count();
        if (!Take(n)) return;
        s.assign(in_.data() + at_ - n, n);
    }
    template <class T>
    void Plain(std::vector<T>& v) {
        const uint32_t n = Count();
        // The bytes are claimed before the resize, so a false count cannot allocate more than the
        // input holds.
        if (!Take((size_t)n * sizeof(T))) return;
        v.resize(n);
        std::memcpy(v.data(), in_.data() + at_ - (size_t)n * sizeof(T), (size_t)n * sizeof(T));
    }

  private:
    bool Take(size_t n) {
        // Comparing with the bytes left avoids an overflow in at_ + n; at_ never passes the size,
        // so the subtraction cannot wrap.
        if (!ok_ || n > in_.size() - at_) {
            ok_ = false;
            return false;
        }
        at_ += n;
        return true;
    }
    std::span<const char> in_;
    size_t at_ = 0;
    bool ok_ = true;
};

// One walk over the fields for both directions, so that the two never drift apart.
template <class Stream, class Map>
void Fields(Stream& s, Map& map) {
    // The order of these calls is the format: moving or adding a field makes bytes written earlier
    // unreadable.
    s.Value(map.bounds);
    s.Value(map.center);
    s.Plain(map.boxes);
    s.Plain(map.roads);
    s.Plain(map.lakes);
    s.Plain(map.itemPlacers);
    s.Plain(map.spawnPoints);
    s.Plain(map.links);
    s.Plain(map.zoneStages);
}

template <class Stream, class Town>
void TownFields(Stream& s, Town& t) {
    s.Text(t.name);
    s.Value(t.center);
    s.Value(t.groundHeight);
    s.Value(t.flatRadius);
    s.Value(t.blendRadius);
    s.Value(t.firstBuilding);
    s.Value(t.buildingCount);
}

template <class Stream, class Building>
void BuildingFields(Stream& s, Building& b) {
    s.Text(b.name);
    s.Value(b.type);
    s.Value(b.town);
    s.Value(b.origin);
    s.Value(b.yaw);
    s.Value(b.storeys);
    s.Value(b.roofTop);
    s.Value(b.firstBox);
    s.Value(b.boxCount);
    s.Plain(b.doors);
    s.Value(b.bounds);
}
}  // namespace

namespace MapDataCodec {

std::vector<char> Encode(const MapData& map) {
    std::vector<char> out;
    Writer w(out);
    w.Plain(*map.heights);
    Fields(w, map);
    w.Value((uint32_t)map.towns.size());
    for (const MapTown& t : map.towns) TownFields(w, t);
    w.Value((uint32_t)map.buildings.size());
    for (const MapBuilding& b : map.buildings) BuildingFields(w, b);
    return out;
}

// On false the map may already be partly overwritten, so use it only after true.
bool Decode(std::span<const char> bytes, MapData& map, std::string& error) {
    Reader r(bytes);
    auto heights = std::make_shared<std::vector<float>>();
    r.Plain(*heights);
    // Sample indexes by the fixed resolution, so exactly 513 * 513 = 263169 samples must be there.
    if (r.ok() && heights->size() != (size_t)MapData::kResolution * MapData::kResolution) {
        error = "the heightfield has " + std::to_string(heights->size()) + " samples";
        return false;
    }
    map.heights = std::move(heights);
    Fields(r, map);
    map.towns.resize(r.Count());
    for (MapTown& t : map.towns) TownFields(r, t);
    map.buildings.resize(r.Count());
    for (MapBuilding& b : map.buildings) BuildingFields(r, b);
    if (!r.ok()) {
        error = "the map ends early or holds a bad count";
        return false;
    }
    if (!r.atEnd()) {
        error = "the map has stray bytes at its end";
        return false;
    }
    return true;
}

}  // namespace MapDataCodec
