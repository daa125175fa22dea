#pragma once
// Start-up of the services: connects the game manager's service steps (initServices,
// initAppOpenAds, initAdManager, the remote ads switch, the notification permission and the
// reminder, the ad-quality module) and the loading manager's "first app-open ad dealt with"
// question to the service managers.
class GameServicesLinks {
public:
    static void Register();
};
