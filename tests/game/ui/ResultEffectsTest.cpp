// The victory screen's moving parts on the booted game: claimed coins crediting the balance as
// they land, the multiplier bar's pointer setting the multiplier zone by zone, and the bar's
// designer file refused with a line naming what is wrong.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameManager.h"
#include "game/core/RecordEvents.h"
#include "game/ui/MoneyClaimFx.h"
#include "game/ui/MoneyTween.h"
#include "game/ui/MultiplierBar.h"
#include "game/ui/MultiplierBarConfig.h"
#include "support/GameFixture.h"

namespace {
// Plays coin claims and multiplier sweeps on a booted game and checks the balance, the events and
// the pointer. SetUp builds a canvas that outlives the level load and turns each money event into
// the difference from the last balance seen, kept in _last and appended to credits. Fx() resets
// both, so a coin test calls it first and reads credits afterwards. RunFor moves game time on
// between the checks.
class ResultEffectsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot();
        canvas = UiFactory::CreateCanvas("TestCanvas", 50);
        SceneManager::DontDestroyOnLoad(canvas->gameObject());  // the first level loads meanwhile
        RecordEvents::Instance()->OnMoneyChange.AddListener(this, [this](bool) {
            const int money = Gm().data.user.money;
            credits.push_back(money - _last);
            _last = money;
        });
    }
    GameManager& Gm() { return *Singleton<GameManager>::Instance(); }
    MoneyClaimFx* Fx() {
        MoneyTween* counter = MoneyTween::Build(canvas->transform(), Vec2(300.f, 800.f));
        MoneyClaimFx* fx = MoneyClaimFx::Build(canvas->transform());
        fx->moneyIcon = counter->moneyIcon;
        auto marker = [&](const char* name, Vec2 at) {
            RectTransform* rt = UiFactory::CreateRect(name, canvas->transform());
            rt->SetSizeDelta(Vec2(0.f));
            rt->SetAnchoredPosition(at);
            return rt;
        };
        fx->spawnTrans = marker("Spawn", Vec2(0.f, -600.f));
        fx->minRdTrans = marker("Min", Vec2(-200.f, -300.f));
        fx->maxRdTrans = marker("Max", Vec2(200.f, 0.f));
        // Without this the first credit would be measured from an older balance: with 250 in the
        // bank and _last still 0, a share of 9 would be recorded as 259.
        _last = Gm().data.user.money;
        credits.clear();
        return fx;
    }
    Canvas* canvas = nullptr;
    std::vector<int> credits;

private:
    int _last = 0;
};

TEST_F(ResultEffectsTest, ClaimedCoinsCreditTheirShareAsTheyLand) {
    MoneyClaimFx* fx = Fx();
    const int before = Gm().data.user.money;
    // 95 over 10 coins is 9 each by whole division, and the last coin carries the remaining 5:
    // nine times 9 plus 14 makes 95.
    fx->ClaimMoney(95, nullptr, 10, 0.05f);
    EXPECT_EQ(fx->CoinsInFlight(), 1) << "the first coin at once";
    // Six more spawns are due by 0.3 s, 7 with the first; 6 is accepted because the last falls on
    // the edge of its interval.
    RunFor(0.3f);
    EXPECT_GE(fx->CoinsInFlight(), 6) << "one more every 0.05 s";
    EXPECT_LE(fx->CoinsInFlight(), 7);
    EXPECT_TRUE(credits.empty()) << "nothing lands before its flight ends";
    RunFor(0.7f);
    EXPECT_FALSE(credits.empty()) << "the first coins have landed";
    RunFor(1.f);
    EXPECT_EQ(credits, (std::vector<int>{9, 9, 9, 9, 9, 9, 9, 9, 9, 14}));
    EXPECT_EQ(Gm().data.user.money, before + 95);
    EXPECT_EQ(fx->CoinsInFlight(), 0);
    EXPECT_EQ(fx->ValueOutstanding(), 0);
}

TEST_F(ResultEffectsTest, CoinsStillOutWhenTheEffectGoesAreCreditedOnce) {
    MoneyClaimFx* fx = Fx();
    const int before = Gm().data.user.money;
    fx->ClaimMoney(300, nullptr, 10, 0.05f);
    RunFor(0.2f);  // some spawned, none landed
    // At 0.2 s about half of the ten coins are yet to spawn, so deactivation must pay for those
    // too. The balance is read with no frame in between, so the payment happens inside SetActive.
    fx->gameObject()->SetActive(false);
    EXPECT_EQ(Gm().data.user.money, before + 300);
    fx->gameObject()->SetActive(true);
    RunFor(2.f);
    EXPECT_EQ(Gm().data.user.money, before + 300) << "no coin lands a second time";
}

