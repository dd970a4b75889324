/*
 * Groups the tutorial ids, zooms and switches with their default values, so an object is usable as
 * soon as it is constructed.
 */
#pragma once
// Tutorial incidents, calls and camera zooms.
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

class TutorialsConfig {
public:
    static void Describe(engine::ClassBuilder<TutorialsConfig>& c);

    std::string tutorialIncidentId = "rep_car_accident";
    // The vector keeps its order and does not remove repeated ids.
    std::vector<std::string> tutorialCallIds{"c_tutorial", "c_elevator_stuck", "c_followed_remastered",
                                             "c_schoolbomb_false"};
    std::string shootoutIncidentId = "rep_armedassault";
    float tutorialFireSize = 4.0f;
    float zoomForFire = 4.0f;
    // The one zoom with a negative default; the other three start at 4.
    float zoomForSeach = -1.0f;
    float zoomForShootout = 4.0f;
    float zoomForVip = 4.0f;
    bool skipFinishedTutorials = true;
    bool onlyFocus = true;
    bool alwaysUseConfirmButtons = true;
};
