#pragma once
// Names and values of the game's enumerations, for saved data, configuration and logs.
// An enumeration takes part by specialising EnumTraits<E> with a `members` table listing
// every member once, in declaration order; ToString / Parse / Members then work for it, so a
// JSON reader handles every enumeration with one template (values as integers, map keys as
// member names). Lookups scan the table: tables hold at most a few dozen entries.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

template <typename E>
struct EnumMember {
    E value;
    std::string_view name;
};

// Specialised next to each enumeration: `static constexpr EnumMember<E> members[] = {...};`
template <typename E>
struct EnumTraits;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    {std::span<const EnumMember<E>>(EnumTraits<E>::members)};
};

// Every member in declaration order (the shop walks all skins this way).
template <NamedEnum E>
constexpr std::span<const EnumMember<E>> Members() {
    return EnumTraits<E>::members;
}

template <NamedEnum E>
constexpr std::size_t MemberCount() {
    return Members<E>().size();
}

template <NamedEnum E>
constexpr bool IsMember(E value) {
    for (const auto& m : Members<E>())
        if (m.value == value) return true;
    return false;
}

// The member name; empty for a value that is not a member (a cast from a bad integer), so a
// writer that must not lose data checks IsMember first.
template <NamedEnum E>
constexpr std::string_view ToString(E value) {
    for (const auto& m : Members<E>())
        if (m.value == value) return m.name;
    return {};
}

// The member with exactly this name (case-sensitive: AdFormat's names are lower case text);
// absent for any other text, numbers included.
template <NamedEnum E>
constexpr std::optional<E> Parse(std::string_view name) {
    for (const auto& m : Members<E>())
        if (m.name == name) return m.value;
    return std::nullopt;
}

// The member with this integer value, as saved data stores it; absent when none has it.
template <NamedEnum E>
constexpr std::optional<E> FromValue(int64_t value) {
    for (const auto& m : Members<E>())
        if (static_cast<int64_t>(m.value) == value) return m.value;
    return std::nullopt;
}

template <NamedEnum E>
constexpr std::underlying_type_t<E> ToValue(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}
