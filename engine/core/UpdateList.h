#pragma once
// The engine's per-frame callback lists. A component joins the list of each callback its class
// overrides (Update, LateUpdate, FixedUpdate); its flag for a list is that list's bit, so the
// flags and the lists cannot disagree.
#include <array>
#include <cstddef>
#include <cstdint>

enum class UpdateList : uint8_t { Update = 0, LateUpdate = 1, FixedUpdate = 2 };
inline constexpr size_t kUpdateListCount = 3;
inline constexpr std::array<UpdateList, kUpdateListCount> kUpdateLists = {
    UpdateList::Update, UpdateList::LateUpdate, UpdateList::FixedUpdate};

constexpr size_t IndexOf(UpdateList list) { return static_cast<size_t>(list); }
constexpr uint8_t FlagOf(UpdateList list) { return static_cast<uint8_t>(1u << IndexOf(list)); }
