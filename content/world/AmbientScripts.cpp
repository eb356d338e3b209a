#include "content/world/AmbientScripts.h"

#include <string>

#include "content/map/MapColors.h"
#include "content/map/MapData.h"
#include "content/match/LootTemplates.h"
#include "content/rig/BoxModel.h"
#include "content/world/AmbientSheets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderers.h"
#include "game/player/InteractiveWeapon.h"
#include "game/player/PickupListPaths.h"
#include "game/world/SoundManager.h"
#include "game/world/SpinWeapon.h"
#include "game/world/TileAnimPlayer.h"
#include "game/world/WaterMove.h"
#include "game/world/WeaponItemSpawner.h"
#include "game/world/rotate.h"

namespace {
constexpr float kPondDepth = 5.f;       // a basin shallower than this is the pond
constexpr float kWaterOverhang = 1.1f;  // the quad reaches past the shore
constexpr float kRipplesPerMetre = 0.05f;

GameObject* Drawn(const std::string& name, Transform* parent, MeshPtr mesh, MaterialPtr material) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    g->AddComponent<MeshRenderer>()->sharedMaterial = std::move(material);
    return g;
}

MaterialPtr Colour(const char* name, Color c) {
    return MakeColourMaterial(name, c);
}

// The map's one water mesh becomes a quad per basin, each scrolling its own ripples.
void SplitWater(GameObject* mapRoot) {
    Transform* water = mapRoot ? mapRoot->transform()->Find("Water") : nullptr;
    if (!water) {
        Debug::LogWarning("AmbientScripts: the map has no \"Water\"; the lakes stay still");
        return;
    }
    if (auto* r = water->gameObject()->GetComponent<MeshRenderer>()) Destroy(r);
    if (auto* f = water->gameObject()->GetComponent<MeshFilter>()) Destroy(f);
    const TexturePtr ripples = AmbientSheets::WaterRipples();
    int lakes = 0;
    for (const MapLake& l : MatchMapData().lakes) {
        const bool pond = l.depth < kPondDepth;
        const std::string name = pond ? "Pond" : "Lake (" + std::to_string(++lakes) + ")";
        auto material = MakeColourMaterial("Water", MapColors::Water());
        material->transparent = true;
        material->mainTexture = ripples;
        const float size = 2.f * l.radius * kWaterOverhang;
        material->mainTextureScale = {size * kRipplesPerMetre, size * kRipplesPerMetre};
        material->SetTextureScale("_DetailAlbedoMap", material->mainTextureScale);
        GameObject* g = Drawn(name, water, MeshShapes::Plane(), material);
        g->GetComponent<MeshRenderer>()->castShadows = false;
        g->transform()->SetPosition({l.center.x, 0.f, l.center.y});
        g->transform()->SetLocalScale({size, 1.f, size});
        g->AddComponent<WaterMove>();
    }
}

// The point nearest `centre` on a ring search that is clear of every box by `margin`.
Vector3 OpenGround(const MapData& map, Vector2 centre, float margin) {
    for (float r = 0.f; r < 60.f; r += 3.f) {
        for (int k = 0; k < 16; ++k) {
            const float a = 2.f * Mathf::PI * (float)k / 16.f;
            const float x = centre.x + r * std::cos(a), z = centre.y + r * std::sin(a);
            const float y = map.TerrainHeight(x, z);
            if (!map.InsideBox({x, y + 1.f, z}, margin) && !map.InsideBox({x, y + 4.f, z}, margin))
                return {x, y, z};
            if (r == 0.f) break;
        }
    }
    return {centre.x, map.TerrainHeight(centre.x, centre.y), centre.y};
}

GameObject* Prop(const std::string& name, Transform* parent, const Vector3& at, float yaw) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(at);
    g->transform()->SetEulerAngles({0, yaw, 0});
    return g;
}

