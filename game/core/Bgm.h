#pragma once
// One music track of the sound catalogue, asked for by name ("Background").
#include <string>

class Bgm {
public:
    std::string name;
    std::string track;  // clip name in the audio library
};
