#pragma once
// Places the current level's map in the gameplay scene and shows it from its overview camera.
// It is the hand-over target of level loading until the match controllers take that over: a
// player who starts the game sees the map the level is played on.
class MapStage {
public:
    // Builds the game manager's current map (which must have loaded) under a fresh "Map" object
    // and makes its overview rig live. Logs and does nothing when the map cannot be built.
    static void ShowCurrentMap();
};
