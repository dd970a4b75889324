#pragma once
// The process-wide store of the two configuration documents: the developer
// configuration (the tuning of every subsystem) and the player configuration
// (language, options and small pieces of player state). Code reads both through
// the instance each time it needs a value, because a load replaces them whole;
// the developer configuration's readers go through DevSection, which needs only
// the section they read.
#include <functional>
#include <memory>
#include <string>

#include "app/config/DevSection.h"
#include "app/config/PlayerConfig.h"
#include "app/saves/ProtectedStorage.h"
#include "foundation/updates/Singleton.h"
#include "engine/reflect/ReflectFwd.h"

class DevConfig;

// What the store needs of the platform. The process-wide environment is filled
// by the composition root before the first request of the instance; tests give
// a store their own. Unset folders are the engine's (engine::Paths).
struct ConfigEnvironment {
    // The per-user writable data folder; may throw when it is not available.
    std::function<std::string()> userDataFolder;
    // The packaged read-only data folder.
    std::function<std::string()> dataFolder;
    // The device language mapped to a supported language code ("en-US", ...).
    std::function<std::string()> defaultLanguage;
    // Puts the device's default quality into the graphics options.
    std::function<void(GraphicsOptions&)> setDefaultGraphicOptions;
    // The engine's run-in-background setting.
    std::function<void(bool)> setRunInBackground;
    // Where the credential members live; made in the user data folder when absent.
    std::shared_ptr<IProtectedStorage> protectedStorage;
};

class Config : public Singleton<Config> {
public:
    static void Describe(engine::ClassBuilder<Config>& c);

    std::string configDirectory;
    std::string devConfigPath;
    std::string playerConfigPath;
    std::string dispatcherConfigPath;
    PlayerConfig playerConfig;

    // Loads both documents with the process-wide environment.
    Config();
    explicit Config(ConfigEnvironment environment);
    ~Config();

    // This store's developer configuration (the process-wide one's readers use
    // DevSection).
    DevConfig& DevDocument() { return *devConfig_; }
    const DevConfig& DevDocument() const { return *devConfig_; }

    // The environment of the instance (made, and loaded, by the first request of
    // instance(); concurrent first requests wait).
    static ConfigEnvironment& Environment();

    void Load();
    void Reload();
    void SavePlayerConfig();
    // Writes both documents; a developer file whose settings were not used
    // (no version mark) is first kept beside it as "devConfig.json.ignored".
    void Save__DeveloperUseOnly();
    // Both documents back to their defaults, written; the files they replace
    // are kept beside them as "<file>.before-reset".
    void Reset();
    void ResetPlayerOptions();

    // Reads a document, falling back to the type's defaults, and always writes it
    // back in the writer's form.
    template <class T>
    T LoadConfigFile(const std::string& path);
    // Writes the document (never its credential members), replacing the file.
    template <class T>
    void SaveConfigFile(const T& document, const std::string& path);

    // The device language from the environment (LC_ALL, then LANG), mapped to a
    // supported language code.
    static std::string DeviceLanguage();

private:
    std::string FullDevConfigPath() const;
    std::string FullPlayerConfigPath() const;
    // Empty when the platform has no per-user folder; then nothing is written
    // and every path below is empty too.
    std::string UserFolder(const char* failureMessage) const;
    void SayInMemoryOnce() const;
    IProtectedStorage& Storage();
    void LoadDefaultDevConfig();
    void LoadDefaultPlayerConfig();
    void LoadDispatcherConfig();

    ConfigEnvironment env_;
    // Held apart so that the store's readers need not see the whole document.
    std::unique_ptr<DevConfig> devConfig_;
    mutable bool saidInMemory_ = false;
    // The developer file was read but not used (its version mark is not 1).
    bool devFileIgnored_ = false;
};
