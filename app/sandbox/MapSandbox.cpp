#include "app/sandbox/MapSandbox.h"

#include <string>
#include <vector>

#include "app/sandbox/OrbitCamera.h"
#include "app/sandbox/SandboxKit.h"
#include "app/sandbox/Wanderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"

namespace {
constexpr float kWidth = 10.f, kDepth = 14.f, kWallHeight = 1.6f, kWall = 0.2f;

struct Placement {
    const char* prop;
    float x, z, yaw;
};

// Four rooms: living room (front left), kitchen (front right), bedroom (back left), bathroom
// (back right). Props face into their rooms.
const std::vector<Placement> kFurniture = {
    {"sofa", -3.2f, -5.6f, 0.f},         {"armchair", -1.0f, -4.6f, -60.f}, {"tv", -3.2f, -1.6f, 180.f},
    {"table", -2.8f, -3.6f, 0.f},        {"lamp", -4.4f, -6.2f, 0.f},       {"plant", -0.6f, -6.4f, 0.f},
    {"bookshelf", -4.6f, -3.2f, 90.f},   {"clock", -0.5f, -2.0f, 180.f},    {"fridge", 4.3f, -6.2f, 0.f},
    {"kitchen_counter", 2.6f, -6.4f, 0.f}, {"chair", 2.2f, -3.4f, 90.f},    {"chair", 3.8f, -3.4f, -90.f},
    {"table", 3.0f, -3.4f, 0.f},         {"trash_can", 1.0f, -6.2f, 0.f},   {"washing_machine", 4.4f, -1.6f, -90.f},
    {"bed", -3.0f, 4.4f, 180.f},         {"wardrobe", -4.4f, 1.6f, 90.f},   {"piano", -0.9f, 6.2f, 180.f},
    {"barrel", -0.8f, 1.4f, 0.f},        {"crate", -1.4f, 2.2f, 20.f},      {"toilet", 4.3f, 5.9f, 180.f},
    {"bathtub", 2.4f, 5.6f, 90.f},       {"plant", 1.0f, 1.4f, 0.f},        {"vending_machine", 4.3f, 1.6f, -90.f},
};

// Replays its object's burst as soon as the last one has ended.
class BurstLoop : public Component {
public:
    void Update() override {
        if (auto* burst = GetComponent<ParticleBurst>(); burst && !burst->IsPlaying()) burst->Play();
    }
};

MeshRenderer* Wall(const Vec3& centre, const Vec3& size, const Color& colour) {
    GameObject* go = GameObject::Create("Wall");
    go->transform()->SetPosition(centre);
    ModelPrimitive slab;
    slab.size = size;
    slab.offset = Vec3(0.f, size.y * 0.5f, 0.f);
    slab.colour = colour;
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetPrimitives({slab});
    return renderer;
}

// What the game will do to these objects, shown once each: a highlighted character seen through
// the wall in front of it, a faded wall, a burst, an aim line.
void ShowEffects(const std::vector<GameObject*>& characters) {
    if (!characters.empty()) MeshRenderer::SetOutlineInChildren(*characters[0], true, true, Color(1.f, 0.85f, 0.2f, 1.f));
    GameObject* poof = GameObject::Create("Poof");
    poof->transform()->SetPosition(Vec3(2.6f, 0.6f, 3.0f));
    auto* burst = poof->AddComponent<ParticleBurst>();
    burst->colours = {Colors::FromHex(0xffd23f), Colors::FromHex(0xff5d8f), Colors::FromHex(0x5ad1ff)};
    burst->Play();  // it played on Awake with the default colours
    poof->AddComponent<BurstLoop>();
    GameObject* aim = GameObject::Create("Aim line");
    auto* line = aim->AddComponent<LineRenderer>();
    line->points = {Vec3(-3.5f, 0.1f, -2.5f), Vec3(-1.5f, 0.1f, -1.f), Vec3(1.5f, 0.1f, -1.5f), Vec3(3.5f, 0.1f, -0.5f)};
    line->width = 0.12f;
    line->startColor = Color(1.f, 0.3f, 0.3f, 0.9f);
    line->endColor = Color(1.f, 0.9f, 0.3f, 0.4f);
}

const char* kCharacters[] = {"hider/Default", "hider/Skin3", "hider/Skin7", "hider/Skin11", "hider/Skin14",
                             "hider/Skin18", "hider/Skin21", "hider/Skin25", "hunter/Default", "hunter/Skin4"};
}  // namespace

