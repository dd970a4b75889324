/*
 * Maps the developer configuration to its document form and picks the test safe area for the
 * current orientation. The Describe functions pair a text key with a member, and Config's
 * LoadConfigFile and SaveConfigFile read and write the document in that form. A member left out of
 * them therefore keeps its constructor's value across a load and is absent from the saved file.
 * The orientation source is mutable state shared by the whole process, and GetNotchSafeArea asks
 * it on each call.
 */
#include "app/config/DevConfig.h"

#include "engine/reflect/Reflect.h"

// The test safe areas are stored as objects of x, y, width and height.
template <>
struct engine::ExternalClass<engine::Rect> {
    // Describes an engine type from outside, so the type itself stays unchanged. The
    // specialization has to come before the first use that would instantiate the general template,
    // which is why it stands ahead of DevConfig::Describe with its two safe area fields.
    static void Describe(engine::ClassBuilder<engine::Rect>& c) {
        c.field("x", &engine::Rect::x);
        c.field("y", &engine::Rect::y);
        c.field("width", &engine::Rect::width);
        c.field("height", &engine::Rect::height);
    }
};

// Hands out a reference, so the code that knows the screen can install its function here and later
// calls of GetNotchSafeArea see it.
SeamFn<bool()>& DevConfig::IsCurrentOrientationPortrait() {
    // A function-local static is made on the first call, so the source can be set during another
    // file's static initialisation without depending on the order of the two. The language guards
    // that construction against concurrent first calls, but nothing here guards a later
    // assignment.
    static SeamFn<bool()> source{"DevConfig::IsCurrentOrientationPortrait"};
    return source;
}

// Returns a copy of one of the two configured areas. The notchTesting switch is not consulted, so
// the answer is the same whether it is on or off.
engine::Rect DevConfig::GetNotchSafeArea() const {
    const auto& portrait = IsCurrentOrientationPortrait();
    // The source is tested before it is called, so an unset one is never invoked and counts as not
    // portrait. Unset gives the landscape area, set and returning false gives the landscape area
    // too, and only set and returning true gives notchTestingSafeArea.
    return (portrait && portrait()) ? notchTestingSafeArea : notchTestingSafeAreaLandscape;
}

// ---- registry ----------------------------------------------------------------

CR_REGISTER(DevConfig);

// The builder's type selects this overload. A value added to StartOption needs a line here as
// well, because the registry learns names only from these calls and the compiler does not report
// one that was forgotten.
void Describe(engine::EnumBuilder<StartOption>& e) {
    e.value("StartOnMainMenu", StartOption::StartOnMainMenu);
    e.value("StartWithoutChoosingCity", StartOption::StartWithoutChoosingCity);
    e.value("StartOnRandomDistrict", StartOption::StartOnRandomDistrict);
    e.value("StartNewCampaign", StartOption::StartNewCampaign);
    e.value("StartWithMultipleDistricts", StartOption::StartWithMultipleDistricts);
    e.value("StartCustom", StartOption::StartCustom);
    e.value("StartSavedGame", StartOption::StartSavedGame);
    e.value("DontStart", StartOption::DontStart);
}

// The key texts are separate from the enumerators: renaming an enumerator in code leaves the
// registered name as it was until the string is changed too.
void Describe(engine::EnumBuilder<FuncCallVerificationLevel>& e) {
    e.value("NONE", FuncCallVerificationLevel::NONE);
    e.value("WARN", FuncCallVerificationLevel::WARN);
    e.value("ERROR", FuncCallVerificationLevel::ERROR);
    e.value("THROW", FuncCallVerificationLevel::THROW);
}

void ValidationConfig::Describe(engine::ClassBuilder<ValidationConfig>& c) {
    c.field("validateSquads", &ValidationConfig::validateSquads);
    c.field("validateDistricts", &ValidationConfig::validateDistricts);
    c.field("cameraClampOff", &ValidationConfig::cameraClampOff);
    c.field("showMissingLocalizationKeys", &ValidationConfig::showMissingLocalizationKeys);
}

void ScriptingConfig::Describe(engine::ClassBuilder<ScriptingConfig>& c) {
    c.field("funcCallVerification", &ScriptingConfig::funcCallVerification);
}

// The private achievementsDryRun has no entry, so a document cannot switch it on and
// AchievementsDryRun() stays false after a load. Adding it here would make it both loadable and
// saved.
void DebugConfig::Describe(engine::ClassBuilder<DebugConfig>& c) {
    c.field("ForceHideSceneDevConsole", &DebugConfig::ForceHideSceneDevConsole);
    c.field("VerifyEventHandlers", &DebugConfig::VerifyEventHandlers);
    c.field("showSpeedReduction", &DebugConfig::showSpeedReduction);
}

