/*
 * Draws the HUD's icons pixel by pixel into RGBA textures and wraps them as sprites. Each drawing
 * starts from a transparent texture, paints rectangles and circles over it in order, later ones
 * replacing earlier ones, and ends in FromTexture. Loot icons and circles are kept in static maps
 * and shared between callers, while the weapon, zone and map functions make a new sprite at each
 * call.
 */
#include "content/match/Icons.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/map/MapPicture.h"
#include "content/match/WeaponTable.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

namespace {
// Zero in all four channels makes the picture transparent until something is drawn. The size_t
// cast widens the product before it can overflow an int.
std::shared_ptr<Texture> Blank(const std::string& name, int w, int h) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    t->rgba.assign((size_t)w * h * 4, 0);
    return t;
}

// Pixels outside the texture are skipped, so shapes may overhang the edge. The colour replaces
// what was there, alpha included, without blending.
void Put(Texture& t, int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
    uint8_t* p = &t.rgba[((size_t)y * t.width + x) * 4];
    p[0] = (uint8_t)(Mathf::Clamp01(c.r) * 255);
    p[1] = (uint8_t)(Mathf::Clamp01(c.g) * 255);
    p[2] = (uint8_t)(Mathf::Clamp01(c.b) * 255);
    p[3] = (uint8_t)(Mathf::Clamp01(c.a) * 255);
}

// The upper bounds are exclusive: rows 22 to 30 give a bar 8 pixels high.
void Box(Texture& t, int x0, int y0, int x1, int y1, Color c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Put(t, x, y, c);
}

// Rows count up from the bottom. One small square per level, right of the picture.
void LevelPips(Texture& t, int level) {
    // Level 0 still gets one pip and level 2 gets three, the top one ending at row 40 of 48.
    // Levels outside 0..2 are clamped.
    for (int i = 0; i <= std::clamp(level, 0, 2); ++i)
        Box(t, 104, 8 + i * 12, 114, 16 + i * 12, Color(1, 0.85f, 0.2f, 1));
}
}  // namespace

namespace Icons {
// Name and size are read before the move, which leaves tex empty. The texture must not be null.
std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> tex) {
    auto s = std::make_shared<Sprite>();
    s->name = tex->name;
    s->rect = Rect{0, 0, (float)tex->width, (float)tex->height};
    s->texture = std::move(tex);
    return s;
}

std::shared_ptr<Sprite> Weapon(int id) {
    // An id out of range shows the nearest weapon in the table; the table needs at least one row.
    const WeaponData& w = WeaponTable()[(size_t)std::clamp(id, 0, (int)WeaponTable().size() - 1)];
    auto t = Blank("Icon_" + w.label, 128, 48);
    const Color c{0.92f, 0.92f, 0.92f, 1};
    // Barrel length and stock by weapon kind, so icons tell weapons apart at a glance.
    const int barrel = w.type == SHORT ? 40 : 70 + (w.WeaponID % 3) * 12;
    // A long weapon with WeaponID 4 has a barrel of 70 + 12 = 82, so the body ends at x = 94 - 2 =
    // 92 and the stock fills 92 to 126.
    Box(*t, 10, 22, 10 + barrel, 30, c);                                         // barrel and body
    Box(*t, 18, 10, 28, 24, c);                                                  // grip
    if (w.type == LONG) Box(*t, 10 + barrel, 16, 126, 30, c);                    // stock
    if (w.bulletType == Ammo_762 && w.type == LONG) Box(*t, 40, 30, 64, 36, c);  // scope
    if (w.mag > 20) Box(*t, 34, 8, 42, 22, c);                                   // magazine
    return FromTexture(t);
}

std::shared_ptr<Sprite> Zone() {
    auto t = Blank("Icon_Zone", 48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // 23.5 is the middle of the pixel indices 0..47, which keeps the circle symmetric.
            const float d = std::hypot((float)x - 23.5f, (float)y - 23.5f);
            if (d < 22 && d > 17)
                Put(*t, x, y, Color(1, 0.25f, 0.2f, 1));
            else if (d <= 17)
                Put(*t, x, y, Color(1, 1, 1, 0.85f));
        }
    // The face is painted after the disc, or the disc would cover it. Rows count upwards, so the
    // eyes at 24 lie above the mouth at 14.
    Box(*t, 16, 24, 22, 30, Color(0.1f, 0.1f, 0.1f, 1));  // eyes
    Box(*t, 26, 24, 32, 30, Color(0.1f, 0.1f, 0.1f, 1));
    Box(*t, 20, 14, 28, 18, Color(0.1f, 0.1f, 0.1f, 1));  // mouth
    return FromTexture(t);
}

std::shared_ptr<Sprite> Circle(float thickness) {
    // Drawn once per thickness; sprites are shared and never changed.
    static std::map<float, std::shared_ptr<Sprite>> made;
    // The key is the exact float, so two nearly equal thicknesses are drawn and stored separately.
    if (auto it = made.find(thickness); it != made.end()) return it->second;
    const int n = 256;
    auto t = Blank("Circle", n, n);
    // Thickness is a share of the diameter: 0.25 gives an inner radius of 64 out of 128. From 0.5
    // up the inner radius is 0 and the ring becomes a disc.
    const float r = n * 0.5f, inner = r * (1.f - 2.f * std::min(thickness, 0.5f));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot((float)x + 0.5f - r, (float)y + 0.5f - r);
            // One pixel of soft edge on both sides of the ring.
            const float a = std::min(Mathf::Clamp01(r - d), Mathf::Clamp01(d - inner + 1.f));
            if (a > 0) Put(*t, x, y, Color(1, 1, 1, a));
        }
    return made[thickness] = FromTexture(t);
}

