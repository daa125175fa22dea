#include "game/collect/CollectRegistration.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/fx/WaypointMarker.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/bots/BotHider.h"
#include "game/bots/BotHunter.h"
#include "game/characters/CharacterTuning.h"
#include "game/characters/FOVMeshCreator.h"
#include "game/characters/InGameCameraController.h"
#include "game/characters/ModelCache.h"
#include "game/characters/Player.h"
#include "game/collect/CollectGameController.h"
#include "game/collect/CollectModeHiderScan.h"
#include "game/collect/Scanable.h"
#include "game/core/AutoRotate.h"
#include "game/match/GameLayers.h"
#include "game/match/MatchRegistration.h"
#include "game/match/Star.h"

namespace {
// The star floats at chest height and spins; touching its ball of reach claims it.
constexpr float kStarHeight = 0.9f;      // metres above its spawn point
constexpr float kStarReach = 0.6f;       // metres, the radius of the trigger ball
constexpr float kStarSpinSpeed = 120.f;  // degrees per second
// The tour's shot of a star: behind and above it, looking down on it.
constexpr Vec3 kStarShotOffset{0.f, 4.5f, -4.f};
constexpr float kStarShotFieldOfView = 50.f;
constexpr float kStarTourBlendSeconds = 0.5f;
// Pixels between a star's marker held at the screen's edge and the edge: its badge and arrow fit.
constexpr float kStarMarkerEdge = 80.f;
// The hunter's vision fan lies just above the floor so it never flickers into it.
constexpr float kVisionLift = 0.03f;
const Color kVisionColour{1.f, 0.32f, 0.25f, 0.45f};

Star* BuildStar(GameObject& root) {
    root.SetTag(std::string(Star::kTag));
    auto* reach = root.AddComponent<SphereCollider>();
    reach->SetRadius(kStarReach);
    reach->SetCenter(Vec3(0.f, kStarHeight, 0.f));
    reach->SetIsTrigger(true);

    GameObject* model = GameObject::Create("Model", root.transform());
    model->transform()->SetLocalPosition(Vec3(0.f, kStarHeight, 0.f));
    ModelCache::BuildInto(*model, CollectRegistration::kStarModel);
    auto* spin = model->AddComponent<AutoRotate>();
    spin->axis = RotateAxis::Y;
    spin->speed = kStarSpinSpeed;

    GameObject* shot = GameObject::Create(std::string(Star::kPreviewRigName), root.transform());
    shot->transform()->SetLocalPosition(kStarShotOffset);
    auto* rig = shot->AddComponent<VirtualCamera>();
    rig->aimMode = CameraAimMode::HardLookAt;
    rig->SetLookAt(model->transform());
    rig->lens.fieldOfView = kStarShotFieldOfView;

    auto* marker = root.AddComponent<WaypointMarker>();
    marker->icon = "star";
    marker->worldOffset = Vec3(0.f, kStarHeight, 0.f);
    marker->edgeMargin = kStarMarkerEdge;

    auto* star = root.AddComponent<Star>();
    star->claimFx.preset = "star_claim";
    star->starFxTrans = model->transform();
    star->previewVCam = rig;
    return star;
}

BotHunter* BuildHunter(GameObject& root, const CharacterTuning& tuning) {
    BotHunter* hunter = BotHunter::Build(root, tuning);
    GameObject* volume = GameObject::Create("ScanVolume", root.transform());
    auto* wedge = volume->AddComponent<MeshCollider>();
    wedge->SetPoints(CollectModeHiderScan::WedgePoints());
    wedge->SetIsTrigger(true);
    volume->AddComponent<CollectModeHiderScan>()->botHunter = hunter;

    GameObject* vision = GameObject::Create("Vision", root.transform());
    vision->transform()->SetLocalPosition(Vec3(0.f, kVisionLift, 0.f));
    auto* fan = vision->AddComponent<FOVMeshCreator>();
    fan->angle = CollectModeHiderScan::kHalfAngle;
    fan->radius = CollectModeHiderScan::kRadius;
    fan->segments = 12.f;
    fan->mat = kVisionColour;
    return hunter;
}
}  // namespace

void CollectRegistration::RegisterTemplates() {
    const CharacterTuning tuning = CharacterTuning::Loaded();
    Templates::Register<Player>(kPlayerTemplate, [tuning](GameObject& root) {
        Player* player = Player::Build(root, tuning);
        Scanable::Attach(root, player);
        return player;
    });
    Templates::Register<BotHider>(kBotHiderTemplate, [tuning](GameObject& root) {
        BotHider* bot = BotHider::Build(root, tuning);
        Scanable::Attach(root, bot);
        return bot;
    });
    Templates::Register<BotHunter>(kBotHunterTemplate,
                                   [tuning](GameObject& root) { return BuildHunter(root, tuning); });
    Templates::Register<Star>(kStarTemplate, &BuildStar);
}

void CollectRegistration::BuildController() {
    // The star tour gives each star a second: a quick blend onto each one lets the shot settle
    // on the star before the next (the default two-second blend would only ever sweep past).
    if (Camera* camera = Camera::main())
        if (auto* brain = camera->gameObject()->GetComponent<CameraBrain>())
            brain->customBlends.push_back({CameraCustomBlend::kAnyCamera,
                                           std::string(Star::kPreviewRigName),
                                           {CameraBlendStyle::EaseInOut, kStarTourBlendSeconds}});
    GameObject* go = GameObject::Create("CollectGameController");
    InGameCameraController* cameraController = MatchRegistration::AddCameraController(*go);
    // Added before the controller wakes so its references are set in Awake.
    auto* controller = go->AddComponent<CollectGameController>();
    controller->mapContainer = GameObject::Create("MapContainer")->transform();
    controller->cameraController = cameraController;
    controller->playerTemplate = Templates::Find<Player>(kPlayerTemplate);
    controller->botHiderTemplate = Templates::Find<BotHider>(kBotHiderTemplate);
    controller->botHunterTemplate = Templates::Find<BotHunter>(kBotHunterTemplate);
    controller->starTemplate = Templates::Find<Star>(kStarTemplate);
}