// The keys repeat the members' spelling exactly, as in "compresTileHightQuality" or
// "incydentAlwaysBeforeSquads". Correcting a string changes the document form: a value stored
// under the old key no longer reaches its member, and the write-back at the end of LoadConfigFile
// then drops that key from the file. The member alone can be renamed freely as long as its string
// stays.
void OptimizationConfig::Describe(engine::ClassBuilder<OptimizationConfig>& c) {
    c.field("runCutscenesLoadUnloadScene", &OptimizationConfig::runCutscenesLoadUnloadScene);
    c.field("compresTileTexture", &OptimizationConfig::compresTileTexture);
    c.field("compresTileHightQuality", &OptimizationConfig::compresTileHightQuality);
    c.field("incydentAlwaysBeforeSquads", &OptimizationConfig::incydentAlwaysBeforeSquads);
    c.field("carsNotLoadingFromStreamingAssets", &OptimizationConfig::carsNotLoadingFromStreamingAssets);
    c.field("carsRadioTooltipTurnOffItems", &OptimizationConfig::carsRadioTooltipTurnOffItems);
    c.field("timeToTurnoffText", &OptimizationConfig::timeToTurnoffText);
    c.field("giveNameForObjectInCity", &OptimizationConfig::giveNameForObjectInCity);
    c.field("turnOffLayoutOnIncidentListTagDefault", &OptimizationConfig::turnOffLayoutOnIncidentListTagDefault);
    c.field("turnOffLayoutOnIncidentListTagSummary", &OptimizationConfig::turnOffLayoutOnIncidentListTagSummary);
    c.field("drawLines", &OptimizationConfig::drawLines);
    // A key ending in 2 belongs to a member of its own, here as with useGetPoiFast2 and
    // loadingWithManyGCCollect2, so setting one of a pair leaves the other untouched.
    c.field("drawLines2", &OptimizationConfig::drawLines2);
    c.field("timeToUpdateLines", &OptimizationConfig::timeToUpdateLines);
    c.field("waitUntilCustomCount", &OptimizationConfig::waitUntilCustomCount);
    c.field("OnSiteDoBackground", &OptimizationConfig::OnSiteDoBackground);
    c.field("UpdateTextSeconds", &OptimizationConfig::UpdateTextSeconds);
    c.field("UpdateText2", &OptimizationConfig::UpdateText2);
    c.field("LoadAudioCallsSlowly", &OptimizationConfig::LoadAudioCallsSlowly);
    c.field("hideDebugAnoyingLogs", &OptimizationConfig::hideDebugAnoyingLogs);
    c.field("groundFollowerOptymalization", &OptimizationConfig::groundFollowerOptymalization);
    c.field("districtupdateNFrame", &OptimizationConfig::districtupdateNFrame);
    c.field("gcCollectInvokeAfterDowloadTile", &OptimizationConfig::gcCollectInvokeAfterDowloadTile);
    c.field("countAfterGcCollectDowloadTile", &OptimizationConfig::countAfterGcCollectDowloadTile);
    c.field("useGetPoiFast", &OptimizationConfig::useGetPoiFast);
    c.field("useGetPoiFast2", &OptimizationConfig::useGetPoiFast2);
    c.field("GetClosestPoiOfTypeTurnOff", &OptimizationConfig::GetClosestPoiOfTypeTurnOff);
    c.field("showDebugLogSeekPathTask", &OptimizationConfig::showDebugLogSeekPathTask);
    c.field("showDebugLogSeralizer", &OptimizationConfig::showDebugLogSeralizer);
    c.field("updatePathTaskTime", &OptimizationConfig::updatePathTaskTime);
    c.field("updateLineBaseMoveTask", &OptimizationConfig::updateLineBaseMoveTask);
    c.field("maxChaseTaskAdvanced", &OptimizationConfig::maxChaseTaskAdvanced);
    c.field("listViewAbstract", &OptimizationConfig::listViewAbstract);
    c.field("loadingWithManyGCCollect", &OptimizationConfig::loadingWithManyGCCollect);
    c.field("loadingWithManyGCCollect2", &OptimizationConfig::loadingWithManyGCCollect2);
    c.field("loadtextCallsInLoading", &OptimizationConfig::loadtextCallsInLoading);
    c.field("whenStopDrawLineCameraDistance", &OptimizationConfig::whenStopDrawLineCameraDistance);
    c.field("preparseExpressions", &OptimizationConfig::preparseExpressions);
    c.field("createShortsSaveWitchOutBounds", &OptimizationConfig::createShortsSaveWitchOutBounds);
    c.field("createQuadTreeForRoadGraph", &OptimizationConfig::createQuadTreeForRoadGraph);
    c.field("maxObjectInQuad", &OptimizationConfig::maxObjectInQuad);
    c.field("lowPostProcesCutscene", &OptimizationConfig::lowPostProcesCutscene);
    c.field("coptyStackTraceBaseMoveTask", &OptimizationConfig::coptyStackTraceBaseMoveTask);
    c.field("reduceRamCityTileMap", &OptimizationConfig::reduceRamCityTileMap);
    c.field("showTileGraphicsAfterWaitingToWriteTextureOnDisk", &OptimizationConfig::showTileGraphicsAfterWaitingToWriteTextureOnDisk);
    c.field("memoryWhenStopAddDistrict", &OptimizationConfig::memoryWhenStopAddDistrict);
}

