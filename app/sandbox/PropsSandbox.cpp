#include "app/sandbox/PropsSandbox.h"

#include <algorithm>
#include <cmath>

#include "app/sandbox/SandboxKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

// Sections: measuring the props, spacing the rows, framing the camera, the scene.

namespace {
constexpr int kColumns = 3;
constexpr float kSpacingX = 2.6f;                    // metres between columns
constexpr float kFieldOfView = 30.f, kPitch = 56.f;  // degrees: a narrow lens keeps far rows large
constexpr float kYaw = 200.f;                        // a three-quarter view of each front
constexpr float kLabelGap = 0.2f;                    // metres from a row's front to its labels
constexpr float kLabelSize = 26.f;                   // pixels at a 1080-pixel-wide screen
constexpr float kPortraitAspect = 9.f / 19.5f;       // the phone screen the gallery is framed for
constexpr float kMargin = 0.95f;                     // of the field of view the gallery may fill

// --- Measuring: a prop's footprint and height as it stands in the gallery (turned to kYaw).
struct Exhibit {
    std::string address;
    float back = 0.f, front = 0.f, height = 0.f;  // metres behind and in front of its origin, up
};

Exhibit Measure(SandboxKit& kit, const std::string& address) {
    Exhibit e{address};
    AssetErrors errors;
    std::shared_ptr<const Model> model = kit.library().Load(address, errors);
    if (!model) return e;  // Spawn reports it
    const Bounds b = model->RestBounds();
    const Quat turn = Quaternion::Euler(Vec3(0.f, kYaw, 0.f));
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner = turn * Vec3((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                        (i & 4) ? b.max.z : b.min.z);
        e.back = std::max(e.back, corner.z);
        e.front = std::max(e.front, -corner.z);
        e.height = std::max(e.height, corner.y);
    }
    return e;
}

struct View {
    Vec3 eye{0.f}, target{0.f};
    Vec3 Forward() const { return glm::normalize(target - eye); }
};

// --- Spacing. A label's text reaches about one font size below its point. Seen from `view`, a
// row must stand far enough in front of the one behind it for its tallest prop (which covers the
// ground h / tan(angle) behind it on screen) to stay below that row's labels. Rows nearer the
// camera are seen more steeply and need less room.
std::vector<float> SpaceRows(const std::vector<std::vector<Exhibit>>& rows, const View& view) {
    const float tanHalf = std::tan(kFieldOfView * 0.5f * Mathf::Deg2Rad);
    const float labelFraction = 1.3f * kLabelSize / 1080.f * kPortraitAspect;  // of the screen height
    std::vector<float> z(rows.size(), 0.f);
    for (size_t r = 1; r < rows.size(); ++r) {
        float front = 0.f;
        for (const Exhibit& e : rows[r - 1]) front = std::max(front, e.front);
        const Vec3 label(0.f, 0.f, z[r - 1] - front - kLabelGap);
        const Vec3 ray = label - view.eye;
        const float angle = std::atan2(-ray.y, std::max(0.01f, ray.z));  // below the horizon
        const float depth = glm::dot(ray, view.Forward());
        const float labelMetres = labelFraction * 2.f * depth * tanHalf / std::sin(angle);
        float reach = 0.f;
        for (const Exhibit& e : rows[r]) reach = std::max(reach, e.back + e.height / std::tan(angle));
        z[r] = label.z - labelMetres - reach;
    }
    return z;
}

// --- Framing: the nearest camera at kPitch that shows every point, looking at the height of `y`.
View Frame(const std::vector<Vec3>& points, float y) {
    const float tanHalf = std::tan(kFieldOfView * 0.5f * Mathf::Deg2Rad) * kMargin;
    const float pitch = kPitch * Mathf::Deg2Rad;
    const Vec3 back(0.f, std::sin(pitch), -std::cos(pitch));
    float zMin = 1e9f, zMax = -1e9f;
    for (const Vec3& p : points) {
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
    }
    auto fits = [&](const View& v) {
        const Vec3 f = v.Forward(), right = glm::normalize(glm::cross(Vector3::up, f)),
                   up = glm::cross(f, right);
        for (const Vec3& p : points) {
            const Vec3 d = p - v.eye;
            const float depth = glm::dot(d, f);
            if (depth <= 0.f || std::abs(glm::dot(d, up)) > depth * tanHalf ||
                std::abs(glm::dot(d, right)) > depth * tanHalf * kPortraitAspect)
                return false;
        }
        return true;
    };
    for (float distance = 4.f; distance < 200.f; distance += 0.1f)
        for (float z = zMin; z <= zMax; z += 0.1f) {
            const View v{Vec3(0.f, y, z) + back * distance, Vec3(0.f, y, z)};
            if (fits(v)) return v;
        }
    return View{Vec3(0.f, y, zMin) + back * 200.f, Vec3(0.f, y, zMin)};
}
}  // namespace

