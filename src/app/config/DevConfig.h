#pragma once
// The developer configuration: the tuning of every subsystem, one section per
// concern. The store (Config) owns it; readers reach it, or one section of it,
// through DevSection (app/config/DevSection.h).
#include <cstdint>
#include <functional>

#include "app/state/StartOption.h"
#include "app/config/BigFireConfig.h"
#include "app/config/CareerConfig.h"
#include "app/config/DebugConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "app/config/events/EventConfig.h"
#include "app/config/FireParametersConfig.h"
#include "app/config/GameConfig.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/MailConfig.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/StoryModulesConfig.h"
#include "app/config/world/TrafficConfig.h"
#include "app/config/TutorialsConfig.h"
#include "app/config/world/WeatherConfig.h"
#include "app/config/WebServiceConfig.h"
#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"
#include "foundation/expressions/ExprNodes.h"
#include "engine/core/Seam.h"

// The verification level of script calls is the expression language's; the
// configuration registers its member names.
void Describe(engine::EnumBuilder<FuncCallVerificationLevel>& e);

class ScriptingConfig {
public:
    static void Describe(engine::ClassBuilder<ScriptingConfig>& c);

    FuncCallVerificationLevel funcCallVerification = FuncCallVerificationLevel::ERROR;
};

class DevConfig {
public:
    static void Describe(engine::ClassBuilder<DevConfig>& c);
    // Copied and moved whole by the store and its holders: compiled once, in
    // the .cpp, instead of in every file that copies the document.
    DevConfig() = default;
    DevConfig(const DevConfig&);
    DevConfig(DevConfig&&);
    DevConfig& operator=(const DevConfig&);
    DevConfig& operator=(DevConfig&&);
    ~DevConfig();

    // The version mark that the store accepts.
    static constexpr int32_t curentVersionConfig = 1;

    bool runInBackground = true;
    bool fpsCounter = false;
    bool overrideProdConfig = false;
    // Version mark of the document; a new object carries 0, the store's own
    // default document and every developer save carry curentVersionConfig.
    int32_t overrideProdConfigVersion = 0;
    bool viewStarsOnEndCall = true;
    float districtDetectionOffsetValue = 0.01f;
    bool devCommands = false;
    bool chromeBookTesting = false;
    // Use the test safe areas below instead of the device's.
    bool notchTesting = false;
    engine::Rect notchTestingSafeArea{0.0f, 68.0f, 828.0f, 1792.0f};
    engine::Rect notchTestingSafeAreaLandscape{96.0f, 42.0f, 1600.0f, 786.0f};
    CityGeometryConfig cityGeometry;
    WebServiceConfig webService;
    IncidentsConfig incidents;
    GameConfig game;
    MailConfig mailConfig;
    ValidationConfig validation;
    BigFireConfig bigFire;
    TrafficConfig trafficConfig;
    FireParametersConfig fireParameters;
    WeatherNotifications weatherNotifications;
    WeatherConfig weatherConfig;
    CareerConfig careerConfig;
    TutorialsConfig tutorialConfig;
    StoryModulesConfig storyModulesConfig;
    ScriptingConfig scriptingConfig;
    EventConfig eventConfig;
    TimeCampaneConfig timeCampaneConfig;
    DebugConfig debuggingConfig;
    OptimizationConfig optimizationConfig;
    bool touchEndStealMove = true;
    bool changeSizeOnOrientationAndChangeAnchorOnOrientation = true;
    // The game-state manager's first state: a developer start skips the menu.
    StartOption startOption = StartOption::StartOnMainMenu;

    // The test safe area for the current screen orientation.
    engine::Rect GetNotchSafeArea() const;

    // Whether the device is in portrait orientation; the UI toolkit installs the
    // source, until then the screen counts as landscape.
    static SeamFn<bool()>& IsCurrentOrientationPortrait();
};
