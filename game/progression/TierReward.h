#pragma once
// What reaching the next leaderboard tier pays, shown under the tier: coins or a gift.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class TierReward : public ZEBehaviour {
public:
    Ref<GameObject> coin, gift;
    Ref<Text> valueLabel;

    void InitCoin(int coinValue);
    void InitGift();
    // Pays it: the coins; a gift grants nothing.
    void ClaimReward();

    RewardType rewardType() const { return _rewardType; }
    int coinValue() const { return _coinValue; }

    static TierReward* Build(Transform* parent, Vec2 position);

private:
    RewardType _rewardType = RewardType::Coin;
    int _coinValue = 0;
};
