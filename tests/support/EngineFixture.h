#pragma once
// A fresh headless engine per test, stepped on a virtual clock (1/60 s per frame by default).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    // Each test draws from the default sequence, whatever ran before it in the process.
    void SetUp() override {
        Random::InitState(Random::kDefaultSeed);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        Time::SetTimeScale(1.f);
        engine.reset();
    }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine->Step(dt);
    }
    // Steps until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = kFrame) {
        const double end = Time::realtimeAsDouble() + seconds - 1e-6;
        while (Time::realtimeAsDouble() < end) engine->Step(dt);
    }
    // Steps until pred holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& pred, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            engine->Step(kFrame);
        }
        return pred();
    }

    std::unique_ptr<Engine> engine;
};
