#pragma once
// A headless engine with a camera system, a portrait screen, a game camera carrying a brain,
// and builders for rigs. A rig made by Rig() does nothing by itself: its pose is its transform.
#include <memory>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

class CameraFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        system = engine->AddSystem(std::make_unique<CameraSystem>());
        Screen::SetNativeSize(1080, 1920);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
        brain->defaultBlend.time = 0.f;  // tests of blending set their own
    }

    VirtualCamera* Rig(const std::string& name, const Vec3& position, float fov = 60.f, int priority = 10,
                       const Vec3& euler = Vec3(0.f)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        auto* rig = go->AddComponent<VirtualCamera>();
        rig->lens.fieldOfView = fov;
        rig->priority = priority;
        return rig;
    }
    Vec3 CameraPosition() const { return camera->transform()->position(); }

    CameraSystem* system = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