// A unit quad in the xy plane facing both ways along z, its texture read the same way from
// the front (-z) and the back: u along +x, v up. (The cube's sides run u up.)
MeshPtr BoardMesh() {
    static MeshPtr board = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Board";
        for (float facing : {-1.f, 1.f}) {
            const uint32_t base = (uint32_t)m->vertices.size();
            for (Vector2 c : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
                m->vertices.push_back({c.x - 0.5f, c.y - 0.5f, 0.f});
                m->normals.push_back({0, 0, facing});
                m->uv.push_back(c);
            }
            // Counter-clockwise about the facing, as the engine's shapes wind their fronts: the
            // back face takes the corners the other way round.
            const uint32_t second = base + (facing > 0 ? 1 : 3),
                           fourth = base + (facing > 0 ? 3 : 1);
            m->triangles.insert(m->triangles.end(),
                                {base, second, base + 2, base, base + 2, fourth});
        }
        return m;
    }();
    return board;
}

// A board showing `sheet` on both faces, played as a flip-book.
void FlipBook(const char* name, Transform* parent, const Vector3& center, const Vector2& size,
              const MaterialPtr& sheet, int columns, int rows, int stepsPerFrame) {
    GameObject* g = Drawn(name, parent, BoardMesh(), sheet);
    g->transform()->SetLocalPosition(center);
    g->transform()->SetLocalScale({size.x, size.y, 1.f});
    auto* player = g->AddComponent<TileAnimPlayer>();
    player->TileX = columns;
    player->TileY = rows;
    player->material = sheet;
    player->speed = stepsPerFrame;
}

void Flag(Transform* parent, const Vector3& at) {
    Transform* flag = Prop("Flag", parent, at, 30.f)->transform();
    AddBoxModel("Pole", flag, {0, 3.f, 0}, {0.1f, 6.f, 0.1f},
                Colour("Prop_Pole", Color(0.7f, 0.7f, 0.72f, 1)));
    FlipBook("Cloth", flag, {0.8f, 5.3f, 0}, {1.5f, 1.f},
             AmbientSheets::SheetMaterial("Prop_Flag", AmbientSheets::FlagSheet()),
             AmbientSheets::kFlagColumns, AmbientSheets::kFlagRows, 4);
}

void Sign(Transform* parent, const Vector3& at) {
    Transform* sign = Prop("Sign", parent, at, -20.f)->transform();
    const MaterialPtr post = Colour("Prop_SignPost", Color(0.35f, 0.25f, 0.15f, 1));
    AddBoxModel("PostL", sign, {-0.9f, 1.f, 0}, {0.1f, 2.f, 0.1f}, post);
    AddBoxModel("PostR", sign, {0.9f, 1.f, 0}, {0.1f, 2.f, 0.1f}, post);
    // Two lamps a second.
    FlipBook("Board", sign, {0, 2.3f, 0}, {2.2f, 0.7f},
             AmbientSheets::SheetMaterial("Prop_Sign", AmbientSheets::SignSheet()),
             AmbientSheets::kSignColumns, AmbientSheets::kSignRows, 25);
}

// Its rotor faces along the mast's z axis and turns about it.
void Windmill(Transform* parent, const Vector3& at) {
    GameObject* mill = Prop("Windmill", parent, at, 0.f);
    const MaterialPtr white = Colour("Prop_Windmill", Color(0.9f, 0.9f, 0.88f, 1));
    AddBoxModel("Mast", mill->transform(), {0, 4.f, 0}, {0.3f, 8.f, 0.3f}, white);
    GameObject* rotor = GameObject::Create("Rotor", mill->transform());
    rotor->transform()->SetLocalPosition({0, 8.f, -0.3f});
    for (int k = 0; k < 3; ++k) {
        GameObject* arm =
            GameObject::Create("Arm (" + std::to_string(k + 1) + ")", rotor->transform());
        arm->transform()->SetLocalEulerAngles({0, 0, 120.f * (float)k});
        AddBoxModel("Blade", arm->transform(), {0, 1.5f, 0}, {0.25f, 3.f, 0.05f}, white);
    }
    rotor->AddComponent<rotate>();
}

