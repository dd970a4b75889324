/*
 * Names the tutorial settings for the reflection builder, pairing each string with the matching
 * data member. The strings keep the members' spelling, as in "zoomForSeach", so a name used
 * elsewhere must match that form and not the dictionary word.
 */
#include "app/config/TutorialsConfig.h"

#include "engine/reflect/Reflect.h"

void TutorialsConfig::Describe(engine::ClassBuilder<TutorialsConfig>& c) {
    c.field("tutorialIncidentId", &TutorialsConfig::tutorialIncidentId);
    c.field("tutorialCallIds", &TutorialsConfig::tutorialCallIds);
    c.field("shootoutIncidentId", &TutorialsConfig::shootoutIncidentId);
    c.field("tutorialFireSize", &TutorialsConfig::tutorialFireSize);
    c.field("zoomForFire", &TutorialsConfig::zoomForFire);
    c.field("zoomForSeach", &TutorialsConfig::zoomForSeach);
    c.field("zoomForShootout", &TutorialsConfig::zoomForShootout);
    c.field("zoomForVip", &TutorialsConfig::zoomForVip);
    c.field("skipFinishedTutorials", &TutorialsConfig::skipFinishedTutorials);
    c.field("onlyFocus", &TutorialsConfig::onlyFocus);
    c.field("alwaysUseConfirmButtons", &TutorialsConfig::alwaysUseConfirmButtons);
}
