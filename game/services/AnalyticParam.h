#pragma once
// Names of the analytics parameters the game sends; each text equals its name.
class AnalyticParam {
public:
    static constexpr const char* count = "count";
    static constexpr const char* id = "id";
    static constexpr const char* level = "level";
    static constexpr const char* money = "money";
    static constexpr const char* name = "name";
    static constexpr const char* time = "time";
    static constexpr const char* value = "value";
};
