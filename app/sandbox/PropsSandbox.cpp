#include "app/sandbox/PropsSandbox.h"

#include <algorithm>
#include <cmath>

#include "app/sandbox/SandboxKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace {
constexpr int kColumns = 3;
constexpr float kSpacingX = 2.6f, kSpacingZ = 2.6f;  // metres between exhibits
constexpr float kFieldOfView = 30.f, kPitch = 50.f;   // degrees: a narrow lens keeps far rows large
}  // namespace

bool PropsSandbox::Build(const SandboxOptions& options) {
    SandboxKit kit(options);
    const std::vector<std::string> props = kit.library().List("models/props");
    if (props.empty()) {
        Log::Error("props sandbox: no models in " + (options.dataFolder / "models/props").string());
        return false;
    }
    const int rows = (static_cast<int>(props.size()) + kColumns - 1) / kColumns;
    const float width = kColumns * kSpacingX, depth = static_cast<float>(rows) * kSpacingZ;
    kit.Floor(Vec3(0.f, 0.f, 0.f), Vec2(width + 1.f, depth + 1.f), Colors::FromHex(0xe9dcc4));
    for (size_t i = 0; i < props.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Row 0 is the farthest from the camera.
        const Vec3 position((static_cast<float>(column) - (kColumns - 1) * 0.5f) * kSpacingX, 0.f,
                            (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * kSpacingZ);
        GameObject* prop = kit.Spawn(props[i], position, 200.f);
        if (prop) kit.Label(*prop, SandboxKit::ShortName(props[i]), Vec3(0.f, 0.f, -0.95f), 26.f);
    }
    kit.FrameArea(Vec3(0.f, 0.3f, -1.2f), width + 0.6f, depth + 2.f, kPitch, kFieldOfView);
    return kit.ok();
}
