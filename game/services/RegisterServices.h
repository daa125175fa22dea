#pragma once
// The services' part of the game's registration: connects the game manager's service steps
// (initServices, initAppOpenAds, initAdManager, the remote ads switch, the notification
// permission and the reminder, the ad-quality module) to the service managers.
class GameRegistry;

void RegisterServices(GameRegistry& registry);
