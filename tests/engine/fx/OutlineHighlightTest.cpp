// The outline highlight: it sets the outline flags of every renderer of its object, and clears them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/fx/OutlineHighlight.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

class OutlineHighlightTest : public EngineFixture {
protected:
    // Builds a root with two rendered children, one active and one not, and puts the highlight on
    // the root, so the tests reach the renderers only through the hierarchy.
    void SetUp() override {
        EngineFixture::SetUp();
        root = GameObject::Create("Hider");
        person = GameObject::Create("Person", root->transform())->AddComponent<MeshRenderer>();
        GameObject* propObject = GameObject::Create("Prop", root->transform());
        prop = propObject->AddComponent<MeshRenderer>();
        propObject->SetActive(false);  // the disguise not shown yet
        outline = root->AddComponent<OutlineHighlight>();
    }
    GameObject* root = nullptr;
    MeshRenderer *person = nullptr, *prop = nullptr;
    OutlineHighlight* outline = nullptr;
};

// The flags are written to the inactive child at the moment of highlighting. That is why it is
// already outlined when it is activated later, with no further call to the highlight.
TEST_F(OutlineHighlightTest, HighlightingOutlinesEveryPartInactiveOnesToo) {
    EXPECT_FALSE(person->outline()) << "off until highlighted";
    const Color red(1.f, 0.f, 0.f, 1.f);
    outline->SetColor(red);
    outline->SetWidth(0.05f);
    outline->SetHighlighted(true);
    for (MeshRenderer* r : {person, prop}) {
        EXPECT_TRUE(r->outline());
        // See-through is a separate setting, so highlighting alone leaves it off.
        EXPECT_FALSE(r->outlineSeeThrough());
        EXPECT_EQ(r->outlineColor(), red);
        EXPECT_FLOAT_EQ(r->outlineWidth(), 0.05f);
    }
    prop->gameObject()->SetActive(true);
    EXPECT_TRUE(prop->outline()) << "the disguise shows up outlined";
}

TEST_F(OutlineHighlightTest, SeeThroughFollowsTheModeAndSwitchingOffClearsEverything) {
    outline->SetHighlighted(true);
    // Changing the mode while highlighted updates the renderers at once; no step or refresh is
    // needed.
    outline->SetSeeThrough(OutlineSeeThrough::WhenHighlighted);
    EXPECT_TRUE(person->outlineSeeThrough());
    outline->SetSeeThrough(OutlineSeeThrough::Never);
    EXPECT_FALSE(person->outlineSeeThrough());

    outline->SetSeeThrough(OutlineSeeThrough::WhenHighlighted);
    // Disabling the component clears both flags on both children, but the highlighted state is
    // remembered. Enabling it again therefore brings the outline back without another
    // SetHighlighted call.
    outline->SetEnabled(false);
    EXPECT_FALSE(outline->IsShowing());
    for (MeshRenderer* r : {person, prop}) {
        EXPECT_FALSE(r->outline());
        EXPECT_FALSE(r->outlineSeeThrough());
    }
    outline->SetEnabled(true);
    EXPECT_TRUE(person->outline()) << "still highlighted when enabled again";
    outline->SetHighlighted(false);
    EXPECT_FALSE(person->outline());
}

// A renderer added while the highlight is on is not picked up by itself. Code that attaches parts
// later has to call Refresh, which applies the current state to them.
TEST_F(OutlineHighlightTest, RefreshReachesPartsAddedAfterwards) {
    outline->SetHighlighted(true);
    MeshRenderer* hat = GameObject::Create("Hat", root->transform())->AddComponent<MeshRenderer>();
    EXPECT_FALSE(hat->outline());
    outline->Refresh();
    EXPECT_TRUE(hat->outline());
}

}  // namespace
