#pragma once
// One slot of the lucky wheel: a coin prize or the gift. The slot rides on the turning wheel but
// stays upright (the UI draws rectangles unrotated), so only its position turns.
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/ZEBehaviour.h"

class WheelItem : public ZEBehaviour {
public:
    Ref<GameObject> coin;
    Ref<GameObject> gift;
    Ref<Text> valueText;
    RewardType type = RewardType::Coin;

    void InitCoin(int value);
    void InitGift();
    // Pays the slot: its coins; the gift grants nothing.
    void Claim();
    int value() const { return _value; }

    void LateUpdate() override;  // cancels the wheel's turn on the slot itself

    static WheelItem* Build(Transform* parent, float size, Vec2 position, const Color& colour);

private:
    int _value = 0;  // coins
};
