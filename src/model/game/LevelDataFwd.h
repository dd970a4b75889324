#pragma once
// The game state's names for headers that only point at it or name its
// difficulty; LevelData.h holds the record itself.
#include "model/game/LevelDataEnums.h"

class LevelData;
class ReputationInfo;
