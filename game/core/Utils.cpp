/*
 * Turns numbers and durations into text, draws from a pool of names, and does small jobs on
 * scenes, curves, UI and camera. Both number formatters reduce a value to bare digits and share
 * one grouping step that adds the sign and commas. The name pool is the one thing held between
 * calls: a list must be set before names can be drawn, it is replaced only by one that passed
 * every check, and draws work on a copy.
 */
#include "game/core/Utils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/EngineScoped.h"
#include "engine/core/Log.h"

namespace {

// Read on first use by a run and kept to its end; the next engine reads its own data's list.
std::vector<std::string>& NamesList() {
    static std::vector<std::string> names;
    // The initialiser runs on the first call only, so the clearing is registered once however
    // often the list is asked for.
    static const bool scoped = EngineScoped::ResetAtEngineEnd([] { names.clear(); });
    (void)scoped;
    return names;
}

std::string Digits(int64_t value, int minWidth) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", minWidth, static_cast<long long>(value));
    return text;
}

// Puts a comma before every group of three digits counted from the right.
std::string Grouped(std::string_view digits, bool negative) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // 1234567 gets commas at i = 1 and i = 4, where 6 and 3 digits remain; the i > 0 test
        // keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

// ---- Formatting --------------------------------------------------------------------------

std::string Utils::GroupThousands(bool negative, uint64_t magnitude) {
    // A 64-bit value has at most 20 digits, so the conversion fits. It writes no terminator, hence
    // the view built from the end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    return Grouped(std::string_view(digits, end - digits), negative && magnitude != 0);
}

std::string Utils::FormatRounded(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // std::round goes half away from zero and is exact, so the fixed-point text below has no
    // rounding of its own left to do (printf-style rounding would send 2.5 to 2).
    const double rounded = std::round(value);
    if (rounded == 0) return "0";
    char digits[400];  // the largest double has 309 digits
    const auto end =
        std::to_chars(digits, digits + sizeof digits, std::fabs(rounded), std::chars_format::fixed, 0).ptr;
    return Grouped(std::string_view(digits, end - digits), rounded < 0);
}

std::string Utils::ToTimeFormat(int64_t seconds) {
    if (seconds <= 0) return "";
    const int64_t minutes = seconds / 60 % 60;
    // 3725 s is 62 minutes, so minutes is 2 and the text 1h 02m; the leftover 5 seconds are
    // dropped.
    if (seconds >= 3600) return Digits(seconds / 3600 % 24, 1) + "h " + Digits(minutes, 2) + "m";
    if (seconds >= 60) return Digits(minutes, 2) + "m " + Digits(seconds % 60, 2) + "s";
    return Digits(seconds, 1) + "s";
}

std::string Utils::ToTimeFormatCompact(int64_t seconds) {
    if (seconds < 0) return "";
    const std::string minutesSeconds = Digits(seconds / 60 % 60, 2) + ":" + Digits(seconds % 60, 2);
    if (seconds >= 3600) return Digits(seconds / 3600, 1) + ":" + minutesSeconds;
    return minutesSeconds;
}

// ---- Random choice -----------------------------------------------------------------------

void Utils::ReportEmptyCollection() {
    ::Log::Error("Utils::GetRandom: the collection is empty, so nothing is drawn; check its size first");
}

// ---- Name pool ---------------------------------------------------------------------------

std::string Utils::SetNamesListJson(std::string_view jsonText) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& e) {
        return std::string("names list: not valid JSON: ") + e.what();
    }
    if (!root.is_object()) return "names list: /: expected an object with a \"names\" list";
    const auto names = root.find("names");
    if (names == root.end() || !names->is_array()) return "names list: /names: expected a list of names";
    // Filled apart from the pool, so a bad entry halfway through leaves the pool untouched. An
    // empty array passes and empties the pool.
    std::vector<std::string> parsed;
    parsed.reserve(names->size());
    for (size_t i = 0; i < names->size(); ++i) {
        const auto& name = (*names)[i];
        if (!name.is_string()) return "names list: /names/" + std::to_string(i) + ": expected a string";
        parsed.push_back(name.get<std::string>());
    }
    NamesList() = std::move(parsed);
    return "";
}

const std::vector<std::string>& Utils::CurrentNamesList() { return NamesList(); }

