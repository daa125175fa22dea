#pragma once
// One chest of the chest room: closed until opened with a key, then its prize (coins or the
// gift) grows into view. When the keys run out, the chests not opened show their prize greyed.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class ZEButton;

class ChestItem : public ZEBehaviour {
public:
    enum class RewardType : int32_t { Coin = 0, Gift = 1 };
    static constexpr float kRevealSeconds = 0.3f;
    static constexpr float kPeekAlpha = 0.5f;

    Ref<ZEButton> chestButton;  // the closed chest; its press runs Claim
    Ref<GameObject> coin;       // the coin prize view
    Ref<Text> coinValue;
    Ref<GameObject> giftIcon;  // the gift prize view
    Ref<CanvasGroup> canvasGroup;

    bool Claimed() const { return _claimed; }
    RewardType rewardType() const { return _rewardType; }

    void InitCoin(int value, std::function<void()> onClaim);
    void InitGift(std::function<void()> onClaim);
    // Opens the chest: the prize grows in, then the room's callback (which spends the key).
    // Ignored for a chest already opened or one that cannot be pressed now.
    void Claim();
    void HideReward();
    void PeekReward();

    static ChestItem* Build(Transform* parent, Vec2 size, Vec2 position);

private:
    void Init(RewardType type, std::function<void()> onClaim);
    GameObject* PrizeView() const;

    std::function<void()> _onClaim;
    RewardType _rewardType = RewardType::Coin;
    bool _claimed = false;
};
