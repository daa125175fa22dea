#pragma once
// "New map unlocked": the next map's picture and name, shown by the victory screen when the
// player has finished a map's run of levels; its button closes it. The picture is a plan of
// the map drawn from its data (MapPlan).
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPanel.h"

class MapConfig;
class ZEButton;

class PopupNewMap : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PopupNewMap;
    static constexpr Vec2 kPictureSize{610.f, 450.f};  // the map's picture, UI units
    static constexpr float kPictureCorner = 24.f;

    Ref<Image> mapIcon;
    Ref<Text> mapName;
    Ref<ZEButton> closeButton;

    static void Show(const MapConfig& mapConfig);
    static Ref<PopupNewMap> Instance() { return _instance; }
    static PopupNewMap* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnDisappear() override;
    void Init(const MapConfig& mapConfig);

private:
    static inline Ref<PopupNewMap> _instance;
};
