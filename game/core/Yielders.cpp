#include "game/core/Yielders.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

int64_t Yielders::RoundToHundredths(float seconds) {
    // A wait of zero or less ends on the next frame whatever its value; one beyond 1e15 s
    // (when floats have no hundredths left) never ends in practice. NaN would never be due.
    if (!(seconds > 0.f)) return 0;
    if (seconds > 1e15f) seconds = 1e15f;
    // Round the shortest decimal text that reads back as this float ("0.135"), so that a
    // duration written as a half is rounded as a half even when its float lies just off it.
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, seconds, std::chars_format::fixed).ptr;
    const std::string_view digits(text, static_cast<size_t>(end - text));
    const size_t dot = digits.find('.');
    const std::string_view whole = digits.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : digits.substr(dot + 1);

    int64_t hundredths = 0;
    for (char c : whole) hundredths = hundredths * 10 + (c - '0');
    for (size_t i = 0; i < 2; ++i)
        hundredths = hundredths * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);

    const std::string_view rest = fraction.size() > 2 ? fraction.substr(2) : std::string_view();
    if (!rest.empty()) {
        const bool aboveHalf =
            rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
        const bool exactlyHalf = rest[0] == '5' && !aboveHalf;
        if (aboveHalf || (exactlyHalf && hundredths % 2 != 0)) ++hundredths;
    }
    return hundredths;
}

const Yielders::WaitForSeconds& Yielders::Get(float seconds) {
    // Node-based: references handed out stay valid as the cache grows.
    static std::unordered_map<int64_t, WaitForSeconds> cache;
    const int64_t key = RoundToHundredths(seconds);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, WaitForSeconds(static_cast<float>(static_cast<double>(key) / 100.0))).first;
    return it->second;
}
