#pragma once
// Announces the role just chosen (the prop's name in green, or "Hunter" in red, with its
// picture) for two seconds of real time, then closes itself; its closing hands the choice to the
// match (a hider with that prop, or the match's pick when none was named; or a hunter).
//
// Objects (UiQuery paths): RoleSelectedScreen/RoleName, RoleSelectedScreen/RoleIconBg.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class HunterSkinConfig;
class PropConfig;

class RoleSelectedScreen : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::RoleSelectedScreen;
    static constexpr float kShowSeconds = 2.f;  // real time

    Ref<Text> roleName;  // carries colour tags
    Ref<Image> roleIconBg;
    Ref<Image> roleIcon;            // a prop's picture
    Ref<RectTransform> hunterIcon;  // a hunter outfit's figure (shown in place of roleIcon)
    Ref<GameObject> propIcon;       // the picture when no prop is named
    Color hunterBg = Colors::FromHex(0xff5a5a);
    Color propBg = Colors::FromHex(0x4cc46a);

    static void Show(const HunterSkinConfig* hunterSkinConfig);
    static void Show(const PropConfig* propConfig);  // null: the match picks the prop
    static Ref<RoleSelectedScreen> Instance() { return _instance; }
    static RoleSelectedScreen* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    // Hands the role to the match (once), then closes.
    void Close() override;
    void Init(const HunterSkinConfig* hunterSkinConfig);
    void Init(const PropConfig* propConfig);

private:
    void CloseLater();

    std::function<void()> _onClose;
    Tween _closeLater;

    static inline Ref<RoleSelectedScreen> _instance;
};
