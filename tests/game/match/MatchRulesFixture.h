/*
 * Lets a test build the match's surroundings in code. NewProp makes props, NewRegionKind lists
 * those that fit a kind, Region turns a kind into a trigger volume in the scene, and Thing puts a
 * FakeProp at a point. The fixture owns the configs, so regions and kinds hold plain pointers to
 * them.
 */
#pragma once
// Small stand-ins for the rules of the match: props of a catalogue, hiding places of two kinds
// as trigger volumes on the "Hide Region" layer, and findable things placed at points.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsFixture.h"
#include "game/characters/IProp.h"
#include "game/core/PropConfig.h"
#include "game/core/RegionConfig.h"
#include "game/match/GameLayers.h"
#include "game/match/HideRegion.h"

// A findable thing standing at a point.
class FakeProp : public Component, public IProp {
public:
    // Thing sets both flags; the defaults describe a fake prop that is not sus.
    bool fake = true, sus = false;
    Transform* Trans() const override { return transform(); }
    bool IsFakeProp() const override { return fake; }
    bool IsSus() const override { return sus; }
    bool IsMoving() const override { return false; }
    bool IsAlive() const override { return true; }
    // Ignored, so IsAlive() stays true whatever the code under test sets.
    void SetIsAlive(bool) override {}
    CharacterName* GetCharacterName() const override { return nullptr; }
    void Reveal() override {}
    void StopMoving() override {}
    void Throw(const Vec3&) override {}
    void BloodSplat() override {}
};

class MatchRulesFixture : public PhysicsFixture {
protected:
    const PropConfig* NewProp(const std::string& name) {
        // Each config sits in its own allocation, so the pointers handed out stay valid when the
        // vector grows.
        props.push_back(std::make_unique<PropConfig>());
        props.back()->name = name;
        return props.back().get();
    }
    const RegionConfig* NewRegionKind(const std::string& name, std::vector<const PropConfig*> fit) {
        regions.push_back(std::make_unique<RegionConfig>());
        regions.back()->name = name;
        regions.back()->fitProps = std::move(fit);
        return regions.back().get();
    }
    HideRegion* Region(const RegionConfig* kind, const Vec3& centre, const Vec3& size) {
        BoxCollider* box = TriggerBox(kind->name, centre, size, GameLayers::LayerOf(GameLayers::HideRegion));
        auto* region = box->gameObject()->AddComponent<HideRegion>();
        // Filled in by hand after AddComponent; the collider and the region share one game object.
        region->col = box;
        region->regionConfig = kind;
        return region;
    }
    FakeProp* Thing(const Vec3& at, bool sus = false, bool fake = true) {
        GameObject* go = GameObject::Create("Thing");
        go->transform()->SetPosition(at);
        auto* thing = go->AddComponent<FakeProp>();
        thing->sus = sus;
        thing->fake = fake;
        return thing;
    }

    std::vector<std::unique_ptr<PropConfig>> props;
    std::vector<std::unique_ptr<RegionConfig>> regions;
};
