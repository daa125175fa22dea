// What one engine sets in the process-wide holders is gone for the next engine.
#include "engine/core/EngineScoped.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputEvents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiTheme.h"
#include "engine/ui/UiStyle.h"

namespace {
// One row of the table: a change to a process-wide holder and the check that tells whether that
// change is still visible.
struct HolderCase {
    const char* name;
    std::function<void()> set;          // changes the holder while an engine runs
    std::function<bool()> isAtDefault;  // true when it reads as fresh
};

// Every holder is changed under one engine and read under the next. A new process-wide holder gets
// the same cover by adding a row here.
TEST(EngineScoped, NothingAnEngineSetOutlivesIt) {
    const HolderCase cases[] = {
        {"UiTheme", [] { UiTheme::SetCurrent(UiTheme{.font = "elsewhere.ttf"}); },
         [] { return UiTheme::Current().font == UiTheme{}.font; }},
        {"UiStyle",
         [] {
             UiStyle style;
             style.cornerRadius = 3.f;
             UiStyle::SetCurrent(style);
         },
         [] { return UiStyle::Current().cornerRadius == UiStyle{}.cornerRadius; }},
        {"RenderSettings", [] { RenderSettings::Current().fogEnd = 7.f; },
         [] { return RenderSettings::Current().fogEnd == RenderSettings{}.fogEnd; }},
        {"UiDrawList::Main", [] { UiDrawList::Main().Rect(UiRect{}, Colors::white); },
         [] { return UiDrawList::Main().commands().empty(); }},
        {"InputEvents", [] { InputEvents::Push(InputEvent{}); },
         [] { return InputEvents::Pending().empty(); }},
        // The draws too: the next engine's run starts from the default sequence.
        {"Random",
         [] {
             // Reseeding and then drawing moves both the stored seed and the generator's position
             // away from their defaults.
             Random::InitState(99);
             Random::NextUInt();
         },
         [] {
             // The seed alone would miss numbers already drawn, so the whole generator state is
             // compared with a freshly seeded one.
             return Random::Seed() == Random::kDefaultSeed &&
                    Random::Engine() == std::mt19937(Random::kDefaultSeed);
         }},
    };
    for (const auto& c : cases) {
        auto first = std::make_unique<Engine>();
        c.set();
        // Without this check a setter that did nothing would let the case pass.
        EXPECT_FALSE(c.isAtDefault()) << c.name << ": the change did not take";
        // The first engine is destroyed before the second is built, so the two never overlap.
        first.reset();
        auto second = std::make_unique<Engine>();
        EXPECT_TRUE(c.isAtDefault()) << c.name << " kept what the previous engine set";
    }
}
}  // namespace
