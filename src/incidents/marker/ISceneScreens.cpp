/*
 * Defines the seam through which markers and the spawner reach the duty screen.
 */
#include "incidents/marker/ISceneScreens.h"

Seam<ISceneScreens> SceneScreens::screens{"SceneScreens::screens"};
