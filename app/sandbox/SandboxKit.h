#pragma once
// What every sandbox scene needs: the model library, a camera, the lighting, a floor, props.
#include <memory>
#include <string>

#include "app/sandbox/Sandboxes.h"
#include "engine/core/Math.h"
#include "engine/render/ModelLibrary.h"

class Camera;
class GameObject;

class SandboxKit {
public:
    explicit SandboxKit(const SandboxOptions& options);

    ModelLibrary& library() { return _library; }
    bool ok() const { return _ok; }  // false once a model failed to load (logged)

    Camera* MakeCamera(const Vec3& position, const Vec3& lookAt, float fieldOfView = 50.f);
    // A camera looking down at `pitch` degrees onto a width x depth rectangle around `centre`,
    // far enough for the whole rectangle to fit a portrait screen.
    Camera* FrameArea(const Vec3& centre, float width, float depth, float pitchDegrees,
                      float fieldOfView = 30.f);
    GameObject* Floor(const Vec3& centre, const Vec2& size, const Color& colour);
    // Instantiates a model by address; null (and ok() false) when it cannot be loaded.
    GameObject* Spawn(const std::string& address, const Vec3& position, float yawDegrees = 0.f,
                      const std::string& name = "");
    // A corner of a living room under a camera, behind the UI sandboxes' panels, so an overlay
    // reads as one.
    void RoomBehindPanel();
    // A floating name under (or over) an object, drawn in the UI pass.
    void Label(GameObject& target, const std::string& text, const Vec3& offset, float fontSize = 22.f);

    // The trailing name of an address ("models/props/chair" -> "chair").
    static std::string ShortName(const std::string& address);

private:
    ModelLibrary _library;
    bool _ok = true;
};
