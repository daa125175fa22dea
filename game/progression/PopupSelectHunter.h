#pragma once
// The hunter outfits: one tile per outfit of the catalogue, popping in one after another, the
// owned ones to pick from, the one being earned with its progress. Opened from the main screen.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/ui/UIPanel.h"

class HunterSelectItem;
class ZEButton;

class PopupSelectHunter : public UIPanel {
public:
    static constexpr UiPanelType kId = UiPanelType::PopupSelectHunter;
    static constexpr float kTileDelay = 0.05f;  // seconds between two tiles popping in
    static constexpr int kColumns = 4;
    static constexpr Vec2 kTileSize{190.f, 250.f};
    static constexpr Vec2 kTileGap{18.f, 22.f};

    Ref<RectTransform> itemContent;
    const Template<HunterSelectItem>* itemTemplate = nullptr;
    Ref<ZEButton> closeButton;

    static void Show();
    static Ref<PopupSelectHunter> Instance() { return _instance; }
    static PopupSelectHunter* Build(GameObject& root);

    UiPanelType GetId() const override { return kId; }
    void OnAppear() override;
    void OnDisappear() override;
    void UpdateItemStatus();
    const std::vector<Ref<HunterSelectItem>>& items() const { return _hunterSelectItems; }

private:
    void Init();

    static inline Ref<PopupSelectHunter> _instance;
    std::vector<Ref<HunterSelectItem>> _hunterSelectItems;
};
