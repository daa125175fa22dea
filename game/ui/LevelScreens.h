#pragma once
// The screens of a level's flow: the main screen, matchmaking, the role choice and its
// announcement, the hider play screen. Register puts their templates into the panel catalogue
// and connects what the match asks of them (MatchScreens) and the panel manager's way to the
// main screen.
class GameRegistry;

class LevelScreens {
public:
    static void Register(GameRegistry& registry);
};
