#include "game/match/RegisterMatch.h"

#include "engine/core/GameObject.h"
#include "game/core/GameRegistry.h"
#include "game/match/MapStage.h"

void RegisterMatch(GameRegistry& registry) {
    registry.AddToScene(SceneIndex::Gameplay, [] { GameObject::Create("GameController"); });
    registry.AddToScene(SceneIndex::GameplayCollect, [] { GameObject::Create("CollectGameController"); });
    // Until the match controllers take the hand-over, the level's map is shown.
    registry.links.initGameController.Connect(&MapStage::ShowCurrentMap);
    registry.links.initCollectGameController.Connect(&MapStage::ShowCurrentMap);
}
