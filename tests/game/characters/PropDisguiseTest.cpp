// The disguise's suspicion test on the hiding places, and the hunter's touch tracking.
#include <gtest/gtest.h>

#include "game/characters/PropCheck.h"
#include "game/characters/PropToggle.h"
#include "game/match/MatchRulesFixture.h"

namespace {
class PropDisguiseTest : public MatchRulesFixture {};

TEST_F(PropDisguiseTest, AHiderIsSuspiciousUnlessARegionItStandsInFitsItsProp) {
    const PropConfig* sofa = NewProp("Sofa");
    const PropConfig* fridge = NewProp("Fridge");
    // Two overlapping places: a lounge for the sofa, a kitchen for the fridge, sharing x 1..2.
    Region(NewRegionKind("LivingRoom", {sofa}), Vec3(0.f, 1.f, 0.f), Vec3(4.f, 2.f, 4.f));
    Region(NewRegionKind("Kitchen", {fridge}), Vec3(3.f, 1.f, 0.f), Vec3(4.f, 2.f, 4.f));
    GameObject* hider = GameObject::Create("Hider");
    auto* toggle = hider->AddComponent<PropToggle>();
    StepFixed();

    struct Case {
        const PropConfig* prop;
        float x;
        bool sus;
    } cases[] = {
        {sofa, -1.f, false},  // in the lounge
        {sofa, 4.f, true},    // in the kitchen only
        {sofa, 1.5f, false},  // where both overlap: either fitting is enough
        {fridge, 1.5f, false}, {fridge, -1.f, true}, {sofa, 9.f, true},  // in no place at all
        {nullptr, -1.f, true},                                           // wearing nothing
    };
    for (const Case& c : cases) {
        hider->transform()->SetPosition(Vec3(c.x, 0.5f, 0.f));
        toggle->SetProp(c.prop, false);
        EXPECT_EQ(toggle->CheckSus(), c.sus) << (c.prop ? c.prop->name : "none") << " at x " << c.x;
    }
}

TEST_F(PropDisguiseTest, ThePropCheckHoldsOneThingAtATime) {
    GameObject* hunter = GameObject::Create("Hunter");
    auto* check = hunter->AddComponent<PropCheck>();
    std::vector<std::string> events;
    check->onPropEnter.AddListener(this, [&](IProp* p) { events.push_back("enter " + p->Trans()->name()); });
    check->onPropExit.AddListener(this, [&](IProp* p) { events.push_back("exit " + p->Trans()->name()); });
    auto thing = [&](const char* name) {
        FakeProp* prop = Thing(Vec3(0.f));
        prop->Trans()->gameObject()->SetName(name);
        // Its collider sits on a child: the thing is found on an ancestor.
        GameObject* part = GameObject::Create("Part", prop->Trans());
        return part->AddComponent<BoxCollider>();
    };
    BoxCollider* a = thing("A");
    BoxCollider* b = thing("B");
    check->OnTriggerEnter(a);
    check->OnTriggerEnter(b);  // held: ignored
    EXPECT_EQ(check->CurrentProp(), PropCheck::FindProp(a));
    check->OnTriggerExit(b);  // whichever leaves clears the held one
    EXPECT_EQ(check->CurrentProp(), nullptr);
    check->OnTriggerEnter(b);
    EXPECT_EQ(events, (std::vector<std::string>{"enter A", "exit B", "enter B"}));
}
}  // namespace
