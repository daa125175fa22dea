#pragma once
// The placed copy of a level's map: where everything is (spawns, hiding places, cameras, the
// door, star and patrol points) and the first level's tutorial aids. Place builds the map's
// objects (MapBuilder) under a parent and puts the map's behaviours on them.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ZEBehaviour.h"
#include "game/match/MapBuilder.h"

class Door;
class HideRegion;
class MapData;
class MapTemplate;
class PlayerMovement;
class PropConfig;
class TutorialLine;
class VirtualCamera;

class Map : public ZEBehaviour {
public:
    Ref<Transform> playerSpawn;
    std::vector<Ref<Transform>> botSpawns;
    Ref<Transform> botHunterSpawn;
    Ref<Transform> playerHunterSpawn;
    Ref<Transform> hideRegionContainer;
    Ref<VirtualCamera> overviewVCam;
    Ref<Door> door;
    std::vector<HideRegion*> hideRegions;  // in data order; the first level's match may drop the tutorial one
    Ref<HideRegion> cantHideRegion;
    bool isTutorialMap = false;
    std::vector<Ref<Transform>> starSpawns;
    std::vector<Ref<Transform>> patrolPoints;
    Ref<HideRegion> tutorialHideRegion;
    Ref<TutorialLine> tutorialLine;

    // Places a copy of the template under `parent` and sets its behaviours up; null (logged)
    // when it cannot be built.
    static Map* Place(const MapTemplate& tmpl, Transform* parent, const MapBuildOptions& options = {});
    // The behaviours on objects MapBuilder made for `data`.
    static Map* SetUp(const MapObjects& objects, std::shared_ptr<const MapData> data);

    std::shared_ptr<const MapData> Data() const { return _data; }

    void Init();  // the overview rig off

    std::vector<Vec3> PatrolPoints() const;
    // Every prop that fits one of the hide regions, once each, in first-seen order. On the
    // tutorial map at level 1 the tutorial region is dropped from hideRegions first (for the rest
    // of the match).
    std::vector<const PropConfig*> GetNormalPropConfigs();
    std::vector<const PropConfig*> GetBruhPropConfigs() const;  // props that fit nowhere here
    void ShowTutorialLine(PlayerMovement* movement);
    void HideTutorialLine();

private:
    std::shared_ptr<const MapData> _data;
};
