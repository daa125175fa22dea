#pragma once
// A headless engine with the UI system on a 1080 x 1920 screen (one canvas unit per pixel), the
// panel manager, and test panels offered under any panel id: a full-screen panel with an
// alpha group and, when asked, a 800 x 600 card and a PanelAnim set up by the test.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ConfigManager.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelAnim.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIPanel.h"
#include "support/EngineFixture.h"

class TestPanel : public UIPanel {
public:
    UiPanelType id = UiPanelType::None;
    int appears = 0, disappears = 0;
    Ref<RectTransform> card;

    UiPanelType GetId() const override { return id; }
    void OnAppear() override {
        UIPanel::OnAppear();
        ++appears;
    }
    void OnDisappear() override {
        UIPanel::OnDisappear();
        ++disappears;
    }
};

// What a test panel's template holds beyond the bare panel.
struct PanelOffer {
    bool card = false;                     // a 800 x 600 card in the middle: the PanelAnim's popup
    std::function<void(PanelAnim&)> anim;  // set: the panel has a PanelAnim set up by it
};

class PanelFixture : public EngineFixture {
protected:
    using Offer = PanelOffer;

    void SetUp() override {
        EngineFixture::SetUp();
        ui = engine->AddSystem(std::make_unique<UiSystem>(Vec2(1080.f, 1920.f)));
        gui = Singleton<GUIManager>::Instance().get();
        AudioAssistant::MixBuffer.clear();
    }

    // Puts a template for `id` into the panel catalogue.
    void Catalogue(UiPanelType id, Offer offer = {}) {
        auto tmpl =
            std::make_unique<Template<TestPanel>>(std::string(ToString(id)), [id, offer](GameObject& root) {
                auto* panel = root.AddComponent<TestPanel>();
                panel->id = id;
                panel->openSound = panel->closeSound = TypeSound::None;
                RectTransform* rt = RectTransform::Of(&root);
                rt->SetAnchors(Vec2(0.f), Vec2(1.f));
                rt->SetSizeDelta(Vec2(0.f));
                auto* group = root.AddComponent<CanvasGroup>();
                if (offer.card) {
                    panel->card = UiFactory::CreateImage("Card", root.transform())->rectTransform();
                    panel->card->SetSizeDelta(Vec2(800.f, 600.f));
                }
                if (offer.anim) {
                    auto* anim = root.AddComponent<PanelAnim>();
                    anim->popup = panel->card;
                    anim->rootGraphic = group;
                    offer.anim(*anim);
                    panel->panelAnimator = anim;
                }
                return panel;
            });
        Singleton<ConfigManager>::Instance()->uiConfig.panelInstances[id] = tmpl.get();
        _templates.push_back(std::move(tmpl));
    }

    // NewPanel and the appear step, as a panel's Show does.
    TestPanel* Show(UiPanelType id) {
        auto* panel = dynamic_cast<TestPanel*>(gui->NewPanel(id));
        if (panel) panel->OnAppear();
        return panel;
    }
    static bool Shown(UIPanel* panel) { return panel && panel->gameObject()->activeSelf(); }

    UiSystem* ui = nullptr;
    GUIManager* gui = nullptr;

private:
    std::vector<std::unique_ptr<Template<TestPanel>>> _templates;
};
