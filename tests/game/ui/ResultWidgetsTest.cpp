// The widgets of the result and main screens on the booted game with the shipped catalogue
// (tutorial 3 levels, house 5, office 5, warehouse 6, then again from the house): the map-progress
// bar and the counting money label.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameManager.h"
#include "game/core/MapConfig.h"
#include "game/ui/GUIManager.h"
#include "game/ui/LevelProgress.h"
#include "game/ui/MapPlan.h"
#include "game/ui/MoneyTween.h"
#include "support/GameFixture.h"

namespace {
class ResultWidgetsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        canvas = UiFactory::CreateCanvas("TestCanvas", 50);
        SceneManager::DontDestroyOnLoad(canvas->gameObject());  // the first level loads meanwhile
    }
    GameManager& Gm() { return *Singleton<GameManager>::Instance(); }
    static int ActiveChildren(Transform* parent) {
        int n = 0;
        for (Transform* child : parent->children()) n += child->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    Canvas* canvas = nullptr;
};

TEST_F(ResultWidgetsTest, LevelProgressStepsThroughAMapsRun) {
    struct Case {
        int level;
        int progress, required;
        float fillBefore, fillAfter;
        bool completes;
        const char* nextPreview;
    };
    const Case cases[] = {
        {1, 0, 3, 0.f, 1.f / 3.f, false, "map_house"},  // tutorial, first of three
        {2, 1, 2, 1.f / 3.f, 2.f / 3.f, false, "map_house"},
        {3, 2, 1, 2.f / 3.f, 1.f, true, "map_house"},  // its last level completes the run
        {4, 0, 5, 0.f, 0.2f, false, "map_office"},
        {14, 0, 6, 0.f, 1.f / 6.f, false, "map_house"},  // warehouse: the walk goes on from the house
        {19, 5, 1, 5.f / 6.f, 1.f, true, "map_house"},   // not the map five levels into the house
    };
    LevelProgress* bar = LevelProgress::Build(canvas->transform(), Vec2(0.f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        bar->Init(c.level);
        EXPECT_EQ(bar->currentProgress(), c.progress);
        EXPECT_EQ(bar->NextMapRequired(), c.required);
        EXPECT_NEAR(bar->fill->fillAmount(), c.fillBefore, 1e-5f);
        ASSERT_TRUE(bar->NextMapConfig());
        EXPECT_EQ(bar->nextMapPreview->sprite(), c.nextPreview);
        // The next map's plan in the disc: one, however often the bar is set up again.
        int plans = 0;
        for (Transform* child : bar->nextMapPreview->transform()->children())
            plans +=
                child->gameObject()->activeSelf() && child->gameObject()->name() == MapPlan::kName ? 1 : 0;
        EXPECT_EQ(plans, 1);
        EXPECT_EQ(ActiveChildren(bar->layoutGroup->transform()), bar->currentNextMapInterval() - 1);
        EXPECT_FLOAT_EQ(bar->layoutGroup->spacing(),
                        bar->background->rect().width / static_cast<float>(bar->currentNextMapInterval()));

        int calls = 0;
        bool completed = false;
        bar->UpdateProgress([&](bool done) {
            ++calls;
            completed = done;
        });
        RunFor(0.5f);
        EXPECT_GT(bar->fill->fillAmount(), c.fillBefore);
        EXPECT_EQ(calls, 0);
        RunFor(0.6f);
        EXPECT_NEAR(bar->fill->fillAmount(), c.fillAfter, 1e-5f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(bar->currentProgress(), c.progress);  // the step is shown, not counted
    }
}

TEST_F(ResultWidgetsTest, SplitLinesDivideTheBarIntoEqualSteps) {
    LevelProgress* bar = LevelProgress::Build(canvas->transform(), Vec2(0.f), 600.f);
    bar->Init(4);  // five levels on the house
    Step();        // the row lays its lines out
    std::vector<float> xs;
    for (Transform* child : bar->layoutGroup->transform()->children())
        if (child->gameObject()->activeSelf())
            xs.push_back(RectTransform::Of(child->gameObject())->RectInCanvas().center().x);
    ASSERT_EQ(xs.size(), 4u);
    const float left = bar->background->RectInCanvas().xMin();
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - left, 120.f * static_cast<float>(i + 1), 0.5f);
}

TEST_F(ResultWidgetsTest, MoneyCountsToEachNewBalance) {
    Gm().data.user.money = 250;
    MoneyTween* money = MoneyTween::Build(canvas->transform(), Vec2(0.f));
    EXPECT_EQ(money->moneyText->text(), "250");

    Gm().AddMoney(1000);
    RunFor(0.1f);
    EXPECT_GT(money->currentMoney(), 250);
    EXPECT_LT(money->currentMoney(), 1250);
    Gm().AddMoney(14);  // a new coin lands mid-count: the count goes on to the new balance
    RunFor(0.25f);
    EXPECT_EQ(money->currentMoney(), 1264);
    EXPECT_EQ(money->moneyText->text(), "1,264");

    // A refused spend only stops a running count.
    Gm().AddMoney(100);
    RunFor(0.1f);
    const int midway = money->currentMoney();
    EXPECT_FALSE(Gm().SpendMoney(1000000));
    RunFor(0.3f);
    EXPECT_EQ(money->currentMoney(), midway);

    // Disabled it does not listen; enabled again it shows the balance at once.
    money->gameObject()->SetActive(false);
    Gm().AddMoney(6);
    money->gameObject()->SetActive(true);
    EXPECT_EQ(money->moneyText->text(), "1,370");
}
}  // namespace
