#pragma once
// A headless engine with a physics world, plus builders for the bodies the physics tests use.
// StepFixed advances whole fixed steps: one engine frame of 0.02 s runs exactly one.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        world = engine->AddSystem(std::make_unique<PhysicsWorld>());
    }

    void StepFixed(int steps = 1) { Step(steps, 0.02f); }

    // A static box centred on `position`.
    BoxCollider* Box(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    BoxCollider* TriggerBox(const std::string& name, const Vec3& position, const Vec3& size, int layer = 0) {
        BoxCollider* box = Box(name, position, size, layer);
        box->SetIsTrigger(true);
        return box;
    }
    // A 40 x 40 m floor whose top is at height y.
    BoxCollider* Floor(float y = 0.f) {
        return Box("Floor", Vec3(0.f, y - 0.5f, 0.f), Vec3(40.f, 1.f, 40.f));
    }

    // A 2 m tall, 0.5 m radius character whose feet are at the object's position.
    CharacterController* Character(const Vec3& feet, const std::string& name = "Character") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(feet);
        auto* cc = go->AddComponent<CharacterController>();
        cc->SetCenter(Vec3(0.f, 1.f, 0.f));
        return cc;
    }

    PhysicsWorld* world = nullptr;
};
