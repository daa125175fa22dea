#pragma once
// The hunter screens' part of the UI registration: the templates of HunterPlayScreen and
// HunterSearchingScreen in the panel catalogue, and the match's hooks they answer
// (MatchScreens: showHunterSearchingScreen, hidePlayerInfo, showHunterPlayScreen,
// hunterPlayScreenExists, startHunterTimer, pauseHunterTimer, resumeHunterTimer).
class GameRegistry;

void RegisterHunterScreens(GameRegistry& registry);
