/*
 * Turns the plain objects made from a map template into a working map. Place has the template
 * build the objects, logs the errors and passes them to SetUp, which adds the behaviours and
 * copies the settings from the shared map data. The rest answers questions about the placed map:
 * patrol positions, the props that fit its hiding places, and the tutorial line.
 */
#include "game/match/Map.h"

#include <algorithm>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/Prop.h"
#include "game/core/GameManager.h"
#include "game/core/LiveSingleton.h"
#include "game/core/RegionConfig.h"
#include "game/match/Door.h"
#include "game/match/HideRegion.h"
#include "game/match/MapData.h"
#include "game/match/MapTemplate.h"
#include "game/match/Trampoline.h"
#include "game/match/TutorialLine.h"

Map* Map::Place(const MapTemplate& tmpl, Transform* parent, const MapBuildOptions& options) {
    MapBuildResult built = tmpl.Place(parent, options);
    built.errors.LogAll();
    // Errors alone do not stop the placement: with a root present the map is set up with whatever
    // could be built.
    if (!built.objects.root) return nullptr;
    return SetUp(built.objects, tmpl.sharedData());
}

Map* Map::SetUp(const MapObjects& objects, std::shared_ptr<const MapData> shared) {
    // Taken before `shared` is moved from. The reference stays valid because the map's _data then
    // owns the same object.
    const MapData& data = *shared;
    auto* map = objects.root->AddComponent<Map>();
    map->_data = std::move(shared);
    map->playerSpawn = objects.playerSpawn;
    map->botSpawns = objects.botSpawns;
    map->botHunterSpawn = objects.botHunterSpawn;
    map->playerHunterSpawn = objects.playerHunterSpawn;
    map->hideRegionContainer = objects.hideRegionContainer;
    map->isTutorialMap = data.isTutorialMap;
    map->starSpawns = objects.starSpawns;
    map->patrolPoints = objects.patrolPoints;

    if (objects.overviewVCam) {
        auto* rig = objects.overviewVCam->gameObject()->AddComponent<VirtualCamera>();
        rig->lens.fieldOfView = data.overviewVCam.fieldOfView;
        map->overviewVCam = rig;
    }
    // Objects and data are paired by index, so both lists must be in the same order; the double
    // bound guards against different lengths.
    for (size_t i = 0; i < objects.hideRegions.size() && i < data.hideRegions.size(); ++i) {
        auto* region = objects.hideRegions[i]->gameObject()->AddComponent<HideRegion>();
        region->col = objects.hideRegions[i]->gameObject()->GetComponent<Collider>();
        region->regionConfig = data.hideRegions[i].regionConfig;
        map->hideRegions.push_back(region);
        // An index outside the list, such as -1, matches nothing and leaves tutorialHideRegion
        // unset.
        if (static_cast<int32_t>(i) == data.tutorialHideRegion) map->tutorialHideRegion = region;
    }
    if (objects.cantHideRegion) {
        // This region gets no collider, so `col` stays null; it only carries the config that
        // GetBruhPropConfigs reads.
        auto* region = objects.cantHideRegion->gameObject()->AddComponent<HideRegion>();
        region->regionConfig = data.cantHideRegion;
        map->cantHideRegion = region;
    }
    if (objects.door) {
        auto* door = objects.door->gameObject()->AddComponent<Door>();
        door->closeRot = data.door.closeRot;
        door->openRot = data.door.openRot;
        map->door = door;
    }
    for (const Ref<Transform>& t : objects.trampolines) {
        auto* pad = t->gameObject()->AddComponent<Trampoline>();
        pad->destination = t->Find(MapBuilder::kDestination);
    }
    // The searching state collects its real props by this component, so an object without it is
    // never a target of that kind.
    for (const Ref<Transform>& t : objects.realProps) t->gameObject()->AddComponent<Prop>();
    if (objects.tutorialLine) {
        GameObject* go = objects.tutorialLine->gameObject();
        auto* line = go->AddComponent<TutorialLine>();
        line->line = go->GetComponent<LineRenderer>();
        // MapBuilder already puts a renderer on this object; one is added only for objects that
        // came without it.
        if (!line->line) line->line = go->AddComponent<LineRenderer>();
        line->line->width = data.tutorialLine.width;
        line->line->startColor = data.tutorialLine.startColor;
        line->line->endColor = data.tutorialLine.endColor;
        line->paths = data.tutorialLine.paths;
        map->tutorialLine = line;
    }
    return map;
}

void Map::Init() {
    if (overviewVCam) overviewVCam->gameObject()->SetActive(false);
}

std::vector<Vec3> Map::PatrolPoints() const {
    std::vector<Vec3> out;
    for (const Ref<Transform>& t : patrolPoints)
        if (t) out.push_back(t->position());
    return out;
}

std::vector<const PropConfig*> Map::GetNormalPropConfigs() {
    auto gm = LiveSingleton<GameManager>();
    // This changes the map for good: the region leaves hideRegions on the first call, and later
    // calls find nothing more to erase.
    if (isTutorialMap && gm && gm->data.user.level == 1 && tutorialHideRegion)
        std::erase(hideRegions, tutorialHideRegion.get());
    std::vector<const PropConfig*> out;
    for (HideRegion* region : hideRegions) {
        if (!region || !region->GetRegionConfig()) continue;
        // Regions that fit {A, B} and {B, C} give A, B, C. The linear search keeps first-seen
        // order, which a set of pointers would lose.
        for (const PropConfig* prop : region->GetRegionConfig()->fitProps)
            if (std::find(out.begin(), out.end(), prop) == out.end()) out.push_back(prop);
    }
    return out;
}

std::vector<const PropConfig*> Map::GetBruhPropConfigs() const {
    if (!cantHideRegion || !cantHideRegion->GetRegionConfig()) return {};
    return cantHideRegion->GetRegionConfig()->fitProps;
}

void Map::ShowTutorialLine(PlayerMovement* movement) {
    if (tutorialLine) tutorialLine->ShowTutorial(movement);
}

void Map::HideTutorialLine() {
    if (tutorialLine) tutorialLine->HideTutorial();
}
