#pragma once
// Names of shared analytics events (most events are named where they are sent).
class AnalyticEvent {
public:
    static constexpr const char* startLevel = "StartLevel";
    static constexpr const char* rateAction = "RateAction";
    static constexpr const char* monetizeNoVideoRewarded = "monetize_novideo_rewarded";
    static constexpr const char* monetizeNoVideoInter = "monetize_novideo_inter";
};
