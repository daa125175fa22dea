#pragma once
// One day of the daily-reward strip: a coin amount or the gift, shown as a tile the player taps
// to claim while it is the day's claimable one.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class ZEButton;

class DailyRewardItem : public ZEBehaviour {
public:
    enum class Status : int32_t { NotClaimable = 0, Claimable = 1, Claimed = 2 };

    Ref<ZEButton> button;       // its press runs Claim
    Ref<GameObject> coin;       // icon shown for a coin day
    Ref<GameObject> gift;       // icon shown for the gift day
    Ref<GameObject> claimed;    // marker of a day already claimed
    Ref<GameObject> claimable;  // marker of the day that can be claimed now
    Ref<Text> coinVal;          // the amount, "1,000"
    RewardType type = RewardType::Coin;

    void InitCoin(int value, std::function<void()> onClaim);
    void InitGift(std::function<void()> onClaim);
    void SetStatus(Status status);
    // Pays the day (coins; a gift only advances the strip), counts the claim, stamps its time,
    // then runs the popup's refresh. Ignored unless the day is claimable.
    void Claim();

    Status status() const { return _status; }
    int coinValue() const { return _coinValue; }

    // The tile, `dayNumber` from 1, built under `parent` at `position` with `size`.
    static DailyRewardItem* Build(Transform* parent, int dayNumber, Vec2 size, Vec2 position);

private:
    void UpdateVisual();

    std::function<void()> _onClaim;
    int _coinValue = 0;
    Status _status = Status::NotClaimable;
};
