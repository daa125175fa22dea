#pragma once
// Names of the analytics user properties.
class UserProperties {
public:
    static constexpr const char* playTime = "PlayTime";
    static constexpr const char* gameVersion = "AppVersion";
    static constexpr const char* lastTimeLogin = "LastTimeLogin";
};
