// GameController: coins, ranks and the end of the match.
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/PremiumSetting.h"
#include "game/ads/adManager.h"
#include "game/match/GameController.h"
#include "game/match/MatchEvents.h"
#include "game/match/RewerdMsg.h"
#include "game/match/SaturatingInt.h"
#include "game/persistence/SavePlayerData.h"
#include "game/zone/Zone.h"

namespace {
// Coins needed to leave a saved rank.
int CoinsToLeaveRank(int rank) {
    // Indexed by saved rank 0 to 9, so rank 3 needs 250 coins. The guards below keep the index in
    // range: a negative rank costs the same as rank 0, and from rank 10 on the price is 500.
    static const int table[] = {100, 150, 200, 250, 300, 380, 400, 450, 400, 400};
    if (rank <= 0) return table[0];
    if (rank >= 10) return 500;
    return table[rank];
}

void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

void GameController::StopZone() {
    zone = FindObjectOfType<Zone>();
    if (zone) {
        zone->StopDamage();
        zone->SetEnabled(false);
    }
}

// Must follow each rank change and come before RefreshCoinText, which prints levelUp.
void GameController::SetLevelUPValue() {
    levelUp = CoinsToLeaveRank(playerData ? playerData->rank : 0);
}

void GameController::RefreshCoinText() {
    if (coin && playerData)
        coin->text = std::to_string(playerData->coin) + " / " + std::to_string(levelUp);
}

// Pays C, counts one more kill and raises the rank by at most one. From rank 0 with 90 coins, a
// payment of 30 gives 120, which meets the threshold of 100: 20 coins remain, the rank becomes 1
// and the text reads "20 / 150". A surplus above the next threshold stays in the balance until the
// next call.
void GameController::addCoin(int C) {
    if (!playerData) return;
    playerData->coin = SaturatingAdd(playerData->coin, C);
    playerData->SaveCoin();
    SetLevelUPValue();
    RefreshCoinText();
    KILL = SaturatingAdd(KILL, 1);
    if (Kill) Kill->text = std::to_string(KILL);
    // Sent before the rank-up, so coin here still includes the price of the rank.
    MatchEvents::Publish({.type = MatchEventType::Coins,
                          .paid = C,
                          .coin = playerData->coin,
                          .rank = playerData->rank});
    if (playerData->coin < levelUp) return;

    playerData->coin -= levelUp;
    playerData->rank = SaturatingAdd(playerData->rank, 1);
    playerData->SaveCoin();
    playerData->SaveRank();
    SetLevelUPValue();
    RefreshCoinText();
    if (level) level->text = std::to_string(SaturatingAdd(playerData->rank, 1));
    MatchEvents::Publish({.type = MatchEventType::RankUp, .rank = playerData->rank});
    StartSequence(levelUpup());
}

Sequence GameController::levelUpup() {
    co_await Wait(1.f);
    SetActive(levelUPGUI, true);
    if (audio && LevelUpAudo) audio->PlayOneShot(LevelUpAudo);
    co_await Wait(5.f);
    SetActive(levelUPGUI, false);
}

// The first matching case decides: for a killR of 30, premium gives 60, CompleteInter 45 and
// CompleteAd 60, and no match gives 0. Without premium and with both flags set, the 1.5 rate
// applies. The result goes through SaturatingToInt because doubling a large killR can leave the
// int range.
int GameController::AdReward(int killR) const {
    float ad = 0.f;
    if (PremiumSetting::IsPremium()) {
        ad = 2.f * (float)killR;
    } else if (myAd && myAd->CompleteInter) {
        ad = 1.5f * (float)killR;
    } else if (myAd && myAd->CompleteAd) {
        ad = 2.f * (float)killR;
    }
    return SaturatingToInt(ad);
}

void GameController::PublishEnd(bool won, int killR, int winR, int adR) {
    MatchEvents::Publish({.type = MatchEventType::MatchEnd,
                          .result = won ? "win" : "lose",
                          .kill = killR,
                          .win = winR,
                          .ad = adR,
                          .total = SaturatingAdd(SaturatingAdd(killR, winR), adR)});
}

// A win pays the real kill count: KILL x 10.
Sequence GameController::win() {
    StopZone();
    co_await Wait(2.f);
    SetActive(levelFinished, true);
    if (audio) {
        audio->clip = LevelFinish;
        audio->Play();
    }
    co_await Wait(1.f);
    if (!PremiumSetting::IsPremium() && myAd) myAd->ShowRewerdVideo(0);
    // Three kills give 30; with premium's 60 and the win's 50 the payout is 140.
    const int killR = SaturatingMul(KILL, 10);
    const int adR = AdReward(killR);
    if (RMSG) {
        RMSG->gameObject()->SetActive(true);
        RMSG->Show(killR, 50, adR);
    }
    PublishEnd(true, killR, 50, adR);
    // Comes after killR is computed, because addCoin itself raises KILL.
    addCoin(SaturatingAdd(SaturatingAdd(killR, adR), 50));
}

Sequence GameController::lose() {
    StopZone();
    co_await Wait(1.f);
    if (GameObject* musics = GameObject::Find("Musics")) {
        if (AudioSource* music = musics->GetComponentInChildren<AudioSource>()) {
            music->Stop();
            music->clip = LoseClip;
            music->Play();
        }
    }
    SetActive(levelLose, true);
    if (!PremiumSetting::IsPremium() && myAd) myAd->ShowInterstitial();
    co_await Wait(1.f);
    // Same kill and ad shares as a win but no bonus of 50: three kills without an ad share pay 30.
    const int killR = SaturatingMul(KILL, 10);
    const int adR = AdReward(killR);
    if (RMSG) {
        RMSG->gameObject()->SetActive(true);
        RMSG->Show(killR, 0, adR);
    }
    PublishEnd(false, killR, 0, adR);
    addCoin(SaturatingAdd(killR, adR));
}
