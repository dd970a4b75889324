/*
 * Describes the player's saved state as a tree with PlayerConfig at its root. PlayerConfig names
 * the Twitch, display and options groups as fields, OptionsConfig names five further groups, and
 * each group lists its own members in its own Describe. A new group therefore needs both a
 * Describe and a line in its parent. The strings are separate from the C++ identifiers, so
 * renaming a member leaves its field name as it was.
 */
#include "app/config/PlayerConfig.h"

#include "app/config/ConfigUnsigned.h"
#include "engine/reflect/Reflect.h"

// Of the classes described here, only the root is registered; the others are reached as its fields
// or as elements of its list.
CR_REGISTER(PlayerConfig);

// An enum cannot have member functions, so its description is a free function. A new enumerator
// needs a line here to have a name.
void Describe(engine::EnumBuilder<MobileControlsType>& e) {
    e.value("Modern", MobileControlsType::Modern);
    e.value("Classic", MobileControlsType::Classic);
}

void InvokedCallCount::Describe(engine::ClassBuilder<InvokedCallCount>& c) {
    c.field("callId", &InvokedCallCount::callId);
    c.field("invokedCount", &InvokedCallCount::invokedCount);
}

// Code that works from this description does not see PIN, so filling an object through it leaves
// that member untouched. Any credential added later has to be left out in the same way.
void TwitchConfig::Describe(engine::ClassBuilder<TwitchConfig>& c) {
    c.field("channelId", &TwitchConfig::channelId);
    // PIN is a credential: kept out of documents, scripts and the console.
    c.field("incidentsInterval", &TwitchConfig::incidentsInterval);
    c.field("incidentsLimit", &TwitchConfig::incidentsLimit);
}

void DisplayConfig::Describe(engine::ClassBuilder<DisplayConfig>& c) {
    c.field("buildingLayer", &DisplayConfig::buildingLayer);
    c.field("stationsEnable", &DisplayConfig::stationsEnable);
    c.field("searchAreasEnable", &DisplayConfig::searchAreasEnable);
    c.field("extraUnitInfoEnable", &DisplayConfig::extraUnitInfoEnable);
    c.field("facilityRange", &DisplayConfig::facilityRange);
    c.field("waterBorders", &DisplayConfig::waterBorders);
}

void GraphicsOptions::Describe(engine::ClassBuilder<GraphicsOptions>& c) {
    c.field("width", &GraphicsOptions::width);
    c.field("height", &GraphicsOptions::height);
    c.field("screenMode", &GraphicsOptions::screenMode);
    c.field("qualityLevel", &GraphicsOptions::qualityLevel);
    c.field("antiAliasing", &GraphicsOptions::antiAliasing);
    c.field("screenOrientation", &GraphicsOptions::screenOrientation);
    c.field("vsync", &GraphicsOptions::vsync);
    // A second frame-rate setting, limit30FPS, lives in GameplayOptions. The defaults are -1 here
    // and true there, and nothing in these classes brings the two into step.
    c.field("fpsTarget", &GraphicsOptions::fpsTarget);
}

void AudioOptions::Describe(engine::ClassBuilder<AudioOptions>& c) {
    c.field("main", &AudioOptions::main);
    c.field("ambient", &AudioOptions::ambient);
    c.field("background", &AudioOptions::background);
    c.field("dialogs", &AudioOptions::dialogs);
    // Muting is a flag of its own, so switching it on does not overwrite a stored volume.
    c.field("muteOperator", &AudioOptions::muteOperator);
}

void GameplayOptions::Describe(engine::ClassBuilder<GameplayOptions>& c) {
    c.field("runCutscenes", &GameplayOptions::runCutscenes);
    c.field("showCaptionsInCutscenes", &GameplayOptions::showCaptionsInCutscenes);
    c.field("runTutorials", &GameplayOptions::runTutorials);
    c.field("dontShowSuggestedCityPopUp", &GameplayOptions::dontShowSuggestedCityPopUp);
    c.field("hidePath", &GameplayOptions::hidePath);
    c.field("showBuildings3d", &GameplayOptions::showBuildings3d);
    c.field("removeMinorRoadsToggle", &GameplayOptions::removeMinorRoadsToggle);
    c.field("useImperialUnitsInWeather", &GameplayOptions::useImperialUnitsInWeather);
    c.field("autoPatrolling", &GameplayOptions::autoPatrolling);
    c.field("limit30FPS", &GameplayOptions::limit30FPS);
    // Kept apart from GraphicsOptions::screenOrientation, where 0 means not yet known; code that
    // resets one has to consider the other.
    c.field("orientationWasDetermined", &GameplayOptions::orientationWasDetermined);
}

