/*
 * Copies the saved volumes to the scene's audio sources. Start gathers the tagged objects once and
 * loads the player data if nobody has done so yet; Update then compares the saved values with the
 * last applied ones and passes a changed one to SetVolume. Objects tagged after Start are not in
 * the lists.
 */
#include "game/world/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "game/persistence/SavePlayerData.h"

namespace {
std::vector<Ref<GameObject>> Tagged(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) out.emplace_back(g);
    return out;
}

void SetVolume(const std::vector<Ref<GameObject>>& objects, float volume) {
    for (const Ref<GameObject>& g : objects) {
        // Also a source switched off for now, so that it comes back at the saved volume.
        if (AudioSource* source = g ? g->GetComponentInChildren<AudioSource>(true) : nullptr)
            source->volume = volume;
    }
}
}  // namespace

void SoundManager::Start() {
    playerData = FindObjectOfType<SavePlayerData>();
    if (!playerData)
        Debug::LogWarning("SoundManager: no SavePlayerData in the scene; the volumes stay as set");
    else if (!playerData->loaded)
        playerData->load();
    sound = Tagged("Sound");
    music = Tagged("Music");
}

void SoundManager::Update() {
    const SavePlayerData* saved = playerData.get();
    if (!saved) return;
    // SFX and MUSIC begin at 0, so without applied_ a saved 0 would look unchanged and the sources
    // would keep their own volume.
    if (!applied_ || saved->SFX != SFX) SetVolume(sound, saved->SFX);
    if (!applied_ || saved->MUSIC != MUSIC) SetVolume(music, saved->MUSIC);
    SFX = saved->SFX;
    MUSIC = saved->MUSIC;
    applied_ = true;
}
