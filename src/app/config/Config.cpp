/*
 * Loads, resets and saves the two configuration documents, the developer's and the player's, and
 * gives the rest of the program access to the developer document's sections. Construction fills in
 * missing environment hooks, sets the relative paths and then loads; a reload runs the same load
 * again. Every user path is derived from one folder hook, and an empty path means there is no such
 * folder and the settings live in memory. Credentials are listed per document, so that defaults
 * can be refilled from protected storage. The dispatcher tuning comes from the packaged data
 * folder and is placed inside the developer document.
 */
#include "app/config/Config.h"
#include "app/language/Lang.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <vector>

#include "app/config/ConfigFileWriter.h"
#include "app/config/ConfigParts.h"
#include "app/config/DevConfig.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"
#include "foundation/serialization/Serializer.h"

namespace config_parts {

// An entry holds the storage key, the path of the field in the document and an accessor that
// returns the field by reference, so the load code can write a stored value straight into it. The
// key is what the storage is asked for: after a change to it, values stored under the old key are
// no longer found.
template <>
const std::vector<Credential<DevConfig>>& Credentials<DevConfig>() {
    static const std::vector<Credential<DevConfig>> list{
        {"webService.googleClientID", {"webService", "googleClientID"},
         [](DevConfig& c) -> std::string& { return c.webService.googleClientID; }},
        {"webService.googleSecret", {"webService", "googleSecret"},
         [](DevConfig& c) -> std::string& { return c.webService.googleSecret; }},
        {"webService.googleRefresh", {"webService", "googleRefresh"},
         [](DevConfig& c) -> std::string& { return c.webService.googleRefresh; }},
    };
    return list;
}

// The player document's own list. A field added here is refilled from storage whenever the player
// defaults are loaded.
template <>
const std::vector<Credential<PlayerConfig>>& Credentials<PlayerConfig>() {
    static const std::vector<Credential<PlayerConfig>> list{
        {"twitch.PIN", {"twitch", "PIN"}, [](PlayerConfig& c) -> std::string& { return c.twitch.PIN; }},
    };
    return list;
}

// An exception text for a log line: a parser's quote of the text it stopped in
// could hold part of a credential, so it is cut off.
std::string ExceptionForLog(const std::exception& e) {
    std::string text = e.what();
    // For example, "bad value; last read: abc" is cut to "bad value; " and the loop below then
    // drops the space and the semicolon, leaving "bad value". A text without the marker loses only
    // such trailing characters.
    const auto quote = text.find("last read:");
    if (quote != std::string::npos) text.erase(quote);
    while (!text.empty() && (text.back() == ' ' || text.back() == ';')) text.pop_back();
    return text;
}

// Creates missing parent folders too. An existing folder counts as success, and a failure is
// logged here, so callers may ignore the result.
bool CreateFolder(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    // The error code decides, not the return value of create_directories, which is also false when
    // there was nothing to create. A successful call clears any code left by the check above.
    if (ec) {
        engine::Log::Error("Cannot create the folder " + folder + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace config_parts

using namespace config_parts;

namespace {

// Keeps a copy of what the player wrote in a configuration file beside it,
// before the store writes other settings over it; says where.
void KeepCopy(const std::string& path, const std::string& suffix, const char* what) {
    std::error_code ec;
    // With no user folder, or no file yet, there is nothing to keep.
    if (path.empty() || !std::filesystem::exists(path, ec)) return;
    std::string text, error;
    const std::string kept = path + suffix;
    // The mode 0600 lets only the owner read and write the copy. Failure is logged and not
    // reported to the caller, which goes on with its own write.
    if (ReadWholeFile(path, &text) && WriteFileReplacing(kept, text, 0600, &error))
        engine::Log::Warning(std::string("The ") + what + " as it was is kept as " + kept);
    else
        engine::Log::Error(std::string("The ") + what + " could not be kept before it was replaced: " + error);
}

}  // namespace

// ---- construction -----------------------------------------------------------

ConfigEnvironment& Config::Environment() {
    // One shared, changeable object. The default constructor copies it, so hooks set later reach
    // an existing store only through Reload.
    static ConfigEnvironment environment;
    return environment;
}

namespace {
// Unset hooks fall back to the engine's folders.
void FillUnsetHooks(ConfigEnvironment& env) {
    // The fallback asks for the engine's folder at each call, so a folder set later is still
    // found. An unset folder is reported by throwing, which UserFolder turns into an empty string.
    if (!env.userDataFolder) {
        env.userDataFolder = [] {
            const std::string& folder = engine::Paths::UserDir();
            if (folder.empty()) throw std::runtime_error("the user data folder is not configured");
            return folder;
        };
    }
    if (!env.dataFolder) {
        env.dataFolder = [] {
            const std::string& folder = engine::Paths::DataDir();
            // The folder compiled into the program serves when the engine has none set.
            return folder.empty() ? std::string(CONTROLROOM_DATA_DIR) : folder;
        };
    }
}

// The configuration made from the process's environment: a reload reads the
// environment again, so it reads and writes the folders set since.
const Config* g_fromEnvironment = nullptr;
}  // namespace

// The pointer is set after the delegated constructor has finished, so the first load is already
// done by then. Only a store made this way takes its environment anew in Reload.
Config::Config() : Config(Environment()) { g_fromEnvironment = this; }

Config::Config(ConfigEnvironment environment)
    : env_(std::move(environment)), devConfig_(std::make_unique<DevConfig>()) {
    // The hooks and the paths must be in place before Load, which uses them all. The dispatcher
    // path names its own Config folder because it is joined directly to the data folder, without
    // configDirectory.
    FillUnsetHooks(env_);
    configDirectory = "/Config";
    devConfigPath = "/devConfig.json";
    playerConfigPath = "/playerConfig.json";
    dispatcherConfigPath = "/Config/dispatchers.json";
    Load();
}

// Defaulted here, where DevConfig is a complete type, as the deletion of the owned document
// requires.
Config::~Config() = default;

std::string Config::DeviceLanguage() { return Lang::GetDefaultLanguage(); }

// ---- paths --------------------------------------------------------------------

std::string Config::UserFolder(const char* failureMessage) const {
    // Any exception from the hook becomes an empty string, the one sign of a missing folder that
    // the callers check. The warning stops once the in-memory notice has been given.
    try {
        return env_.userDataFolder();
    } catch (...) {
        if (!saidInMemory_) engine::Log::Warning(failureMessage);
    }
    return "";
}

void Config::SayInMemoryOnce() const {
    if (saidInMemory_) return;
    saidInMemory_ = true;
    engine::Log::Warning("No per-user folder: the configuration is kept in memory and not saved");
}

std::string Config::FullDevConfigPath() const {
    const std::string folder = UserFolder("try catch FullDevConfigPath ");
    // Plain concatenation: each part brings its own leading slash, so the folder /u gives
    // /u/Config/devConfig.json.
    return folder.empty() ? "" : folder + configDirectory + devConfigPath;
}

std::string Config::FullPlayerConfigPath() const {
    const std::string folder = UserFolder("try catch FullPlayerConfigPath ");
    return folder.empty() ? "" : folder + configDirectory + playerConfigPath;
}

IProtectedStorage& Config::Storage() {
    // Made on first use and then kept, so a later change of folder does not move it. Without a
    // user folder the credentials last only as long as this object.
    if (!env_.protectedStorage) {
        const std::string folder = UserFolder("try catch ProtectedStoragePath ");
        if (folder.empty())
            env_.protectedStorage = std::make_shared<MemoryProtectedStorage>();
        else
            env_.protectedStorage = std::make_shared<FileProtectedStorage>(folder + "/Protected/credentials.json");
    }
    return *env_.protectedStorage;
}

// ---- operations ---------------------------------------------------------------

void Config::Load() {
    std::error_code ec;
    devFileIgnored_ = false;
    const std::string devPath = FullDevConfigPath();
    if (devPath.empty()) SayInMemoryOnce();
    if (!devPath.empty() && std::filesystem::exists(devPath, ec)) {
        *devConfig_ = LoadConfigFile<DevConfig>(devPath);
        // A month of 0 or 13 becomes 6; a cell count of 0 or below becomes 1 on the next line.
        if (devConfig_->game.month < 1 || devConfig_->game.month > 12) devConfig_->game.month = 6;
        if (devConfig_->cityGeometry.cellsPerTile <= 1) devConfig_->cityGeometry.cellsPerTile = 1;
        // Only a file stamped with the current version is used. Otherwise its settings are dropped
        // for the defaults, and the credentials, emptied by that, are filled again from storage;
        // one not found there becomes an empty string.
        if (devConfig_->overrideProdConfigVersion == DevConfig::curentVersionConfig) {
            engine::Log::Info("devConfig.overrideProdConfigVersion == DevConfig.curentVersionConfig");
        } else {
            engine::Log::Info("devConfig.overrideProdConfigVersion != DevConfig.curentVersionConfig");
            engine::Log::Warning("The developer configuration " + devPath +
                                 " has no \"overrideProdConfigVersion\": 1, so its settings are not used");
            // Remembered so that Save__DeveloperUseOnly copies the unused file before writing over
            // it.
            devFileIgnored_ = true;
            *devConfig_ = DevConfig();
            for (const auto& credential : Credentials<DevConfig>())
                credential.field(*devConfig_) = Storage().Get(credential.key).value_or("");
        }
    } else {
        // This writes no file, unlike the player defaults further down, which are saved at once.
        LoadDefaultDevConfig();
    }
    // A fixed seed repeats a run: the game's shared random (squads' stations,
    // weather, uniform picks) starts from it too.
    if (devConfig_->incidents.seed != 0) GameRandom::SeedDefault(static_cast<unsigned>(devConfig_->incidents.seed));

    // Must follow the steps above: the tuning lives inside the developer document, and assigning
    // the whole document afterwards would wipe it out.
    LoadDispatcherConfig();

    const std::string playerPath = FullPlayerConfigPath();
    if (!playerPath.empty() && std::filesystem::exists(playerPath, ec))
        playerConfig = LoadConfigFile<PlayerConfig>(playerPath);
    else
        LoadDefaultPlayerConfig();

    if (env_.setRunInBackground) env_.setRunInBackground(devConfig_->runInBackground);

    const std::string folder = UserFolder("try catch MapsPath ");
    if (!folder.empty()) CreateFolder(folder + "/Maps");
}

void Config::Reload() {
    if (this == g_fromEnvironment) {
        // This also replaces the storage held by the old environment. If the shared environment
        // names none, Storage makes one for the current folder at its next use.
        env_ = Environment();
        FillUnsetHooks(env_);
    }
    Load();
}

void Config::SavePlayerConfig() { SaveConfigFile(playerConfig, FullPlayerConfigPath()); }

void Config::Save__DeveloperUseOnly() {
    // Without this stamp the next Load would ignore the file being written.
    devConfig_->overrideProdConfigVersion = DevConfig::curentVersionConfig;
    // The file's own settings were never used: the defaults about to replace
    // it must not take them with them.
    if (devFileIgnored_) KeepCopy(FullDevConfigPath(), ".ignored", "developer configuration");
    // Cleared so that a second save does not copy the newly written defaults over the settings
    // just kept.
    devFileIgnored_ = false;
    SaveConfigFile(*devConfig_, FullDevConfigPath());
    SaveConfigFile(playerConfig, FullPlayerConfigPath());
}

void Config::Reset() {
    // Both files go back to the defaults; what the player wrote in them (the
    // developer commands, a map service's address) stays beside them.
    KeepCopy(FullDevConfigPath(), ".before-reset", "developer configuration");
    // Both copies come before the defaults are loaded, because LoadDefaultPlayerConfig already
    // writes the player file.
    KeepCopy(FullPlayerConfigPath(), ".before-reset", "player configuration");
    // The unused file has just been kept under the other suffix, so the save below need not copy
    // it again.
    devFileIgnored_ = false;
    LoadDefaultDevConfig();
    LoadDefaultPlayerConfig();
    Save__DeveloperUseOnly();
}

// Clears only the options, the skipped tutorials and the call ratings; the language and the
// credentials stay as they are.
void Config::ResetPlayerOptions() {
    playerConfig.options = OptionsConfig();
    playerConfig.tutorialsToSkip.clear();
    playerConfig.idCallsRatingStars.clear();
    SavePlayerConfig();
}

void Config::LoadDefaultDevConfig() {
    *devConfig_ = DevConfig();
    devConfig_->overrideProdConfigVersion = DevConfig::curentVersionConfig;
    for (const auto& credential : Credentials<DevConfig>())
        credential.field(*devConfig_) = Storage().Get(credential.key).value_or("");
}

void Config::LoadDefaultPlayerConfig() {
    engine::Log::Info("LoadDefaultPlayerConfig");
    playerConfig = PlayerConfig();
    // The language, graphics and credentials are set after the fresh PlayerConfig, which would
    // otherwise overwrite them, and before the save, so the new file has them.
    playerConfig.preferredLanguage = env_.defaultLanguage ? env_.defaultLanguage() : DeviceLanguage();
    if (env_.setDefaultGraphicOptions) env_.setDefaultGraphicOptions(playerConfig.options.graphics);
    for (const auto& credential : Credentials<PlayerConfig>())
        credential.field(playerConfig) = Storage().Get(credential.key).value_or("");
    SaveConfigFile(playerConfig, FullPlayerConfigPath());
}

void Config::LoadDispatcherConfig() {
    const std::string path = env_.dataFolder() + dispatcherConfigPath;
    // The dispatchers cannot work without a tuning: an unreadable packaged file
    // leaves the constructor's weights in force, with an error.
    try {
        if (auto tuning = Serializer::LoadObjectGraph<DispatcherConfig>(path)) {
            // Replaces whatever tuning the developer document brought; the packaged file decides
            // even when that document was accepted.
            devConfig_->game.dispatcherConfig = std::move(*tuning);
            return;
        }
        engine::Log::Error("Dispatcher tuning holds no object: " + path);
    } catch (const std::exception& e) {
        engine::Log::Error("Dispatcher tuning could not be read: " + path + ": " + ExceptionForLog(e));
    }
    // Reached both when the file holds no object and when reading it threw.
    devConfig_->game.dispatcherConfig = DispatcherConfig();
}

// ---- registry ----------------------------------------------------------------

CR_REGISTER(Config);

void Config::Describe(engine::ClassBuilder<Config>& c) {
    c.field("configDirectory", &Config::configDirectory);
    c.field("devConfigPath", &Config::devConfigPath);
    c.field("playerConfigPath", &Config::playerConfigPath);
    c.field("dispatcherConfigPath", &Config::dispatcherConfigPath);
    // A property, since the document is held through a pointer and has no direct member to name.
    c.property("devConfig", [](Config& store) -> DevConfig& { return store.DevDocument(); });
    c.field("playerConfig", &Config::playerConfig);
}

// ---- the developer configuration's sections ------------------------------------

namespace {
// Declared without a body, so naming a section that has no entry in the list below fails to
// compile.
template <class Section>
struct DevMember;
}  // namespace

template <class Section>
Section& DevSection() {
    // The store is looked up on each call and the section is returned by reference, so changes
    // made through it are made to the document itself.
    DevConfig& document = Config::instance().DevDocument();
    if constexpr (std::is_same_v<Section, DevConfig>)
        return document;
    else
        return document.*DevMember<Section>::of;
}

// The whole document needs no DevMember entry, because the branch above returns it directly.
template DevConfig& DevSection<DevConfig>();

// Each section the readers may name, instantiated here where the whole document is seen.
#define CR_DEV_SECTION(Type, member)                                  \
    namespace {                                                       \
    template <>                                                       \
    struct DevMember<Type> {                                          \
        static constexpr Type DevConfig::*of = &DevConfig::member;    \
    };                                                                \
    }                                                                 \
    template Type& DevSection<Type>();

// For GameConfig and game, an entry makes DevMember<GameConfig>::of point to DevConfig::game and
// then instantiates DevSection<GameConfig>. The mapping is by type, so each type can be listed
// only once.
CR_DEV_SECTION(CityGeometryConfig, cityGeometry)
CR_DEV_SECTION(WebServiceConfig, webService)
CR_DEV_SECTION(IncidentsConfig, incidents)
CR_DEV_SECTION(GameConfig, game)
CR_DEV_SECTION(MailConfig, mailConfig)
CR_DEV_SECTION(ValidationConfig, validation)
CR_DEV_SECTION(BigFireConfig, bigFire)
CR_DEV_SECTION(TrafficConfig, trafficConfig)
CR_DEV_SECTION(FireParametersConfig, fireParameters)
CR_DEV_SECTION(WeatherNotifications, weatherNotifications)
CR_DEV_SECTION(WeatherConfig, weatherConfig)
CR_DEV_SECTION(CareerConfig, careerConfig)
CR_DEV_SECTION(TutorialsConfig, tutorialConfig)
CR_DEV_SECTION(StoryModulesConfig, storyModulesConfig)
CR_DEV_SECTION(ScriptingConfig, scriptingConfig)
CR_DEV_SECTION(EventConfig, eventConfig)
CR_DEV_SECTION(TimeCampaneConfig, timeCampaneConfig)
CR_DEV_SECTION(DebugConfig, debuggingConfig)
CR_DEV_SECTION(OptimizationConfig, optimizationConfig)
#undef CR_DEV_SECTION