Color AmmoColour(BulletType kind) {
    // Indexed by the value of BulletType, so the order must follow that enum.
    static const Color kColours[] = {{0.95f, 0.8f, 0.2f, 1},
                                     {0.95f, 0.5f, 0.15f, 1},
                                     {0.35f, 0.8f, 0.3f, 1},
                                     {0.8f, 0.25f, 0.2f, 1},
                                     {0.3f, 0.55f, 0.95f, 1}};
    return kColours[std::clamp((int)kind, 0, 4)];
}

namespace {
// Loot icons are drawn once per kind and level; sprites are shared and never changed.
std::shared_ptr<Sprite> Kept(const std::string& name, std::shared_ptr<Sprite> (*draw)(int), int i) {
    static std::map<std::string, std::shared_ptr<Sprite>> made;
    // The lookup adds an empty slot for a new key, which the next line fills. The key holds the
    // number as passed in, so an unclamped level gets its own entry.
    std::shared_ptr<Sprite>& s = made[name + std::to_string(i)];
    if (!s) s = draw(i);
    return s;
}

std::shared_ptr<Sprite> DrawHelmet(int level) {
    auto t = Blank("Icon_Helmet" + std::to_string(level), 128, 48);
    const Color c{0.92f, 0.92f, 0.92f, 1};
    // The upper half of a disc of radius 30 centred on (60, 12); the brim, drawn next, covers its
    // flat lower edge.
    for (int y = 12; y < 44; ++y)
        for (int x = 30; x < 90; ++x)
            if (std::hypot((float)x + 0.5f - 60.f, (float)y + 0.5f - 12.f) < 30.f) Put(*t, x, y, c);
    Box(*t, 22, 8, 98, 14, c);  // brim
    LevelPips(*t, level);
    return FromTexture(t);
}

std::shared_ptr<Sprite> DrawBag(int level) {
    auto t = Blank("Icon_Bag" + std::to_string(level), 128, 48);
    const Color c{0.92f, 0.92f, 0.92f, 1};
    Box(*t, 40, 4, 80, 38, c);                              // body
    Box(*t, 36, 26, 84, 32, c);                             // flap
    Box(*t, 52, 38, 68, 44, c);                             // handle
    Box(*t, 46, 8, 74, 18, Color(0.55f, 0.55f, 0.55f, 1));  // pocket
    LevelPips(*t, level);
    return FromTexture(t);
}

std::shared_ptr<Sprite> DrawAmmoBox(int k) {
    const BulletType kind = (BulletType)k;
    auto t = Blank("Icon_Ammo" + std::to_string(k), 128, 48);
    const Color c = AmmoColour(kind);
    Box(*t, 24, 4, 104, 26, Color(0.92f, 0.92f, 0.92f, 1));  // box
    Box(*t, 24, 12, 104, 18, c);                             // stripe of its kind
    // Bullets standing in the open box; shells are short and wide.
    const bool shells = kind == Ammo_12Guage;
    // Height grows with the kind so that boxes differ in more than colour: kind 0 gives 10 rows,
    // kind 3 gives 19 and ends at row 45 of 48.
    const int width = shells ? 12 : 7, height = shells ? 12 : 10 + (int)kind * 3;
    // Stops before a bullet would pass x = 100: six fit at width 7, four shells at width 12.
    for (int x = 30; x + width <= 100; x += width + 4) Box(*t, x, 26, x + width, 26 + height, c);
    return FromTexture(t);
}

// The unused int gives this the signature that Kept expects of a drawing function.
std::shared_ptr<Sprite> DrawAidKit(int) {
    auto t = Blank("Icon_AidKit", 128, 48);
    Box(*t, 34, 4, 94, 44, Color(0.95f, 0.95f, 0.95f, 1));
    Box(*t, 58, 10, 70, 38, Color(0.85f, 0.1f, 0.1f, 1));
    Box(*t, 50, 18, 78, 30, Color(0.85f, 0.1f, 0.1f, 1));
    return FromTexture(t);
}

}  // namespace

std::shared_ptr<Sprite> Helmet(int level) {
    return Kept("Helmet", DrawHelmet, level);
}
std::shared_ptr<Sprite> Bag(int level) {
    return Kept("Bag", DrawBag, level);
}
std::shared_ptr<Sprite> AmmoBox(BulletType kind) {
    return Kept("Ammo", DrawAmmoBox, (int)kind);
}
std::shared_ptr<Sprite> AidKit() {
    return Kept("AidKit", DrawAidKit, 0);
}

// Does not go through Kept, so a caller that needs the picture again should hold on to the sprite.
std::shared_ptr<Sprite> MapPicture(int size) {
    return FromTexture(MapGroundTexture(size));
}
}  // namespace Icons
