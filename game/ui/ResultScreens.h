#pragma once
// The result screens' registration: puts the victory and lose screens into the panel catalogue
// (the victory screen's multiplier bar from the designers' file) and connects the classic and
// collect matches' endings to them. Called from RegisterUi.
class GameRegistry;

class ResultScreens {
public:
    static void Register(GameRegistry& registry);
};