bool MapSandbox::Build(const SandboxOptions& options) {
    SandboxKit kit(options);
    kit.Floor(Vec3(0.f), Vec2(kWidth + 6.f, kDepth + 6.f), Colors::FromHex(0x9cc979));  // the garden
    // Each room its own floor colour, raised a touch above the garden.
    const struct {
        float x, z;
        uint32_t colour;
    } floors[] = {{-2.5f, -3.5f, 0xe6c79a}, {2.5f, -3.5f, 0xd8dde3}, {-2.5f, 3.5f, 0xc99b7a}, {2.5f, 3.5f, 0xbfe0e8}};
    for (const auto& f : floors) kit.Floor(Vec3(f.x, 0.02f, f.z), Vec2(kWidth * 0.5f, kDepth * 0.5f), Colors::FromHex(f.colour));

    const Color wall = Colors::FromHex(0xf4efe6), inner = Colors::FromHex(0xe8dccb);
    Wall(Vec3(0.f, 0.f, kDepth * 0.5f), Vec3(kWidth + kWall, kWallHeight, kWall), wall);
    Wall(Vec3(0.f, 0.f, -kDepth * 0.5f), Vec3(kWidth + kWall, kWallHeight * 0.35f, kWall), wall);
    Wall(Vec3(-kWidth * 0.5f, 0.f, 0.f), Vec3(kWall, kWallHeight, kDepth), wall);
    Wall(Vec3(kWidth * 0.5f, 0.f, 0.f), Vec3(kWall, kWallHeight, kDepth), wall);
    // Inner walls with doorways.
    // The obstruction fader's look: a wall between the camera and the player, half see-through.
    Wall(Vec3(-3.4f, 0.f, 0.f), Vec3(3.2f, kWallHeight * 0.8f, kWall), inner)->SetAlpha(0.45f);
    Wall(Vec3(3.4f, 0.f, 0.f), Vec3(3.2f, kWallHeight * 0.8f, kWall), inner);
    Wall(Vec3(0.f, 0.f, -4.6f), Vec3(kWall, kWallHeight * 0.8f, 4.8f), inner);
    Wall(Vec3(0.f, 0.f, 4.6f), Vec3(kWall, kWallHeight * 0.8f, 4.8f), inner);

    for (const Placement& p : kFurniture) kit.Spawn(std::string("models/props/") + p.prop, Vec3(p.x, 0.02f, p.z), p.yaw);
    std::vector<GameObject*> characters;
    const int count = std::min<int>(options.characters, static_cast<int>(std::size(kCharacters)));
    for (int i = 0; i < count; ++i) {
        const float x = -3.5f + static_cast<float>(i % 5) * 1.75f, z = i < 5 ? -1.2f : 1.2f;
        GameObject* go = kit.Spawn(std::string("models/outfits/") + kCharacters[i], Vec3(x, 0.02f, z),
                                   static_cast<float>(i) * 37.f, "Character");
        if (!go) continue;
        characters.push_back(go);
        auto* walker = go->AddComponent<Wanderer>();
        walker->areaMin = Vec2(-kWidth * 0.5f + 0.6f, -kDepth * 0.5f + 0.6f);
        walker->areaMax = Vec2(kWidth * 0.5f - 0.6f, kDepth * 0.5f - 0.6f);
    }
    ShowEffects(characters);
    Camera* camera = kit.MakeCamera(Vec3(0.f, 17.f, -13.f), Vec3(0.f), 50.f);
    auto* orbit = camera->gameObject()->AddComponent<OrbitCamera>();
    orbit->distance = 11.f;
    orbit->height = 19.f;
    orbit->target = Vec3(0.f, 0.f, 0.5f);
    return kit.ok();
}
