/*
 * Puts together the match scene in one pass and wires its parts to the GameController. The map,
 * the inactive weapon and bot templates, the player and the HUD are built first, because the
 * controller's fields are then filled from what those builders return. The zone wall, the loot and
 * the ambient scripts follow, since they take the player, the HUD's zone elements, the map's
 * markers and the weapon templates. The steps depend on one another through these results and
 * through look-ups in the scene, so reordering them can break the wiring.
 */
#include "content/audio/SynthClips.h"
#include "content/map/MatchMap.h"
#include "content/match/BotNames.h"
#include "content/match/BotTemplate.h"
#include "content/match/HintVolumes.h"
#include "content/match/Icons.h"
#include "content/match/LootPlacement.h"
#include "content/match/MatchHud.h"
#include "content/match/PausePanel.h"
#include "content/match/PlayerCharacter.h"
#include "content/match/WeaponTable.h"
#include "content/match/ZoneWall.h"
#include "content/scenes/CachedContent.h"
#include "content/scenes/Scenes.h"
#include "content/world/AmbientScripts.h"
#include "content/world/DetailSwitching.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ads/adManager.h"
#include "game/match/GameController.h"
#include "game/match/RewerdMsg.h"
#include "game/persistence/SavePlayerData.h"
#include "game/player/ClothManager.h"
#include "game/player/PlayerHealthManager.h"
#include "game/player/WeaponUIManager.h"

namespace {
GameObject* MusicObject() {
    GameObject* g = GameObject::Create("Musics");
    g->tag = "Music";
    AudioSource* music = g->AddComponent<AudioSource>();
    music->clip = GetSynthClip("Music_Loop");
    music->loop = true;
    music->volume = 0.5f;
    music->playOnAwake = true;
    return g;
}

void Sun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
}

// Templates the match instantiates: live, inactive objects under one inactive root.
struct Templates {
    GameObject* root;
    std::vector<GameObject*> weapons;
    GameObject* bot;
};

// Adds one weapon template per WeaponTable row, in table order, then picks the bots' weapons from
// that same list. The bot template therefore refers to the shared weapon templates and has to be
// built after them.
Templates BuildTemplates() {
    Templates t;
    t.root = GameObject::Create("Templates");
    for (const WeaponData& data : WeaponTable())
        t.weapons.push_back(BuildWeaponTemplate(data, t.root->transform()));
    // Bots carry long weapons only; pistols are loot for the player.
    std::vector<GameObject*> botWeapons;
    // The index i names the same weapon in both lists only because the loop above pushed exactly
    // one template per row; skipping a row there would pair templates with the wrong type here.
    for (size_t i = 0; i < t.weapons.size(); ++i)
        if (WeaponTable()[i].type == LONG) botWeapons.push_back(t.weapons[i]);
    t.bot = BuildBotTemplate(botWeapons);
    return t;
}
}  // namespace

// Scene 2: the match.
void BuildMatchScene() {
    CachedContent::PrepareMatch(Scenes::CacheDir(Runtime::current()));
    GameObject::Create("PlayerData")->AddComponent<SavePlayerData>();
    MatchMapObjects map = BuildMatchMap();
    Sun();
    MusicObject();

    Templates templates = BuildTemplates();
    GameObject* group = GameObject::Create("EnemysGroup");
    GameObject* player = BuildPlayerCharacter();

    // One icon per WeaponTable row, in the table's order, so position i in guns belongs to row i.
    std::vector<std::shared_ptr<Sprite>> guns;
    for (const WeaponData& data : WeaponTable()) guns.push_back(Icons::Weapon(data.WeaponID));
    MatchHud hud = BuildMatchHud(guns, Icons::Zone(), map.stages, Icons::MapPicture());
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    BuildPausePanel();
    BuildHintVolumes(map.spawnParent ? map.spawnParent->transform() : nullptr, hud.info);

    GameObject* g = GameObject::Create("GameController");
    g->tag = "GameController";
    AudioSource* audio = g->AddComponent<AudioSource>();
    audio->volume = 0.8f;
    GameController* gc = g->AddComponent<GameController>();
    GameObject::Create("ScreenHUD", g->transform());  // weapons check that the HUD is there
    GameObject* ads = GameObject::Create("adManager", g->transform());
    ads->AddComponent<adManager>();
    // The proximity runner of the world's detail switching lives beside the controller.
    AddDetailSwitching(g, map.root ? map.root->transform() : nullptr);
    gc->WeaponUI = hud.weaponPanel;
    gc->EnemysGroup = group;
    gc->EnemyCounter = hud.survivors;
    gc->coin = hud.coin;
    gc->level = hud.level;
    gc->Kill = hud.kill;
    gc->levelUPGUI = hud.levelUp;
    gc->levelFinished = hud.finished;
    gc->levelLose = hud.lose;
    gc->LevelUpAudo = GetSynthClip("Pickup");
    gc->LevelFinish = GetSynthClip("Music_Menu");
    gc->LoseClip = GetSynthClip("Music_Menu");
    gc->EnemySample = templates.bot;
    gc->playerSpawnPoints = map.spawnParent;
    gc->RMSG = hud.reward;
    // The map may come without a centre or a spawn parent; the transforms taken from them are then
    // null instead of being read through a null object.
    gc->Center = map.center ? map.center->transform() : nullptr;
    // The controller keeps the address of the list, not a copy, so the list has to outlive it.
    gc->displayNames = &BotDisplayNames();
    // After the controller, so that the landing draws come before the zone's shuffle.
    BuildZoneWall(map.stages, player->transform(), hud.zoneScreen, hud.zoneWarning);
    // Last, so that look-ups by name meet the match's own objects before the loot.
    AddLootToMatch(map.spawnParent ? map.spawnParent->transform() : nullptr, templates.weapons);
    // Has to follow BuildZoneWall, because TagSources searches the scene's roots for "Zone" to tag
    // it. A null map root costs only the split lakes: SplitWater logs a warning and returns, and
    // the other steps still run.
    AmbientScripts::AddToMatch(map.root.get(), templates.weapons);
}
