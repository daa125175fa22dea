#pragma once
// One classic hide-and-seek match, as a state machine whose states are its phases: set-up
// (Init), matchmaking and role choice (StartGame), hiding, searching, and the endings. Owns
// what a match puts in the scene: the map copy, the player's hider, the bot hiders, the bot
// hunter and the camera rigs it switched between. Lives in the classic gameplay scene.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/core/Enums.h"
#include "game/core/StateMachineBase.h"

class BotHider;
class BotHunter;
class InGameCameraController;
class Map;
class MapConfig;
class Player;
class PlayerHunter;
class PropConfig;
class VirtualCamera;

class GameController : public StateMachineBase<GameController> {
public:
    const Template<Player>* playerTemplate = nullptr;
    const Template<BotHider>* botHiderTemplate = nullptr;
    const Template<BotHunter>* botHunterTemplate = nullptr;
    const Template<PlayerHunter>* playerHunterTemplate = nullptr;
    Ref<Transform> mapContainer;
    std::string propLayerName = "Prop";
    Ref<InGameCameraController> cameraController;

    const MapConfig* mapConfig = nullptr;
    Ref<Map> map;
    Ref<Player> player;
    std::vector<Ref<BotHider>> botHiders;  // in spawn order
    Ref<BotHunter> botHunter;
    Ref<PlayerHunter> playerHunter;  // the player as hunter
    std::vector<Ref<VirtualCamera>> vCams;
    // The hider play screen's hide button, as its stand-in shows it on level 1 (the first
    // level's hide button appears once the player stands where its prop fits).
    bool hideButtonShown = false;

    static Ref<GameController> Instance() { return _instance; }

    float TimeFromStart() const { return _timeFromStart; }  // seconds of game time; -1 while stopped
    void StartClock() { _timeFromStart = 0.f; }

    void Init();
    void StartGame();
    void SelectHider(const PropConfig* propConfig);  // only in the start state
    void SelectHunter(HunterSkin hunterSkin);        // only in the start state
    // Another prop for the hiding player, never the current one; "" outside the hiding state.
    std::string ReRoll();
    // What the hider play screen does when its countdown runs out or the hide button is pressed:
    // the search begins. Only in the hiding state.
    void EndHiding();
    void ChangeActiveCam(VirtualCamera* vCam);

    // The candidates ReRoll draws from: the fitting props of the map's regions, once each,
    // without `current`.
    std::vector<const PropConfig*> ReRollCandidates(const PropConfig* current) const;
    std::string CurrentStateName() const;  // the class name of the current state; "" before Init

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Ref<GameController> _instance;
    float _timeFromStart = -1.f;
};
