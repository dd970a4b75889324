/*
 * Defines the seam through which the drawing of marker texts is reached.
 */
#include "incidents/marker/ISceneMarkerTexts.h"

Seam<ISceneMarkerTexts> SceneMarkerTexts::drawing{"SceneMarkerTexts::drawing"};
