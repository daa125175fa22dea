#include "game/core/PropConfigGroup.h"

const PropConfig* PropConfigGroup::Find(std::string_view name) const {
    for (const auto& prop : propConfig)
        if (prop->name == name) return prop.get();
    return nullptr;
}
