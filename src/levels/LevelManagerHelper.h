#pragma once

#include "app/Singleton.h"

#include <cstdint>

// Survives scene loads to carry the record being restarted, so a random-tail level replays itself.
class LevelManagerHelper : public tessel::Singleton<LevelManagerHelper> {
public:
    int32_t currentLevelIndex = 0;
    bool isRestarting = false;

protected:
    void Start() override;
};