// Defaulted here and not in the class, so the code that copies, moves and destroys every section
// is generated once in this file, and not in each file that includes the header.
DevConfig::DevConfig(const DevConfig&) = default;
// LoadConfigFile returns its result by moving it out of a shared_ptr, which for this document ends
// in this constructor.
DevConfig::DevConfig(DevConfig&&) = default;
DevConfig& DevConfig::operator=(const DevConfig&) = default;
DevConfig& DevConfig::operator=(DevConfig&&) = default;
DevConfig::~DevConfig() = default;

// Top level of the document. A credential member must not be given an entry here or in a section:
// SaveConfigFile relies on the written text being free of them and does no masking of its own,
// unlike the log lines.
void DevConfig::Describe(engine::ClassBuilder<DevConfig>& c) {
    c.field("runInBackground", &DevConfig::runInBackground);
    c.field("fpsCounter", &DevConfig::fpsCounter);
    c.field("overrideProdConfig", &DevConfig::overrideProdConfig);
    c.field("overrideProdConfigVersion", &DevConfig::overrideProdConfigVersion);
    c.field("viewStarsOnEndCall", &DevConfig::viewStarsOnEndCall);
    c.field("districtDetectionOffsetValue", &DevConfig::districtDetectionOffsetValue);
    c.field("devCommands", &DevConfig::devCommands);
    c.field("chromeBookTesting", &DevConfig::chromeBookTesting);
    c.field("notchTesting", &DevConfig::notchTesting);
    // Both areas go through the engine::Rect description above, so each becomes an object with the
    // keys x, y, width and height.
    c.field("notchTestingSafeArea", &DevConfig::notchTestingSafeArea);
    c.field("notchTestingSafeAreaLandscape", &DevConfig::notchTestingSafeAreaLandscape);
    c.field("cityGeometry", &DevConfig::cityGeometry);
    c.field("webService", &DevConfig::webService);
    c.field("incidents", &DevConfig::incidents);
    c.field("game", &DevConfig::game);
    c.field("mailConfig", &DevConfig::mailConfig);
    c.field("validation", &DevConfig::validation);
    c.field("bigFire", &DevConfig::bigFire);
    c.field("trafficConfig", &DevConfig::trafficConfig);
    c.field("fireParameters", &DevConfig::fireParameters);
    c.field("weatherNotifications", &DevConfig::weatherNotifications);
    c.field("weatherConfig", &DevConfig::weatherConfig);
    c.field("careerConfig", &DevConfig::careerConfig);
    c.field("tutorialConfig", &DevConfig::tutorialConfig);
    c.field("storyModulesConfig", &DevConfig::storyModulesConfig);
    c.field("scriptingConfig", &DevConfig::scriptingConfig);
    c.field("eventConfig", &DevConfig::eventConfig);
    c.field("timeCampaneConfig", &DevConfig::timeCampaneConfig);
    c.field("debuggingConfig", &DevConfig::debuggingConfig);
    c.field("optimizationConfig", &DevConfig::optimizationConfig);
    c.field("touchEndStealMove", &DevConfig::touchEndStealMove);
    c.field("changeSizeOnOrientationAndChangeAnchorOnOrientation", &DevConfig::changeSizeOnOrientationAndChangeAnchorOnOrientation);
    c.field("startOption", &DevConfig::startOption);
}
