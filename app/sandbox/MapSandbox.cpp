#include "app/sandbox/MapSandbox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/sandbox/OrbitCamera.h"
#include "app/sandbox/SandboxKit.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "game/core/ConfigManager.h"
#include "game/match/GameLayers.h"
#include "game/match/MapBuilder.h"
#include "game/match/MapData.h"

namespace {

// Replays its object's burst as soon as the last one has ended.
class BurstLoop : public Component {
public:
    void Update() override {
        if (auto* burst = GetComponent<ParticleBurst>(); burst && !burst->IsPlaying()) burst->Play();
    }
};

// Walks a character over the navigation mesh from one hiding place to another, as the bots do,
// and swings its limbs while it moves. Without a mesh it stands where it was put.
class Stroller : public Component {
public:
    std::vector<MapBox> places;

    void Start() override {
        const char* names[4] = {"ArmL", "ArmR", "LegL", "LegR"};
        for (int i = 0; i < 4; ++i) _limbs[i] = transform()->Find(names[i]);
        _agent = GetComponent<NavMeshAgent>();
        _rest = Random::Range(0.f, 1.5f);
    }

    void Update() override {
        const float dt = Time::deltaTime();
        const bool arrived = !_agent || !_agent->hasPath() || _agent->remainingDistance() < 0.3f;
        if (_agent && _agent->isOnNavMesh() && !places.empty() && !_agent->pathPending() && arrived &&
            (_rest -= dt) <= 0.f) {
            _rest = Random::Range(0.5f, 2.5f);
            _agent->SetDestination(
                PointIn(places[static_cast<size_t>(Random::Range(0, static_cast<int>(places.size())))]));
        }
        const float speed = _agent ? glm::length(_agent->velocity()) : 0.f;
        _phase += dt * speed * 5.f;
        const float swing = speed > 0.1f ? std::sin(_phase) * 35.f : 0.f;
        const float angles[4] = {-swing, swing, swing, -swing};  // arms against the legs on the same side
        for (int i = 0; i < 4; ++i)
            if (_limbs[i]) _limbs[i]->SetLocalEulerAngles(Vec3(angles[i], 0.f, 0.f));
    }

private:
    static Vec3 PointIn(const MapBox& box) {
        const Vec3 local(Random::Range(-box.halfExtents.x, box.halfExtents.x), -box.halfExtents.y,
                         Random::Range(-box.halfExtents.z, box.halfExtents.z));
        return box.center + box.rotation * local;
    }

