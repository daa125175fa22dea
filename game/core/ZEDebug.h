#pragma once
// The game's logging facade. Development builds forward every line to the engine log; the
// shipped build (HS_SHIPPING) drops them all. Failures that must be seen in the shipped build
// go to the engine log directly.
#include <string_view>

#include "game/core/Enums.h"

class ZEDebug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // The engine log has no colours: the line is written as an ordinary one, text unchanged.
    static void Log(std::string_view message, ZeColor color);
};
