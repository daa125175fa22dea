#pragma once
// One prop a hider can turn into. Props are compared by identity: a region's fitting props and
// a hider's worn prop point at the one PropConfig of the prop catalogue.
#include <string>

class PropConfig {
public:
    std::string name;           // the prop's display name on the choice buttons and its catalogue key
    std::string modelTemplate;  // address of the prop's model ("models/props/chair"), shown while disguised
    std::string icon;           // sprite of the prop choice buttons
};