std::optional<std::vector<std::string>> Utils::GetRandomNames(int nbNames) {
    const auto& pool = NamesList();
    // The sign is tested first because a negative count cast to size_t would become huge and be
    // refused; as it is, zero or less gives an empty list, not an absent one.
    if (nbNames > 0 && pool.size() < static_cast<size_t>(nbNames)) {
        ::Log::Error("Asking for more random names than there actually are!");
        return std::nullopt;
    }
    // Names are removed from a copy as they are drawn, so no entry comes up twice and the pool
    // stays whole; a name listed twice in the pool can still be drawn twice.
    std::vector<std::string> remaining = pool;
    std::vector<std::string> drawn;
    for (int i = 0; i < nbNames; ++i) {
        const int index = Random::Range(0, static_cast<int>(remaining.size()));
        drawn.push_back(std::move(remaining[index]));
        remaining.erase(remaining.begin() + index);
    }
    return drawn;
}

// ---- Scene operations --------------------------------------------------------------------
// (DestroyChildren, SetLayerRecursively, ChangeLayersRecursively)

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

void Utils::DestroyChildren(Transform* parent) {
    if (!parent) return;
    // Destroy is deferred, so the list does not change under the walk.
    for (Transform* child : parent->children()) Destroy(child->gameObject());
}

void Utils::SetLayerRecursively(Transform* trans, std::string_view layerName) {
    if (!trans) return;
    const int layer = LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        ::Log::Error("SetLayerRecursively: no layer is named '" + std::string(layerName) +
                     "'; name it with "
                     "LayerMask::SetLayerName first. '" +
                     trans->gameObject()->name() + "' keeps its layers");
        return;
    }
    // An explicit stack instead of recursion, so a deep hierarchy cannot exhaust the call stack.
    std::vector<Transform*> stack{trans};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->SetLayer(layer);
        for (Transform* child : t->children()) stack.push_back(child);
    }
}

void Utils::ChangeLayersRecursively(Transform* trans, std::string_view layerName) {
    SetLayerRecursively(trans, layerName);
}

// ---- Camera shake ----------------------------------------------------------------------

#include "engine/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"

void Utils::Shake(VirtualCamera* vCam, float intensity, float shakeTime) {
    if (!vCam) return;
    // A pending reset would otherwise fire into the new shake: with one of 1 s followed 0.8 s
    // later by another, the amplitude would drop to 0 after 0.2 s.
    Tweens::Kill(vCam);
    vCam->noise.amplitudeGain = intensity;
    // Targeted at the rig: the call dies with it, and the next shake kills it.
    Tweens::DelayedCall(
        shakeTime, [vCam] { vCam->noise.amplitudeGain = 0.f; }, /*ignoreTimeScale=*/true)
        .SetTarget(vCam);
}

// ---- Curves and user interface ---------------------------------------------------------------

#include "engine/input/Input.h"
#include "engine/tween/TweenCurve.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

void Utils::SetCurveLinear(TweenCurve& curve) {
    std::vector<TweenCurve::Key> keys = curve.keys();
    auto slope = [&](size_t a, size_t b) {
        const float dt = keys[b].time - keys[a].time;
        // Two keys at the same time would divide by zero; their slope counts as flat.
        return dt != 0.f ? (keys[b].value - keys[a].value) / dt : 0.f;
    };
    // For keys (0, 0), (2, 1), (3, 5) the middle one gets 0.5 in and 4 out. The first key's in
    // tangent and the last key's out tangent have no neighbour and stay as they were.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) keys[i].inTangent = slope(i - 1, i);
        if (i + 1 < keys.size()) keys[i].outTangent = slope(i, i + 1);
    }
    // Starting from an empty curve makes the edited copies replace the old keys instead of joining
    // them.
    curve = TweenCurve();
    for (const auto& key : keys) curve.AddKey(key);
}

bool Utils::HasElementAtMousePos() {
    UiSystem* ui = UiSystem::Current();
    // Without a UI system the answer is false.
    return ui && ui->IsPointerOverElement(Input::mousePosition());
}

void Utils::SnapTo(ScrollRect* scroll, const RectTransform* child) {
    if (scroll && child) scroll->SnapTo(child);
}
