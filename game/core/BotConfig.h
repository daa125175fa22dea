#pragma once
// Tuning of the computer-controlled hiders.
class BotConfig {
public:
    float hideSuccessRate = 0.f;  // [0, 1] chance that a bot hider picks a place that fits its prop
};