// --- The scene

bool PropsSandbox::Build(const SandboxOptions& options) {
    SandboxKit kit(options);
    const std::vector<std::string> props = kit.library().List("models/props");
    if (props.empty()) {
        Log::Error("props sandbox: no models in " + (options.dataFolder / "models/props").string());
        return false;
    }
    std::vector<std::vector<Exhibit>> rows;
    for (size_t i = 0; i < props.size(); ++i) {
        if (i % kColumns == 0) rows.emplace_back();
        rows.back().push_back(Measure(kit, props[i]));
    }
    const float width = kColumns * kSpacingX + 0.6f;
    // Spacing depends on the view and the view on the spacing: two rounds settle it.
    std::vector<float> rowZ;
    float zBack = 0.f, zFront = 0.f;
    View view{Vec3(0.f, 20.f, -20.f), Vec3(0.f, 0.f, -8.f)};
    for (int round = 0; round < 3; ++round) {
        rowZ = SpaceRows(rows, view);
        float firstBack = 0.f, tallest = 0.f, lastFront = 0.f;
        for (const Exhibit& e : rows.front()) {
            firstBack = std::max(firstBack, e.back);
            tallest = std::max(tallest, e.height);
        }
        for (const Exhibit& e : rows.back()) lastFront = std::max(lastFront, e.front);
        zBack = firstBack + 0.4f;
        zFront = rowZ.back() - lastFront - kLabelGap - 0.5f;
        const float x = width * 0.5f;
        view = Frame({Vec3(-x, 0.f, zFront), Vec3(x, 0.f, zFront), Vec3(-x, tallest, rowZ.front()),
                      Vec3(x, tallest, rowZ.front()), Vec3(-x, 0.f, zBack), Vec3(x, 0.f, zBack)},
                     0.3f);
    }

    const float depth = zBack - zFront, middle = 0.5f * (zBack + zFront);
    GameObject* floor =
        kit.Floor(Vec3(0.f, 0.f, middle), Vec2(width + 0.4f, depth), Colors::FromHex(0xe9dcc4));
    auto* renderer = floor->GetComponent<MeshRenderer>();
    std::vector<ModelPrimitive> slab = renderer->primitives();
    slab[0].texture = "planks";
    renderer->SetPrimitives(slab);
    // A floor the blob shadows find with their rays.
    auto* ground = floor->AddComponent<BoxCollider>();
    ground->SetSize(slab[0].size);
    ground->SetCenter(slab[0].offset);

    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const Exhibit& e = rows[r][c];
            const Vec3 position((static_cast<float>(c) - (kColumns - 1) * 0.5f) * kSpacingX, 0.f, rowZ[r]);
            GameObject* prop = kit.Spawn(e.address, position, kYaw);
            if (prop)
                kit.Label(*prop, SandboxKit::ShortName(e.address), Vec3(0.f, 0.f, -e.front - kLabelGap),
                          kLabelSize);
        }
    }
    kit.MakeCamera(view.eye, view.target, kFieldOfView);
    return kit.ok();
}
