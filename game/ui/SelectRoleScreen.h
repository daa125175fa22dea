#pragma once
// The role choice before a classic match: two props to hide as and two hunter outfits (the
// equipped one first) to hunt with. The player's very first pick is free; later picks cost a
// rewarded ad each (the tiles carry the ad mark). Two seconds after the screen appears a
// refuse button shows, which starts the match as a hider with a prop the match picks.
//
// Objects (UiQuery paths):
//   SelectRoleScreen/Prop1, SelectRoleScreen/Prop2        the prop tiles (…/Ad: their ad mark)
//   SelectRoleScreen/Hunter1, SelectRoleScreen/Hunter2    the hunter tiles, equipped outfit first
//   SelectRoleScreen/Refuse                               "no thanks": a hider, prop chosen by the match
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIPanel.h"

class HunterSelect;
class PropSelect;
class ZEButton;

class SelectRoleScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::SelectRoleScreen;
    static constexpr float kRefuseDelay = 2.f;  // seconds of real time before refusing is offered
    static constexpr int kProps = 2;

    Ref<ZEButton> refuseButton;
    Ref<RectTransform> roleSelectItemContainer;
    const Template<PropSelect>* propSelectItemTemplate = nullptr;
    const Template<HunterSelect>* hunterSelectItemTemplate = nullptr;

    static void Show();
    static Ref<SelectRoleScreen> Instance() { return _instance; }
    static SelectRoleScreen* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Init();
    // The refuse button's operation.
    void Refuse();

    const std::vector<Ref<PropSelect>>& propTiles() const { return _propTiles; }
    const std::vector<Ref<HunterSelect>>& hunterTiles() const { return _hunterTiles; }

private:
    std::vector<Ref<PropSelect>> _propTiles;
    std::vector<Ref<HunterSelect>> _hunterTiles;
    Tween _showRefuse;

    static inline Ref<SelectRoleScreen> _instance;
};
