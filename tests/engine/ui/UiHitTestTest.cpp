/*
 * Checks which element a pointer position reaches when images overlap. Each test builds
 * overlapping images and asks the UI system for the topmost hit, then changes one thing, such as
 * sibling order, canvas order, layer or mask, and asks again at the same point. A position with
 * nothing to hit gives null.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

// Hit testing: which element a pointer reaches.
class UiHitTest : public UiFixture {};

TEST_F(UiHitTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
    Image* back = ImageAt("Back", {0, 0}, {500, 500});
    Image* front = ImageAt("Front", {100, 100}, {500, 500});
    EXPECT_EQ(ui->Raycast({50, 50}), back->gameObject());
    EXPECT_EQ(ui->Raycast({200, 200}), front->gameObject());
    // Front was on top as the later sibling; as the first one it is drawn under back, and the same
    // point now reaches back.
    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(ui->Raycast({200, 200}), back->gameObject());
    EXPECT_EQ(ui->Raycast({1000, 1800}), nullptr);

    // A canvas made later but sorted lower stays under; raising it puts it on top.
    Canvas* popups = UiFactory::CreateCanvas("Popups", -1);
    Image* popup = ImageAt("Popup", {0, 0}, {300, 300}, popups->transform());
    EXPECT_EQ(ui->Raycast({200, 200}), back->gameObject());
    popups->SetSortingOrder(5);
    EXPECT_EQ(ui->Raycast({200, 200}), popup->gameObject());
    popups->SetEnabled(false);  // a hidden layer takes no pointers
    EXPECT_EQ(ui->Raycast({200, 200}), back->gameObject());
}

TEST_F(UiHitTest, NestedCanvasWithItsOwnOrderSortsAmongTheRoots) {
    Canvas* top = UiFactory::CreateCanvas("Top", 3);
    Image* onTop = ImageAt("OnTop", {0, 0}, {400, 400}, top->transform());
    RectTransform* layer = UiFactory::CreateStretched("Layer", root());
    Canvas* nested = layer->gameObject()->AddComponent<Canvas>();
    Image* inner = ImageAt("Inner", {0, 0}, {400, 400}, layer->transform());
    // Without its own sorting the nested canvas goes with its root, which lies under Top at order
    // 3. Once it overrides, its 10 competes with that 3 directly.
    EXPECT_EQ(ui->Raycast({10, 10}), onTop->gameObject());
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    EXPECT_EQ(ui->Raycast({10, 10}), inner->gameObject());
}

TEST_F(UiHitTest, OnlyRaycastTargetsInBlockingGroupsOffTheIgnoredLayersCount) {
    // Layer names are static state that outlives the test, so the old one is kept for the last
    // line to put back.
    const std::string previousName = LayerMask::LayerToName(9);
    LayerMask::SetLayerName(9, "Kill Cam");
    Image* below = ImageAt("Below", {0, 0}, {1080, 1920});
    struct Case {
        const char* what;
        void (*cover)(Image& cover);
    };
    const Case cases[] = {
        {"not a raycast target", [](Image& c) { c.SetRaycastTarget(false); }},
        {"on Ignore Raycast",
         [](Image& c) { c.gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast")); }},
        {"on Kill Cam", [](Image& c) { c.gameObject()->SetLayer(9); }},
        {"under a group that lets pointers through",
         [](Image& c) { c.gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"inactive", [](Image& c) { c.gameObject()->SetActive(false); }},
        {"disabled", [](Image& c) { c.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* cover = ImageAt("Cover", {0, 0}, {1080, 1920});
        // The untouched cover must take the pointer first; otherwise reaching below afterwards
        // would not show that the case's change made the difference.
        ASSERT_EQ(ui->Raycast({540, 960}), cover->gameObject());
        c.cover(*cover);
        EXPECT_EQ(ui->Raycast({540, 960}), below->gameObject());
        // A cover left behind would stay in the tree for the next case, so each one goes before
        // another is made.
        DestroyImmediate(cover->gameObject());
    }
    // A transparent image still blocks: that is how a panel shields what lies beneath it.
    Image* clear = ImageAt("Clear", {0, 0}, {1080, 1920});
    clear->SetColor(Colors::clear);
    EXPECT_EQ(ui->Raycast({540, 960}), clear->gameObject());
    EXPECT_TRUE(ui->IsPointerOverElement({540, 960}));
    clear->gameObject()->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    below->gameObject()->SetLayer(9);
    // Both full-screen images now sit on ignored layers, so no element is left under the pointer.
    EXPECT_FALSE(ui->IsPointerOverElement({540, 960}));
    LayerMask::SetLayerName(9, previousName);
}

TEST_F(UiHitTest, MasksClipPointersToTheViewport) {
    Image* viewport = ImageAt("Viewport", {100, 100}, {400, 400});
    // The viewport itself takes no pointers, so a hit can only be the row and a miss gives null
    // instead of the viewport.
    viewport->SetRaycastTarget(false);
    viewport->gameObject()->AddComponent<RectMask>();
    Image* row = ImageAt("Row", {0, 300}, {400, 300}, viewport->transform());  // sticks out at the top
    // The viewport covers y 100 to 500 and the row y 400 to 700, since its 300 counts from the
    // viewport's corner. Both points are on the row, but 550 is above the mask's edge.
    EXPECT_EQ(ui->Raycast({200, 450}), row->gameObject());
    EXPECT_EQ(ui->Raycast({200, 550}), nullptr);  // outside the viewport
    EXPECT_EQ(ui->RaycastAll({200, 450}).size(), 1u);
}
