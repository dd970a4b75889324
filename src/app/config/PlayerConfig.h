#pragma once
// The player's language, options and the small pieces of player state that
// survive between runs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/ReflectFwd.h"

enum class MobileControlsType : int32_t {
    Modern = 0,
    Classic = 1,
};
void Describe(engine::EnumBuilder<MobileControlsType>& e);

// How often one call has been played.
class InvokedCallCount {
public:
    static void Describe(engine::ClassBuilder<InvokedCallCount>& c);

    std::string callId;
    uint32_t invokedCount = 0;

    InvokedCallCount() = default;
    InvokedCallCount(std::string callId_, uint32_t invokedCount_)
        : callId(std::move(callId_)), invokedCount(invokedCount_) {}
};

// The viewer-voting service for streamed play. The PIN is a credential: it is
// kept in protected storage, never in the document, and never logged or shown.
class TwitchConfig {
public:
    static void Describe(engine::ClassBuilder<TwitchConfig>& c);

    std::string channelId;
    std::string PIN;
    // Game seconds between voted incidents.
    float incidentsInterval = 0.0f;
    // Below 1 leaves the generator's own limit.
    int32_t incidentsLimit = 0;
};

// The map layers switched on in the duty screen.
class DisplayConfig {
public:
    static void Describe(engine::ClassBuilder<DisplayConfig>& c);

    bool buildingLayer = true;
    bool stationsEnable = true;
    bool searchAreasEnable = false;
    bool extraUnitInfoEnable = false;
    bool facilityRange = false;
    bool waterBorders = false;
};

class GraphicsOptions {
public:
    static void Describe(engine::ClassBuilder<GraphicsOptions>& c);

    int32_t width = 1920;
    int32_t height = 1080;
    // Index of the full-screen mode choice.
    int32_t screenMode = 1;
    int32_t qualityLevel = 1;
    int32_t antiAliasing = 8;
    // 0 not yet known, 1 portrait, 2 portrait upside down, 3 landscape left,
    // 4 landscape right, 5 automatic rotation.
    int32_t screenOrientation = 0;
    bool vsync = false;
    int32_t fpsTarget = -1;
};

// Volumes from 0 to 1.
class AudioOptions {
public:
    static void Describe(engine::ClassBuilder<AudioOptions>& c);

    float main = 0.75f;
    float ambient = 0.75f;
    float background = 0.75f;
    float dialogs = 0.75f;
    bool muteOperator = false;
};

class GameplayOptions {
public:
    static void Describe(engine::ClassBuilder<GameplayOptions>& c);

    bool runCutscenes = true;
    bool showCaptionsInCutscenes = true;
    bool runTutorials = true;
    bool dontShowSuggestedCityPopUp = false;
    bool hidePath = false;
    bool showBuildings3d = true;
    bool removeMinorRoadsToggle = false;
    bool useImperialUnitsInWeather = false;
    bool autoPatrolling = true;
    // Target frame rate 30 when set, else 60.
    bool limit30FPS = true;
    bool orientationWasDetermined = false;
};

// Keyboard bindings in the engine's key numbering (letters and space by their
// ASCII codes, 282 to 285 the keys F1 to F4, 269 keypad minus, 270 keypad plus).
class ControlsOptions {
public:
    static void Describe(engine::ClassBuilder<ControlsOptions>& c);

    int32_t up = 119;                 // W
    int32_t down = 115;               // S
    int32_t left = 97;                // A
    int32_t right = 100;              // D
    int32_t speed1 = 282;             // F1
    int32_t speed2 = 283;             // F2
    int32_t speed3 = 284;             // F3
    int32_t speed4 = 285;             // F4
    int32_t pause = 32;               // space bar
    int32_t patrol = 112;             // P
    int32_t goToBase = 98;            // B
    int32_t goToAssignedPlace = 114;  // R
    int32_t showManagement = 118;     // V
    int32_t bossMode = 110;           // N
    int32_t zoomIn = 270;             // keypad plus
    int32_t zoomOut = 269;            // keypad minus
    float scrollSpeed = 20.0f;
    float keyboardSpeed = 1.0f;
};

// Switches of the optional content packs.
class DlcOptions {
public:
    static void Describe(engine::ClassBuilder<DlcOptions>& c);

    bool useMaskDlc = true;
    bool useFacilityDlc = true;
    bool useWaterDlc = true;
    bool usePandemicDLc = true;
    bool useLastDuty = true;
};

class OptionsConfig {
public:
    static void Describe(engine::ClassBuilder<OptionsConfig>& c);

    GraphicsOptions graphics;
    AudioOptions audio;
    GameplayOptions gameplay;
    ControlsOptions controls;
    DlcOptions dlcOptions;
};

class PlayerConfig {
public:
    static void Describe(engine::ClassBuilder<PlayerConfig>& c);

    // A call's lines advance without waiting for their voice clip.
    bool quickQuotes = false;
    std::vector<std::string> tutorialsToSkip;
    // A first start stores the device's language instead.
    std::string preferredLanguage = "en-US";
    MobileControlsType preferredControlsType = MobileControlsType::Modern;
    bool preferredControlsTypeChosen = false;
    std::vector<std::string> idCallsRatingStars;
    TwitchConfig twitch;
    DisplayConfig display;
    OptionsConfig options;
    // The last location found for the player; 1000 means none.
    float lat = 1000.0f;
    float lon = 1000.0f;
    bool wasCleanExit = true;
    bool firstTipShown = false;
    bool isDragAndDropEnable = true;
    std::vector<InvokedCallCount> invokedCallsCount;
};
