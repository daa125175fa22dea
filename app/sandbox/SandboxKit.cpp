/*
 * Builds the common parts of a sandbox scene from plain engine objects. The constructor resets the
 * render settings and installs the UI theme, so a kit is made before the scene is filled. Models
 * then come from the kit's own library through Spawn, and a failed load there is remembered in a
 * flag that the sandboxes return as their result.
 */
#include "app/sandbox/SandboxKit.h"

#include <algorithm>
#include <cmath>

#include "app/sandbox/WorldLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiTheme.h"

SandboxKit::SandboxKit(const SandboxOptions& options) : _library(options.dataFolder) {
    RenderSettings::Reset();
    AssetErrors errors;
    UiTheme theme = UiTheme::Load(options.dataFolder, errors);
    // Theme errors are only logged: the theme is installed all the same and ok() stays true.
    if (!errors.Ok()) errors.LogAll();
    UiTheme::SetCurrent(std::move(theme));
}

Camera* SandboxKit::MakeCamera(const Vec3& position, const Vec3& lookAt, float fieldOfView) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    go->transform()->LookAt(lookAt);
    Camera* camera = go->AddComponent<Camera>();
    camera->SetFieldOfView(fieldOfView);
    camera->SetBackgroundColor(Colors::FromHex(0x9fd3ea));
    return camera;
}

// The direction from centre to camera has length one, so distance is the true distance. Example
// with a 30 degree field and 56 degree pitch: a 4 x 8 rectangle needs about 16.2 for its width and
// 13.8 for its depth, so the width decides. Dividing by 1.8 instead of 2 leaves a tenth of the
// screen height spare.
Camera* SandboxKit::FrameArea(const Vec3& centre, float width, float depth, float pitchDegrees,
                              float fieldOfView) {
    constexpr float kPortraitAspect = 9.f / 19.5f;
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float pitch = pitchDegrees * Mathf::Deg2Rad;
    // The rectangle's depth shows foreshortened by the sine of the pitch; the width must fit the
    // narrow horizontal field of a portrait screen.
    const float distance =
        std::max(width / (2.f * tanHalf * kPortraitAspect), depth * std::sin(pitch) / (1.8f * tanHalf));
    return MakeCamera(centre + Vec3(0.f, std::sin(pitch), -std::cos(pitch)) * distance, centre, fieldOfView);
}

GameObject* SandboxKit::Floor(const Vec3& centre, const Vec2& size, const Color& colour) {
    GameObject* go = GameObject::Create("Floor");
    go->transform()->SetPosition(centre);
    ModelPrimitive slab;
    slab.shape = PrimitiveShape::Box;
    slab.size = Vec3(size.x, 0.2f, size.y);
    // Lowers the 0.2 thick slab by half its thickness, so its top lies exactly at the height of
    // centre and props placed there stand on it.
    slab.offset = Vec3(0.f, -0.1f, 0.f);
    slab.colour = colour;
    go->AddComponent<MeshRenderer>()->SetPrimitives({slab});
    return go;
}

GameObject* SandboxKit::Spawn(const std::string& address, const Vec3& position, float yawDegrees,
                              const std::string& name) {
    AssetErrors errors;
    std::shared_ptr<const Model> model = _library.Load(address, errors);
    if (!model) {
        errors.LogAll();
        // Never set back to true, so one missing model fails the whole sandbox while the remaining
        // props still get built.
        _ok = false;
        return nullptr;
    }
    GameObject* go = GameObject::Create(name.empty() ? ShortName(address) : name);
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(Vec3(0.f, yawDegrees, 0.f));
    ModelBuilder::Build(*go, *model);
    return go;
}

void SandboxKit::RoomBehindPanel() {
    Floor(Vec3(0.f), Vec2(12.f, 12.f), Colors::FromHex(0xe9dcc4));
    Spawn("models/props/sofa", Vec3(-1.2f, 0.f, 1.5f), 180.f);
    Spawn("models/props/plant", Vec3(1.6f, 0.f, 1.2f), 0.f);
    Spawn("models/props/lamp", Vec3(0.8f, 0.f, 2.4f), 0.f);
    MakeCamera(Vec3(0.f, 6.f, -6.f), Vec3(0.f, 0.5f, 1.f), 50.f);
}

void SandboxKit::Label(GameObject& target, const std::string& text, const Vec3& offset, float fontSize) {
    auto* label = target.AddComponent<WorldLabel>();
    label->text = text;
    label->offset = offset;
    label->fontSize = fontSize;
}

std::string SandboxKit::ShortName(const std::string& address) {
    const size_t slash = address.rfind('/');
    // An address without a slash is returned whole; one ending in a slash gives an empty name.
    return slash == std::string::npos ? address : address.substr(slash + 1);
}