    NavMeshAgent* _agent = nullptr;
    Transform* _limbs[4] = {nullptr, nullptr, nullptr, nullptr};
    float _phase = 0.f;
    float _rest = 0.f;
};

const char* kHiders[] = {"hider/Default", "hider/Skin3",  "hider/Skin7",  "hider/Skin11",
                         "hider/Skin14",  "hider/Skin18", "hider/Skin21", "hider/Skin25"};
const char* kHunters[] = {"hunter/Default", "hunter/Skin4"};

// Where the characters stand at first: hiders at the player's and the bots' spawns, then at the
// patrol points; the two hunters at theirs.
std::vector<std::pair<std::string, MapPose>> Cast(const MapData& map, int count) {
    std::vector<MapPose> hiderPlaces{map.playerSpawn};
    hiderPlaces.insert(hiderPlaces.end(), map.botSpawns.begin(), map.botSpawns.end());
    for (const Vec3& p : map.patrolPoints) hiderPlaces.push_back({p, 180.f});
    std::vector<std::pair<std::string, MapPose>> cast;
    const int hunters = std::min(count, 2);
    for (int i = 0; i < count - hunters && i < static_cast<int>(std::size(kHiders)); ++i)
        cast.push_back({kHiders[i], hiderPlaces[static_cast<size_t>(i) % hiderPlaces.size()]});
    if (hunters > 0) cast.push_back({kHunters[0], map.botHunterSpawn});
    if (hunters > 1) cast.push_back({kHunters[1], map.playerHunterSpawn});
    return cast;
}

// What the game will do on top of the map, shown once each: a highlighted character seen through
// whatever is in front of it, a poof at the first star, and the guide line (the tutorial map) or
// the hunter's patrol loop, as walked over the navigation mesh, drawn on the floor.
void ShowEffects(const MapData& map, const NavMesh* navMesh, const std::vector<GameObject*>& characters) {
    if (!characters.empty())
        MeshRenderer::SetOutlineInChildren(*characters[0], true, true, Color(1.f, 0.85f, 0.2f, 1.f));
    if (!map.starSpawns.empty()) {
        GameObject* poof = GameObject::Create("Poof");
        poof->transform()->SetPosition(map.starSpawns[0] + Vec3(0.f, 0.6f, 0.f));
        auto* burst = poof->AddComponent<ParticleBurst>();
        burst->colours = {Colors::FromHex(0xffd23f), Colors::FromHex(0xff5d8f), Colors::FromHex(0x5ad1ff)};
        burst->Play();  // it played on Awake with the default colours
        poof->AddComponent<BurstLoop>();
    }
    GameObject* guide = GameObject::Create(map.isTutorialMap ? "Guide line" : "Patrol loop");
    auto* line = guide->AddComponent<LineRenderer>();
    std::vector<Vec3> points = map.isTutorialMap ? map.tutorialLine.paths : map.patrolPoints;
    if (!map.isTutorialMap && navMesh && points.size() > 1) {
        // The loop as the hunter walks it: over the mesh, round the walls.
        std::vector<Vec3> walked;
        for (size_t i = 0; i < points.size(); ++i) {
            const NavMeshPath path = navMesh->CalculatePath(points[i], points[(i + 1) % points.size()]);
            if (path.corners.empty()) continue;
            walked.insert(walked.end(), path.corners.begin() + (walked.empty() ? 0 : 1), path.corners.end());
        }
        if (!walked.empty()) points = walked;
    }
    for (const Vec3& p : points) line->points.push_back(p + Vec3(0.f, 0.05f, 0.f));
    line->width = map.isTutorialMap ? map.tutorialLine.width : 0.1f;
    line->startColor = map.isTutorialMap ? map.tutorialLine.startColor : Color(1.f, 0.3f, 0.3f, 0.8f);
    line->endColor = map.isTutorialMap ? map.tutorialLine.endColor : Color(1.f, 0.9f, 0.3f, 0.5f);
}

}  // namespace

bool MapSandbox::Build(const SandboxOptions& options) {
    SandboxKit kit(options);
    GameLayers::Register();
    const AssetDatabase database(options.dataFolder);
    AssetErrors errors;
    auto config = Singleton<ConfigManager>::Instance();
    if (!config || (!config->IsLoaded() && !config->Load(database, errors))) {
        errors.LogAll();
        return false;
    }
    const std::string name = options.map.empty() ? "house" : options.map;
    const AssetHandle asset = database.ReadJson(AssetDatabase::FileOfAddress("maps/" + name), errors);
    std::shared_ptr<const MapData> map =
        asset ? MapData::Parse(asset, MapCatalogue::Of(config->gameCfg, kit.library()), errors) : nullptr;
    errors.LogAll();
    if (!map) return false;

    MapBuildResult built = MapBuilder::Build(*map, nullptr, kit.library());
    built.errors.LogAll();
    const bool navigable = built.navMesh && NavWorld::Get();

    std::vector<MapBox> places;
    for (const MapHideRegion& region : map->hideRegions) places.push_back(region.Box());
    std::vector<GameObject*> characters;
    for (const auto& [outfit, pose] : Cast(*map, options.characters)) {
        GameObject* go = kit.Spawn("models/outfits/" + outfit, pose.position, pose.yaw, "Character");
        if (!go) continue;
        characters.push_back(go);
        if (navigable) {
            auto* agent = go->AddComponent<NavMeshAgent>();
            agent->radius = map->navMesh.agentRadius;
            agent->speed = 1.8f;
        }
        go->AddComponent<Stroller>()->places = places;
    }
    ShowEffects(*map, built.navMesh.get(), characters);

    const MapCamera& overview = map->overviewVCam;
    Camera* camera = kit.MakeCamera(overview.position, overview.lookAt, overview.fieldOfView);
    camera->SetBackgroundColor(map->lighting.backgroundColor);
    auto* orbit = camera->gameObject()->AddComponent<OrbitCamera>();
    const Vec3 offset = overview.position - overview.lookAt;
    orbit->target = overview.lookAt;
    orbit->height = offset.y;
    orbit->distance = std::hypot(offset.x, offset.z);
    orbit->yaw = std::atan2(-offset.x, -offset.z) * Mathf::Rad2Deg;  // starts exactly at the overview shot
    orbit->degreesPerSecond = 3.f;
    return kit.ok() && built.ok();
}
