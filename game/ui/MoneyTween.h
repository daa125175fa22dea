#pragma once
// The money counter: shows the balance and, when it changes, counts to the new balance over
// kCountSeconds (real time), so coins landing one by one read as a running total. Listens to the
// money relay while enabled.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ZEBehaviour.h"

class MoneyTween : public ZEBehaviour {
public:
    static constexpr float kCountSeconds = 0.2f;

    Ref<Text> moneyText;
    Ref<RectTransform> moneyIcon;  // the coin beside the label: where claimed coins fly to

    void OnEnable() override;
    void OnDisable() override;
    void UpdateMoney(bool success);

    int currentMoney() const { return _currentMoney; }  // the value shown

    // A rounded plate with a coin and the label, `size` canvas units, centred at `position`.
    static MoneyTween* Build(Transform* parent, Vec2 position, Vec2 size = Vec2(360.f, 110.f));

private:
    void ShowMoney(int value);

    int _currentMoney = 0;
};
