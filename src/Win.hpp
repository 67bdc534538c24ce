#pragma once
// The victory screen: one word in the middle and no way out but the console.
#include "vek/Scene.hpp"

class Win : public vek::Scene {
public:
    Win();

private:
    void initScene();
};
