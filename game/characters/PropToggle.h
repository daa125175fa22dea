#pragma once
// A hider's two bodies: its person and the prop it wears. Shows the prop while the hider stands
// still and the person while it moves (the subclasses connect that to movement), and answers
// whether the worn prop fits where the hider stands (CheckSus).
//
// Three visible states: person (IsProp false), prop (IsProp true), and neither, right after
// SetProp without toggleObj until the next ToggleProp.
#include "engine/core/Ref.h"
#include "game/characters/EffectSlot.h"
#include "game/core/ZEBehaviour.h"

class Collider;
class OutlineHighlight;
class PropConfig;

class PropToggle : public ZEBehaviour {
public:
    static constexpr float kSusProbeRadius = 0.1f;  // metres around the hider's position
    static constexpr float kPopInSeconds = 0.4f;

    Ref<GameObject> model;    // the person
    Ref<GameObject> objRoot;  // parent of the worn prop's model
    EffectSlot poofFx;
    Ref<OutlineHighlight> propHighlightEffect;

    const PropConfig* GetPropConfig() const { return _propConfig; }
    bool IsProp() const { return _isProp; }
    Collider* PropCollider() const { return _col.get(); }

    void SetProp(const PropConfig* propCfg, bool toggleObj);
    void ToggleProp(bool isProp, bool useAnim);
    void SetTrigger(bool isTrigger);
    void SetOutline(bool highlighted);
    void SetFade(bool canFade);  // objRoot and below on "Obstacle" (true) or "Default"
    // True unless a "Hide Region" volume overlapping the hider's position fits the worn prop.
    bool CheckSus() const;
    virtual void Poof(bool isProp);

    // Shortcuts for the movement relays, which carry no arguments.
    void ShowPerson() { ToggleProp(false, false); }
    void ShowProp() { ToggleProp(true, false); }

private:
    const PropConfig* _propConfig = nullptr;
    Ref<Collider> _col;
    bool _isProp = false;
};
