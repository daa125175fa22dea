#pragma once
// A hiding place: a trigger volume on the "Hide Region" layer and the kind of place it is (the
// props that look natural there). A hider is in it when the volume overlaps a small sphere at
// the hider's position.
#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"

class Collider;
class RegionConfig;

class HideRegion : public ZEBehaviour {
public:
    Ref<Collider> col;
    const RegionConfig* regionConfig = nullptr;  // the catalogue's

    Collider* Col() const { return col.get(); }
    const RegionConfig* GetRegionConfig() const { return regionConfig; }
};
