/*
 * Keeps the displayed number in step with the player's balance. OnEnable shows the stored balance
 * at once and then subscribes to the money relay; each successful change makes UpdateMoney run a
 * tween that feeds ShowMoney. _currentMoney holds the number on display, not the balance, and
 * serves as the starting point of the next count.
 */
#include "game/ui/MoneyTween.h"

#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/GameManager.h"
#include "game/core/RecordEvents.h"
#include "game/core/Utils.h"
#include "game/ui/PanelBuilder.h"

void MoneyTween::OnEnable() {
    if (GameManager* gm = Gm()) ShowMoney(gm->data.user.money);
    if (auto* ev = RecordEvents::Instance()) ev->OnMoneyChange.AddListener(this, &MoneyTween::UpdateMoney);
}

void MoneyTween::OnDisable() {
    Tweens::Kill(this);
    if (auto* ev = RecordEvents::Existing()) ev->OnMoneyChange.RemoveListener(this, &MoneyTween::UpdateMoney);
}

void MoneyTween::UpdateMoney(bool success) {
    Tweens::Kill(this);
    if (!success) return;
    GameManager* gm = Gm();
    if (!gm) return;
    Ref<MoneyTween> self(this);
    // The start is read from the number on display, so an interrupted count goes on without a
    // jump: stopped at 120 on the way to 150, with a new balance of 200, it runs from 120 to 200.
    Tweens::To<float>([self] { return self ? static_cast<float>(self->_currentMoney) : 0.f; },
                      [self](float v) {
                          if (self) self->ShowMoney(static_cast<int>(std::lround(v)));
                      },
                      static_cast<float>(gm->data.user.money), kCountSeconds)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetTarget(this);
}

void MoneyTween::ShowMoney(int value) {
    _currentMoney = value;
    if (moneyText) moneyText->SetText(Utils::ToFormatString(value));
}

MoneyTween* MoneyTween::Build(Transform* parent, Vec2 position, Vec2 size) {
    const UiStyle& style = UiStyle::Current();
    using P = PanelBuilder::Palette;
    RectTransform* rt = UiFactory::CreateRect("Money", parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    Image* plate = rt->gameObject()->AddComponent<Image>();
    plate->SetColor(Colors::FromHex(0x000000, 0.35f));
    plate->SetCornerRadius(size.y * 0.5f);
    plate->SetRaycastTarget(false);

    // The coin is taller than the plate: at the default 360 by 110 it is 130 wide, centred at x =
    // -136, and overhangs the left end by 21.
    const float coinSize = size.y + 20.f;
    Image* coin = UiFactory::CreateImage("Coin", rt->transform(), Colors::white);
    coin->SetSprite("coin");
    coin->SetPreserveAspect(true);
    coin->SetRaycastTarget(false);
    coin->rectTransform()->SetSizeDelta(Vec2(coinSize));
    coin->rectTransform()->SetAnchoredPosition(Vec2(-size.x * 0.5f + size.y * 0.4f, 0.f));

    // With the default size the label is 230 wide and centred at x = 55, so it starts at -60, just
    // right of the coin's edge at -71.
    Text* label = PanelBuilder::Label("Value", rt->transform(), "0", style.fontSize.body,
                                      Vec2(size.x - coinSize, size.y), Vec2(coinSize * 0.5f - 10.f, 0.f));
    label->SetBold(true);
    label->SetRichText(false);
    label->SetColor(P::accent);

    auto* money = rt->gameObject()->AddComponent<MoneyTween>();
    money->moneyText = label;
    money->moneyIcon = coin->rectTransform();
    money->ShowMoney(money->_currentMoney);  // enabled before its label was linked
    return money;
}
