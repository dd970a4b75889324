/*
 * Keeps a flat set of tuning values, each a bool, an int32_t or a float with its own initializer.
 * A default-constructed object is therefore complete before any setting is read, and copying it
 * copies plain values with nothing shared or owned. The members do not depend on one another here:
 * similar names such as drawLines and drawLines2 are separate switches, and setting one leaves the
 * other alone.
 */
#pragma once
#include <cstdint>

#include "engine/reflect/ReflectFwd.h"

// Switches and small numbers of the performance work of many subsystems.
class OptimizationConfig {
public:
    // Static, because it describes the class and needs no object.
    static void Describe(engine::ClassBuilder<OptimizationConfig>& c);

    bool runCutscenesLoadUnloadScene = true;
    bool compresTileTexture = true;
    bool compresTileHightQuality = true;
    bool incydentAlwaysBeforeSquads = true;
    bool carsNotLoadingFromStreamingAssets = true;
    bool carsRadioTooltipTurnOffItems = true;
    float timeToTurnoffText = 1.0f;
    bool giveNameForObjectInCity = false;
    bool turnOffLayoutOnIncidentListTagDefault = false;
    bool turnOffLayoutOnIncidentListTagSummary = false;
    bool drawLines = true;
    bool drawLines2 = true;
    float timeToUpdateLines = 0.1f;
    // The counts in this class are signed, so the type itself admits zero and negative numbers;
    // the class applies no lower limit.
    int32_t waitUntilCustomCount = 1;
    bool OnSiteDoBackground = true;
    bool UpdateTextSeconds = true;
    bool UpdateText2 = true;
    bool LoadAudioCallsSlowly = true;
    // Suppresses chatty log messages.
    bool hideDebugAnoyingLogs = true;
    bool groundFollowerOptymalization = true;
    int32_t districtupdateNFrame = 1;
    bool gcCollectInvokeAfterDowloadTile = true;
    int32_t countAfterGcCollectDowloadTile = 100;
    bool useGetPoiFast = true;
    bool useGetPoiFast2 = true;
    bool GetClosestPoiOfTypeTurnOff = false;
    bool showDebugLogSeekPathTask = false;
    bool showDebugLogSeralizer = true;
    float updatePathTaskTime = 0.3f;
    float updateLineBaseMoveTask = 0.3f;
    int32_t maxChaseTaskAdvanced = 5000;
    float listViewAbstract = 0.1f;
    bool loadingWithManyGCCollect = false;
    bool loadingWithManyGCCollect2 = false;
    bool loadtextCallsInLoading = true;
    float whenStopDrawLineCameraDistance = 35.0f;
    bool preparseExpressions = true;
    bool createShortsSaveWitchOutBounds = true;
    bool createQuadTreeForRoadGraph = true;
    int32_t maxObjectInQuad = 1000;
    bool lowPostProcesCutscene = false;
    bool coptyStackTraceBaseMoveTask = false;
    bool reduceRamCityTileMap = true;
    bool showTileGraphicsAfterWaitingToWriteTextureOnDisk = true;
    float memoryWhenStopAddDistrict = 0.9f;
};