// A rifle-like shape turning above a crate, as shops show their goods.
void WeaponDisplay(Transform* parent, const Vector3& at, int n) {
    GameObject* stand = Prop("WeaponDisplay (" + std::to_string(n) + ")", parent, at, 0.f);
    AddBoxModel("Crate", stand->transform(), {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f},
                Colour("Prop_Crate", Color(0.45f, 0.33f, 0.18f, 1)));
    GameObject* gun = GameObject::Create("Gun", stand->transform());
    gun->transform()->SetLocalPosition({0, 1.2f, 0});
    const MaterialPtr metal = Colour("Prop_Gun", Color(0.15f, 0.15f, 0.16f, 1));
    AddBoxModel("Body", gun->transform(), {0, 0, 0}, {0.08f, 0.14f, 0.6f}, metal);
    AddBoxModel("Barrel", gun->transform(), {0, 0.03f, 0.45f}, {0.04f, 0.04f, 0.35f}, metal);
    AddBoxModel("Grip", gun->transform(), {0, -0.12f, -0.1f}, {0.06f, 0.14f, 0.06f}, metal);
    gun->AddComponent<SpinWeapon>();
}

void Props() {
    const MapData& map = MatchMapData();
    if (map.towns.empty()) {
        Debug::LogWarning("AmbientScripts: the map has no towns; no props");
        return;
    }
    Transform* props = GameObject::Create("AmbientProps")->transform();
    const MapTown& first = map.towns.front();
    Flag(props, OpenGround(map, first.center, 1.f));
    Sign(props, OpenGround(map, first.center + Vector2(12.f, 6.f), 1.5f));
    WeaponDisplay(props, OpenGround(map, first.center + Vector2(-8.f, 10.f), 1.f), 1);
    const MapTown& other = map.towns[map.towns.size() > 1 ? 1 : 0];
    WeaponDisplay(props, OpenGround(map, other.center, 1.f), 2);
    // On open ground beyond the town, where its rotor turns clear of the roofs.
    Windmill(props, OpenGround(map, first.center + Vector2(0.f, first.blendRadius), 2.f));
}

// Sources the volume settings reach; objects whose tag the game needs keep it.
void TagSources() {
    // The scene is still being built: nothing is active yet for a look-up by name.
    GameObject* zone = nullptr;
    for (GameObject* root : Runtime::current().activeScene().roots())
        if (root->name == "Zone") zone = root;
    if (zone)
        zone->tag = "Sound";
    else
        Debug::LogWarning("AmbientScripts: no \"Zone\" wall; its warning keeps its own volume");
    GameObject::Create("SoundManager")->AddComponent<SoundManager>();
}
// Hands the weapon templates the HUD's pickup list, as the loot's parent hands it to the
// loot: each copy then starts with it instead of looking it up by name through the whole
// scene at its first frames, which with an item at every marker held up the match's start.
void HandPickupList(const std::vector<GameObject*>& weaponTemplates) {
    GameObject* list = PickupListPaths::ListRoot();
    GameObject* sample = PickupListPaths::ButtonSample();
    if (!list || !sample) return;  // the weapons look it up themselves
    for (GameObject* t : weaponTemplates) {
        InteractiveWeapon* w = t ? t->GetComponent<InteractiveWeapon>() : nullptr;
        if (w && !w->PickViewRoot && !w->ButtomSample) {
            w->PickViewRoot = list;
            w->ButtomSample = sample;
        }
    }
}
}  // namespace

namespace AmbientScripts {
GameObject* AddSpawner(const std::vector<GameObject*>& weaponTemplates) {
    GameObject* g = GameObject::Create("WeaponItemSpawner");
    WeaponItemSpawner* spawner = g->AddComponent<WeaponItemSpawner>();
    for (GameObject* w : weaponTemplates) spawner->items.emplace_back(w);
    auto recipe = [&](auto make) { spawner->items.emplace_back(Template::Recipe(make)); };
    for (int id = 0; id < LootTemplates::kHelmets; ++id)
        recipe([id](Transform* p) { return LootTemplates::Helmet(id, p); });
    for (int level = 0; level < LootTemplates::kBags; ++level)
        recipe([level](Transform* p) { return LootTemplates::Bag(level, p); });
    for (int kind = 0; kind < 5; ++kind)
        recipe([kind](Transform* p) { return LootTemplates::AmmoBox((BulletType)kind, p); });
    recipe([](Transform* p) { return LootTemplates::AidKit(p); });
    return g;
}

void AddToMatch(GameObject* map, const std::vector<GameObject*>& weaponTemplates) {
    HandPickupList(weaponTemplates);
    SplitWater(map);
    Props();
    TagSources();
    AddSpawner(weaponTemplates);
}
}  // namespace AmbientScripts
