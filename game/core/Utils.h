#pragma once
// Small shared operations of the game: number and time texts as the screens show them, random
// choice, and the pool of made-up player names. Sections: formatting, random choice, name
// pool, scene operations, curves and user interface, camera shake.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <optional>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class Transform;
class VirtualCamera;
class TweenCurve;
class ScrollRect;
class RectTransform;

class Utils {
public:
    // ---- Formatting ----------------------------------------------------------------------

    // Whole number with comma thousands separators ("1,234,567", "-1,234"). A fraction rounds
    // half away from zero (2.5 -> "3", -2.5 -> "-3"); anything that rounds to zero shows "0";
    // NaN and infinities show "NaN", "Infinity", "-Infinity".
    template <std::integral T>
    requires(!std::same_as<T, bool>) static std::string ToFormatString(T value) {
        if constexpr (std::is_signed_v<T>) {
            const bool negative = value < 0;
            const uint64_t magnitude = static_cast<uint64_t>(value);  // two's complement below
            return GroupThousands(negative, negative ? 0 - magnitude : magnitude);
        } else {
            return GroupThousands(false, static_cast<uint64_t>(value));
        }
    }
    template <std::floating_point T>
    static std::string ToFormatString(T value) {
        return FormatRounded(static_cast<double>(value));
    }

    // Long countdown text of whole seconds: "" for s <= 0, "45s", "05m 07s", and from an hour
    // "5h 07m". The hours are those of the day (0-23): a whole day and one hour shows "1h 00m".
    static std::string ToTimeFormat(int64_t seconds);
    // Compact countdown text: "" for s < 0, "00:59", "59:59", and from an hour "25:01:01"
    // (hours counted past a day).
    static std::string ToTimeFormatCompact(int64_t seconds);

    // ---- Random choice -------------------------------------------------------------------
    // Draws go through the engine's seeded generator so a run repeats with --seed.

    // A uniformly drawn element, in place; absent (null, with an error logged) for an empty
    // collection, which draws nothing.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static auto* GetRandom(R& collection) {
        const auto size = static_cast<int>(std::ranges::size(collection));
        decltype(&*std::ranges::begin(collection)) none = nullptr;
        if (size == 0) {
            ReportEmptyCollection();
            return none;
        }
        return &std::ranges::begin(collection)[Random::Range(0, size)];
    }

    // `count` elements from different positions of `source`, in the order drawn. A count
    // above the source's size gives all of them (shuffled); zero or less gives none.
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static std::vector<std::ranges::range_value_t<R>> PickRandom(const R& source, int count,
                                                                 std::mt19937& generator) {
        const auto size = static_cast<uint32_t>(std::ranges::size(source));
        const uint32_t wanted = count <= 0 ? 0 : std::min(static_cast<uint32_t>(count), size);
        std::vector<uint32_t> order(size);
        for (uint32_t i = 0; i < size; ++i) order[i] = i;
        std::vector<std::ranges::range_value_t<R>> picked;
        picked.reserve(wanted);
        // Partial Fisher-Yates: each draw takes one of the positions not taken yet.
        for (uint32_t i = 0; i < wanted; ++i) {
            std::swap(order[i], order[i + DrawBelow(generator, size - i)]);
            picked.push_back(std::ranges::begin(source)[order[i]]);
        }
        return picked;
    }
    template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
    static std::vector<std::ranges::range_value_t<R>> PickRandom(const R& source, int count) {
        return PickRandom(source, count, Random::Engine());
    }

    // ---- Name pool -----------------------------------------------------------------------
    // The names given to bots and leaderboard rivals, from the names list text asset.

    // Takes the list from JSON text of the form {"names": ["...", ...]} and keeps it for the
    // rest of the run. Returns "" when taken; otherwise what is wrong (with the JSON pointer
    // of the bad value), and the list held before stays.
    static std::string SetNamesListJson(std::string_view jsonText);
    static const std::vector<std::string>& CurrentNamesList();  // empty until a list is set

    // `nbNames` names from different entries of the pool, in the order drawn. Asking for more
    // than the pool holds is refused: absent, with an error in the engine log.
    static std::optional<std::vector<std::string>> GetRandomNames(int nbNames);

    // ---- Scene operations ----------------------------------------------------------------
    // Destroys every child object of `parent` at the end of the frame (Destroy); nothing for
    // an absent parent.
    static void DestroyChildren(Transform* parent);
    // Puts the object and all its descendants on the named layer; the two names are the same
    // operation. An unknown layer name is logged as an error and changes nothing.
    static void SetLayerRecursively(Transform* trans, std::string_view layerName);
    static void ChangeLayersRecursively(Transform* trans, std::string_view layerName);

    // ---- Curves and user interface ----------------------------------------------------------
    // Makes every key of the curve use linear tangents (each side the slope to its neighbour).
    static void SetCurveLinear(TweenCurve& curve);
    // Whether a UI element that takes pointers lies under the mouse / first pointer.
    static bool HasElementAtMousePos();
    // Puts `child` of the scroll view's content on the view's reference point at once.
    static void SnapTo(ScrollRect* scroll, const RectTransform* child);

    // ---- Camera shake --------------------------------------------------------------------
    // Sets the rig's noise amplitude to `intensity` now and back to 0 after `shakeTime` seconds
    // of real time (a paused game still stops shaking). Kills the earlier tweens on the rig
    // first, so a new shake cuts an older one short. Nothing for an absent rig.
    static void Shake(VirtualCamera* vCam, float intensity, float shakeTime);

private:
    static std::string GroupThousands(bool negative, uint64_t magnitude);
    static std::string FormatRounded(double value);
    static void ReportEmptyCollection();

    // Uniform in [0, n) from one 32-bit draw, written out so a seed gives the same picks with
    // every standard library.
    static uint32_t DrawBelow(std::mt19937& generator, uint32_t n) {
        return static_cast<uint32_t>((static_cast<uint64_t>(generator() & 0xffffffffu) * n) >> 32);
    }
};
