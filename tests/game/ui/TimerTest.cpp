// The play screens' countdown on the booted game: what it shows and sounds second by second, its
// completion one second after 0, the pause that holds everything, the freeze bought with a
// rewarded ad, and the stop when its object goes away.
#include "game/ui/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ZEButton.h"
#include "support/ServicesFixture.h"

namespace {
// One thing that happened, at whole seconds of game time after the start.
struct Moment {
    std::string what;  // "text 3", "sound count_down", "done"
    int second;
    bool operator==(const Moment&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Moment& m) { return os << m.what << " @" << m.second; }

class TimerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        BootServices();
        ASSERT_TRUE(RunUntil([] { return !Singleton<GUIManager>::Instance()->IsLoadingShown(); }, 1200));
        // Above the panel layers: the first start's consent question is open there.
        Canvas* canvas = UiFactory::CreateCanvas("TimerCanvas", 500);
        timer = Timer::Build(canvas->transform(), Vec2(0.f));
        timer->Init(false);
        audio = engine->GetSystem<AudioSystem>()->silent();
    }

    int Sounds(const char* clip) const { return audio->CountStarted(clip); }
    std::string Shown() const { return timer->timerText->text(); }

    // Starts a count of `seconds` and records, frame by frame, every change of text, every
    // countdown and time-out sound and the completion, until `until` seconds have passed.
    std::vector<Moment> Record(int seconds, float until) {
        std::vector<Moment> moments;
        const float start = Time::time();
        auto now = [start] { return static_cast<int>(Time::time() - start + 0.5f); };
        timer->StartTimer(seconds, [&moments, now, this] {
            moments.push_back({"done", now()});
            counted = timer->CountedTime();
        });
        std::string text;
        int countDown = Sounds("sfx_count_down"), timeOut = Sounds("sfx_time_out");
        while (Time::time() - start < until) {
            if (Sounds("sfx_count_down") > countDown) moments.push_back({"sound count_down", now()});
            if (Sounds("sfx_time_out") > timeOut) moments.push_back({"sound time_out", now()});
            if (Shown() != text) moments.push_back({"text " + (text = Shown()), now()});
            countDown = Sounds("sfx_count_down");
            timeOut = Sounds("sfx_time_out");
            Step();
        }
        return moments;
    }

    Ref<Timer> timer;
    SilentAudioBackend* audio = nullptr;
    int counted = -1;
};

TEST_F(TimerTest, CountsDownSecondBySecondWithItsSoundsAndCompletesOneSecondAfterZero) {
    struct Case {
        int seconds;
        std::vector<Moment> expected;
    };
    const Case cases[] = {
        {5,
         {{"text 5", 0},
          {"text 4", 1},
          {"text 3", 2},
          {"sound count_down", 3},
          {"text 2", 3},
          {"text 1", 4},
          {"sound time_out", 5},
          {"text 0", 5},
          {"done", 6}}},
        {1, {{"text 1", 0}, {"sound time_out", 1}, {"text 0", 1}, {"done", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("T=" + std::to_string(c.seconds));
        counted = -1;
        EXPECT_EQ(Record(c.seconds, static_cast<float>(c.seconds) + 3.f), c.expected);
        EXPECT_EQ(counted, c.seconds + 1) << "CountedTime at the completion";
        EXPECT_FALSE(timer->IsCounting());
        EXPECT_NEAR(timer->timerFill->fillAmount(), 0.f, 1e-4f);
    }
}

TEST_F(TimerTest, PausingHoldsTheCountAndTheRingUntilResumed) {
    bool done = false;
    timer->StartTimer(5, [&done] { done = true; });
    RunFor(2.5f);
    EXPECT_EQ(Shown(), "3");
    timer->PauseTimer();
    const float fill = timer->timerFill->fillAmount();
    EXPECT_NEAR(fill, 0.5f, 0.02f);
    RunFor(10.f);
    EXPECT_EQ(Shown(), "3") << "held";
    EXPECT_FLOAT_EQ(timer->timerFill->fillAmount(), fill);
    EXPECT_FALSE(done);
    timer->ResumeTimer();
    RunFor(3.4f);
    EXPECT_FALSE(done) << "3.5 s of the count were left";
    RunFor(0.2f);
    EXPECT_TRUE(done);
    EXPECT_EQ(timer->CountedTime(), 6);
}

TEST_F(TimerTest, FreezingThroughTheRewardedAdStopsTheCountForGood) {
    bool done = false;
    timer->StartTimer(5, [&done] { done = true; });
    RunFor(2.f);
    ASSERT_TRUE(Press("TimerCanvas/Timer/Freeze"));
    ASSERT_TRUE(RunUntil([&] { return timer->infinity->activeSelf(); }, 60 * 10)) << "the reward came";
    EXPECT_EQ(Shown(), "");
    EXPECT_FLOAT_EQ(timer->timerFill->fillAmount(), 1.f);
    RunFor(1.f);
    EXPECT_FALSE(UiQuery::IsVisible("TimerCanvas/Timer/Freeze")) << "a frozen timer offers no freeze";
    RunFor(10.f);
    EXPECT_FALSE(done);
    EXPECT_EQ(Shown(), "");
    EXPECT_FLOAT_EQ(timer->timerFill->fillAmount(), 1.f);

    // A new round (Init) offers the freeze again and hides the mark.
    timer->Init(true);
    EXPECT_TRUE(UiQuery::IsVisible("TimerCanvas/Timer/Freeze"));
    EXPECT_FALSE(timer->infinity->activeSelf());
}

TEST_F(TimerTest, DeactivatingTheTimersObjectStopsTheCountWithoutCompleting) {
    bool done = false;
    timer->StartTimer(2, [&done] { done = true; });
    RunFor(1.f);
    timer->gameObject()->SetActive(false);
    RunFor(4.f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(timer->IsCounting());
    // Started again it counts from the top.
    timer->StartTimer(2, [&done] { done = true; });
    EXPECT_EQ(Shown(), "2");
    RunFor(3.1f);
    EXPECT_TRUE(done);
}
}  // namespace
