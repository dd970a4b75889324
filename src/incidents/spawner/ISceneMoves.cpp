/*
 * Defines the one shared seam that scene moves go through.
 */
#include "incidents/spawner/ISceneMoves.h"

Seam<ISceneMoves> SceneMoves::moves{"SceneMoves::moves"};