// The sixteen bindings are plain integers and are not compared with one another. Setting patrol to
// 98, for example, would give it the same key as goToBase.
void ControlsOptions::Describe(engine::ClassBuilder<ControlsOptions>& c) {
    c.field("up", &ControlsOptions::up);
    c.field("down", &ControlsOptions::down);
    c.field("left", &ControlsOptions::left);
    c.field("right", &ControlsOptions::right);
    // These four hold key codes, not speeds: 282 to 285 by default. The real speeds are the two
    // floats at the end of the list.
    c.field("speed1", &ControlsOptions::speed1);
    c.field("speed2", &ControlsOptions::speed2);
    c.field("speed3", &ControlsOptions::speed3);
    c.field("speed4", &ControlsOptions::speed4);
    c.field("pause", &ControlsOptions::pause);
    c.field("patrol", &ControlsOptions::patrol);
    c.field("goToBase", &ControlsOptions::goToBase);
    c.field("goToAssignedPlace", &ControlsOptions::goToAssignedPlace);
    c.field("showManagement", &ControlsOptions::showManagement);
    c.field("bossMode", &ControlsOptions::bossMode);
    c.field("zoomIn", &ControlsOptions::zoomIn);
    c.field("zoomOut", &ControlsOptions::zoomOut);
    c.field("scrollSpeed", &ControlsOptions::scrollSpeed);
    c.field("keyboardSpeed", &ControlsOptions::keyboardSpeed);
}

void DlcOptions::Describe(engine::ClassBuilder<DlcOptions>& c) {
    c.field("useMaskDlc", &DlcOptions::useMaskDlc);
    c.field("useFacilityDlc", &DlcOptions::useFacilityDlc);
    c.field("useWaterDlc", &DlcOptions::useWaterDlc);
    c.field("usePandemicDLc", &DlcOptions::usePandemicDLc);
    c.field("useLastDuty", &DlcOptions::useLastDuty);
}

void OptionsConfig::Describe(engine::ClassBuilder<OptionsConfig>& c) {
    c.field("graphics", &OptionsConfig::graphics);
    c.field("audio", &OptionsConfig::audio);
    c.field("gameplay", &OptionsConfig::gameplay);
    c.field("controls", &OptionsConfig::controls);
    c.field("dlcOptions", &OptionsConfig::dlcOptions);
}

void PlayerConfig::Describe(engine::ClassBuilder<PlayerConfig>& c) {
    c.field("quickQuotes", &PlayerConfig::quickQuotes);
    c.field("tutorialsToSkip", &PlayerConfig::tutorialsToSkip);
    c.field("preferredLanguage", &PlayerConfig::preferredLanguage);
    c.field("preferredControlsType", &PlayerConfig::preferredControlsType);
    // Modern is the default type, so preferredControlsType alone cannot tell a deliberate choice
    // of Modern from no choice; this flag can.
    c.field("preferredControlsTypeChosen", &PlayerConfig::preferredControlsTypeChosen);
    c.field("idCallsRatingStars", &PlayerConfig::idCallsRatingStars);
    c.field("twitch", &PlayerConfig::twitch);
    c.field("display", &PlayerConfig::display);
    c.field("options", &PlayerConfig::options);
    // The "none" value of 1000 lies outside real latitudes (-90 to 90) and longitudes (-180 to
    // 180), so it cannot be mistaken for a place. Write both coordinates together, or one may
    // remain at 1000.
    c.field("lat", &PlayerConfig::lat);
    c.field("lon", &PlayerConfig::lon);
    c.field("wasCleanExit", &PlayerConfig::wasCleanExit);
    c.field("firstTipShown", &PlayerConfig::firstTipShown);
    c.field("isDragAndDropEnable", &PlayerConfig::isDragAndDropEnable);
    // A list of id and count pairs, not a map: finding a call means searching it, and the type
    // does not prevent two entries with the same callId.
    c.field("invokedCallsCount", &PlayerConfig::invokedCallsCount);
}
