/*
 * Puts a screen made in code under an existing panel id, has the GUI manager create it by that id,
 * and lets its appearing raise the popup. The template holds a pointer to the screen's own Build
 * function, which lays out the header and the button when an instance is wanted. The popup is
 * shown from two places, OnAppear and the button's click, so it can be opened again after it is
 * closed.
 */
#include "app/sandbox/PopupSandbox.h"

#include "app/sandbox/SandboxKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiStyle.h"
#include "game/core/ConfigManager.h"
#include "game/ui/DemoPopup.h"
#include "game/ui/GUIManager.h"
#include "game/ui/GameUi.h"
#include "game/ui/PanelBuilder.h"
#include "game/ui/ZEButton.h"

namespace {
// A bare screen with a header and a button that opens the demonstration popup; it opens the
// popup itself when it appears, so a screenshot shows both. It borrows the demo shop's id.
class PopupSandboxScreen : public UIPanel {
public:
    UiPanelType GetId() const override { return UiPanelType::ScreenDemoShop; }
    void OnAppear() override {
        UIPanel::OnAppear();
        DemoPopup::Show();
    }

    static PopupSandboxScreen* Build(GameObject& root) {
        const UiStyle& style = UiStyle::Current();
        auto* screen = root.AddComponent<PopupSandboxScreen>();
        screen->root = RectTransform::Of(&root);
        // Anchors at opposite corners with no extra size make the screen fill its parent.
        screen->root->SetAnchors(Vec2(0.f), Vec2(1.f));
        screen->root->SetSizeDelta(Vec2(0.f));
        screen->openSound = TypeSound::None;
        screen->closeSound = TypeSound::None;

        Image* header = UiFactory::CreateImage("Header", root.transform(), style.panel.background);
        RectTransform* h = header->rectTransform();
        h->SetAnchors(Vec2(0.f, 1.f), Vec2(1.f, 1.f));
        // With the pivot on the top edge, at the parent's top, the 220 of height hangs downwards
        // into view.
        h->SetPivot(Vec2(0.5f, 1.f));
        h->SetSizeDelta(Vec2(0.f, 220.f));
        h->SetAnchoredPosition(Vec2(0.f));
        Text* title = PanelBuilder::Label("Title", h->transform(), "PANEL SANDBOX", style.fontSize.title,
                                          Vec2(900.f, 120.f), Vec2(0.f, -20.f));
        title->SetBold(true);

        RectTransform* bottom = UiFactory::CreateRect("Bottom", root.transform());
        bottom->SetAnchors(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));
        bottom->SetSizeDelta(Vec2(600.f, 170.f));
        bottom->SetAnchoredPosition(Vec2(0.f, 200.f));
        ZEButton* open =
            PanelBuilder::Button("OpenPopup", bottom->transform(), "OPEN POPUP", Vec2(600.f, 170.f),
                                 Vec2(0.f), PanelBuilder::Palette::green, PanelBuilder::Palette::greenShade);
        open->onClick.AddListener(screen, [] { DemoPopup::Show(); });
        return screen;
    }
};
}  // namespace

bool PopupSandbox::Build(const SandboxOptions& options) {
    SandboxKit kit(options);
    kit.RoomBehindPanel();

    GameUi::RegisterPanels();
    // Static because the config keeps the template's address, which has to stay valid after Build
    // returns.
    static const Template<PopupSandboxScreen> screen("PopupSandboxScreen", &PopupSandboxScreen::Build);
    // Done after RegisterPanels, so this entry replaces one already under the id, and before
    // NewPanel asks for that id.
    if (auto config = Singleton<ConfigManager>::Instance())
        config->uiConfig.panelInstances[UiPanelType::ScreenDemoShop] = &screen;
    auto gui = Singleton<GUIManager>::Instance();
    if (!gui) return false;
    gui->Init();
    // OnAppear is called by hand on the new panel, and it is this call that opens the popup at the
    // start.
    if (UIPanel* panel = gui->NewPanel(UiPanelType::ScreenDemoShop)) panel->OnAppear();
    return kit.ok();
}
