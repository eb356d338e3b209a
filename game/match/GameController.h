#pragma once
// GameController: runs one match. Loads the profile, dresses the player, places the player,
// creates the bot force at 10 s and releases it one bot at a time (never more than ten on
// the map), gives one bot its heavy update per physics step, counts survivors every fifth
// frame, decides the win and the loss, and pays coins and ranks.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AIController;
class AudioSource;
class ClothManager;
class PlayerHealthManager;
class RewerdMsg;
class SavePlayerData;
class Text;
class Transform;
class WeaponUIManager;
class Zone;
class adManager;

class GameController : public Behaviour {
    ZF_COMPONENT(GameController)
  public:
    GameController() = default;

    static Ref<WeaponUIManager> wepaonsUI;
    Ref<WeaponUIManager> WeaponUI;
    Ref<GameObject> EnemysGroup;
    Ref<Text> EnemyCounter;
    Ref<Text> coin;
    Ref<Text> level;
    Ref<Text> Kill;
    Ref<GameObject> levelUPGUI;
    Ref<GameObject> levelFinished;
    Ref<GameObject> levelLose;
    Ref<PlayerHealthManager> player;
    AudioClipPtr LevelUpAudo;
    AudioClipPtr LevelFinish;
    AudioClipPtr LoseClip;
    Ref<SavePlayerData> playerData;
    Ref<ClothManager> playerCloths;
    // Bots released and not yet dying; a bot removes itself when it starts dying.
    std::vector<Ref<AIController>> enemy;
    // The bot template: a live inactive object, so its copies stay inactive until released.
    Ref<GameObject> EnemySample;
    Ref<GameObject> playerSpawnPoints;
    Ref<RewerdMsg> RMSG;
    std::vector<Ref<Transform>> spoint;
    bool playerAlive = true;
    bool enemyAlive = true;
    Ref<AudioSource> audio;
    int levelUp = 100;
    Ref<adManager> myAd;
    bool SpawnEnemy = true;
    int KILL = 0;
    int A = 0;
    bool SpawnFinished = false;
    int Alive = 100;
    // The scene's safe zone, found when the match ends (win or loss) and switched off.
    Ref<Zone> zone;
    Ref<Transform> Center;
    std::vector<std::string> array;
    // Content: the fixed display-name table that fillName copies (91 names).
    const std::vector<std::string>* displayNames = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void EnemyDie() {}
    void CheckEnemyStatus();
    void CheckWinLose();
    void ClickLobby();
    // A ground point near Center: a ray down from height 100 at a random offset within
    // radius; the origin when the ray hits nothing.
    Vector3 RandomLocation(float radius);
    void fillName();
    std::string getRandomName();

    // Coins and ranks.
    void SetLevelUPValue();
    void addCoin(int C);

    // Bots the spawner created and has not released yet.
    const std::vector<Ref<AIController>>& pendingBots() const { return pending_; }

  private:
    Sequence EnemySpawner();
    Sequence win();
    Sequence lose();
    Sequence levelUpup();
    int AdReward(int killR) const;
    void RefreshCoinText();
    void PublishEnd(bool won, int killR, int winR, int adR);
    // Fills zone with the scene's Zone, stops its damage and switches it off.
    void StopZone();

    std::vector<Ref<AIController>> pending_;
    int shownSurvivors_ = -1;
};
