#pragma once
// One collect-mode match, as a state machine over its five states: set-up (Init), matchmaking
// with the props handed out (StartGame), play (star tour, intro, countdown, the hunter's
// patrol), and the win (every star) or the loss (caught, or the time is up). Owns what a match
// puts in the scene: the map copy, the player's hider, the bot hiders, the patrolling bot
// hunter, the stars and the camera rigs it switched between. Lives in the collect gameplay scene.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/StateMachineBase.h"

class BotHider;
class BotHunter;
class InGameCameraController;
class Map;
class MapConfig;
class Player;
class Star;
class VirtualCamera;

class CollectGameController : public StateMachineBase<CollectGameController> {
public:
    // Templates and scene references (set by the scene's builder before Awake).
    const Template<Player>* playerTemplate = nullptr;
    const Template<BotHider>* botHiderTemplate = nullptr;
    const Template<BotHunter>* botHunterTemplate = nullptr;  // carries the scan volume
    const Template<Star>* starTemplate = nullptr;
    Ref<Transform> mapContainer;
    Ref<InGameCameraController> cameraController;

    // The match, as the init state built it.
    const MapConfig* mapConfig = nullptr;
    Ref<Map> map;
    Ref<Player> player;
    std::vector<Ref<BotHider>> botHiders;  // in spawn order
    std::vector<Ref<Star>> stars;          // in the map's star order
    Ref<BotHunter> botHunter;
    std::vector<Ref<VirtualCamera>> vCams;

    static Ref<CollectGameController> Instance() { return _instance; }

    const Template<Player>* PlayerTemplate() const { return playerTemplate; }
    const Template<BotHider>* BotHiderTemplate() const { return botHiderTemplate; }
    const Template<BotHunter>* BotHunterTemplate() const { return botHunterTemplate; }
    const Template<Star>* StarTemplate() const { return starTemplate; }
    Transform* MapContainer() const { return mapContainer.get(); }
    InGameCameraController* CameraController() const { return cameraController.get(); }

    void Init();
    void StartGame();
    void ChangeActiveCam(VirtualCamera* vCam);

    // The two endings. A match ends once: after the win or the loss has begun, a later call
    // (the countdown running out during the catch's delay, a star on the same frame) is ignored,
    // so the result screen opens once and the outcome is logged once.
    void Win();
    void Lose(bool getCaught);
    bool Ended() const;

    // The class name of the current state; "" before Init.
    std::string CurrentStateName() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Ref<CollectGameController> _instance;
};
