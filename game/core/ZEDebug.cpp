#include "game/core/ZEDebug.h"

#include "engine/core/Log.h"

// Inside ZEDebug the name Log is the member function: the engine log is ::Log.
#ifdef HS_SHIPPING
void ZEDebug::Log(std::string_view) {}
void ZEDebug::LogWarning(std::string_view) {}
void ZEDebug::LogError(std::string_view) {}
void ZEDebug::Log(std::string_view, ZeColor) {}
#else
void ZEDebug::Log(std::string_view message) { ::Log::Info(message); }
void ZEDebug::LogWarning(std::string_view message) { ::Log::Warning(message); }
void ZEDebug::LogError(std::string_view message) { ::Log::Error(message); }
void ZEDebug::Log(std::string_view message, ZeColor) { ::Log::Info(message); }
#endif
