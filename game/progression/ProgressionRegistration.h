#pragma once
// Start-up of the outfits and rewards: puts their panel templates (the shop, the hunter unlock
// screen, the hunter selection) into the panel catalogue. Called with the other folders'
// registrations, once the designer data is loaded.
class ProgressionRegistration {
public:
    static void RegisterAll();
    static void RegisterPanels();
};
