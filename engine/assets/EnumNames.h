#pragma once
// How JsonReader reads an enumeration: by member name ("Button") or by its integer value (0).
// Built from the enumeration's own Parse / ToString, so the reader needs no table of its own.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

template <class E>
struct EnumNames {
    std::string typeName;                                     // in error lines: "expected a TypeSound ..."
    std::function<std::optional<E>(std::string_view)> parse;  // member name -> value; names only
    // Value -> member name. An integer is accepted when its name parses back to it, so values
    // with no member are refused; leave empty to accept names only.
    std::function<std::string(E)> toString;
};