TEST_F(ResultEffectsTest, ThePointerSetsTheMultiplierOfEachZoneItEnters) {
    MultiplierBarConfig config;
    // Widths 1, 1 and 2 add up to 4, so the zones end at 0.25, 0.5 and 1 of the bar. With a linear
    // sweep of 1 s the position equals the time: 0.4 is in the second zone, 0.9 in the third, and
    // 1.6 is 0.4 again on the way back.
    config.zones = {{2, 1.f, Colors::white}, {5, 1.f, Colors::white}, {3, 2.f, Colors::white}};
    config.sweepSeconds = 1.f;
    config.sweepEase = EasingType::Linear;
    MultiplierBar* bar = MultiplierBar::Build(canvas->transform(), Vec2(0.f), config);
    std::vector<int> set;
    // Added before Run, because Run itself enters the first zone and that 2 must be recorded.
    bar->OnSetMultiplier.AddListener(this, [&] { set.push_back(bar->Multiplier()); });
    EXPECT_EQ(bar->Multiplier(), 0);
    bar->Run();
    EXPECT_EQ(bar->Multiplier(), 2) << "the pointer stands in the first zone";
    RunFor(0.4f);  // zone edges at 0.25 and 0.5
    EXPECT_EQ(bar->Multiplier(), 5);
    RunFor(0.5f);
    EXPECT_EQ(bar->Multiplier(), 3);
    RunFor(0.7f);  // on its way back
    EXPECT_EQ(bar->Multiplier(), 5);
    EXPECT_EQ(set, (std::vector<int>{2, 5, 3, 5})) << "once per zone entered";
    bar->Stop();
    const float at = bar->animator->position();
    RunFor(1.f);
    EXPECT_EQ(bar->Multiplier(), 5);
    EXPECT_EQ(bar->animator->position(), at) << "a stopped bar holds its pointer";
}

TEST_F(ResultEffectsTest, TheShippedBarLoadsAndBadBarFilesAreRefused) {
    AssetErrors shipped;
    // The shipped file is read first, since the cases below write their text over the same file.
    const MultiplierBarConfig bar = MultiplierBarConfig::Load(AssetDatabase(dataFolder), shipped);
    EXPECT_TRUE(shipped.Ok()) << shipped.Report();
    EXPECT_GE(bar.zones.size(), 3u);

    struct Case {
        const char* json;
        const char* problem;  // part of the one error line
    };
    // Each entry breaks one thing, so the problem text shows which check refused it. The last is
    // cut off in mid-object, where the line can be expected to name just the file.
    const Case cases[] = {
        {R"({"zones": [], "sweepSeconds": 1})", "at least one zone"},
        {R"({"zones": [{"multiplier": 0, "width": 1, "colour": "#fff"}], "sweepSeconds": 1})", "multiplier"},
        {R"({"zones": [{"multiplier": 2, "width": -1, "colour": "#fff"}], "sweepSeconds": 1})", "width"},
        {R"({"zones": [{"multiplier": 2, "width": 1, "colour": "#fff"}], "sweepSeconds": 0})",
         "sweepSeconds"},
        {R"({"zones": [{"multiplier": 2, "width": 1, "colour": "#fff"}], "sweepSeconds": 1, "sweepEase": "Wobbly"})",
         "sweepEase"},
        {R"({"zones": "x2", "sweepSeconds": 1})", "zones"},
        {R"({"zones": [{"multiplier": 2, "width": 1)", "multiplier_bar.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The temporary stream closes at the end of this statement, so the text is written out
        // before Load reads it.
        std::ofstream(dataFolder / MultiplierBarConfig::kFile, std::ios::trunc) << c.json;
        AssetErrors errors;
        const MultiplierBarConfig read = MultiplierBarConfig::Load(AssetDatabase(dataFolder), errors);
        ASSERT_FALSE(errors.Ok());
        EXPECT_NE(errors.Report().find(c.problem), std::string::npos) << errors.Report();
        EXPECT_NE(errors.Report().find("multiplier_bar.json"), std::string::npos) << errors.Report();
        EXPECT_FALSE(read.zones.empty()) << "a usable bar all the same";
    }
}
}  // namespace
