#pragma once
// Localisation: every visible text is looked up by a dotted key in the current
// language, falling back to English. A language switch rebuilds the tables on a
// later frame (the language assets load asynchronously) and then raises
// OnLanguageChanged. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/core.h>

#include "engine/core/Event.h"
#include "foundation/updates/AsyncTask.h"

struct LocStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
// Key to text; looked up by string_view without building a string.
using LocTable = std::unordered_map<std::string, std::string, LocStringHash, std::equal_to<>>;

// Where the language texts come from: the packaged text assets addressed by
// language code, and the packaged list of languages.
class ILanguageAssets {
public:
    virtual ~ILanguageAssets() = default;
    // The "LanguageFiles" resource: {"languageFiles": [{name, path, code, isCurrentlySupported}]}.
    virtual std::string LanguageFilesText() = 0;
    // The JSON text of a language; may complete on any later frame or thread.
    virtual AsyncTask<std::string> LoadText(const std::string& code) = 0;
    virtual void Release(const std::string& /*code*/) {}
};

// Reads both from a folder: LanguageFiles.json and <code>.json.
class FolderLanguageAssets : public ILanguageAssets {
public:
    explicit FolderLanguageAssets(std::string folder) : folder_(std::move(folder)) {}
    std::string LanguageFilesText() override;
    AsyncTask<std::string> LoadText(const std::string& code) override;

private:
    std::string folder_;
};

// One language with its loaded key table.
class LanguageFile {
public:
    static constexpr std::array<std::string_view, 8> SUPPORTED_LANGS = {
        "en-US", "ru-RU", "es-ES", "zh-CN", "pl-PL", "de-DE", "fr-FR", "ko-KO"};

    std::string name;
    std::string path;
    std::string code;
    bool isCurrentlySupported = false;
    AsyncTask<std::string> asyncOperationHandle;
    bool isLoaded = false;
    // Null until a load has completed; empty after an unload.
    std::shared_ptr<LocTable> keys;

    LanguageFile() = default;
    explicit LanguageFile(std::string filePath);

    void LoadLanguage();
    void UnloadLanguage();
    // Takes the completed load's text into `keys` (once per load); false while
    // the load is still running.
    bool OnLanguageLoaded();

private:
    bool loadHandled_ = false;
};

class LEManager {
public:
    using LangChangeAction = std::function<void()>;

    static constexpr std::string_view kUnsetKeyMarker = "!!UNSET KEY: {0}!!";
    // A language's file in a language folder is its code with this ending:
    // what the game reads is what the content imports merge into.
    static constexpr std::string_view kFileExtension = ".json";
    // How many nested "spck_" expansions a lookup follows before it gives up.
    static constexpr int kMaxSpckDepth = 8;

    static inline std::string LOC_PATH;
    static inline bool IsInitialized = false;
    static inline bool ShowMissingKeys = false;
    static inline bool debugShowKey = false;
    static inline bool debugShowShortKey = false;
    static inline bool debugTextRed = false;
    static inline std::string keyToYelow;
    static inline std::string nameToYelow;
    static inline engine::Event<> OnLanguageChanged;

    static std::string Get(std::string_view key, LangChangeAction OnLanguageChange = {});
    template <class... Values>
    static std::string GetFormat(std::string_view key, const Values&... values) {
        return GetFormatArgs(key, fmt::make_format_args(values...));
    }
    static std::string GetFormatArgs(std::string_view key, fmt::format_args values);
    static bool TryGet(std::string_view key, std::string& text);
    static bool GetLocString(std::string_view key, std::string& text);
    static void ReplaceSpck(std::string& text);
    static std::string EvalSpck(std::string_view spckKey);

    static const std::string& CurrentLocSet();
    static void SetCurrentLocSet(const std::string& value);
    static AsyncTask<> LoadLocSetAsync(std::shared_ptr<LanguageFile> languageFile);
    static void ReloadLocSet();
    static void LanguageChanged();

    static void AddLocalOnLanguageChanged(LangChangeAction action);
    static std::size_t PendingLocalCallbacks();

    static const LocTable* LocDict();
    // The English table every lookup falls back to.
    static const LocTable* LocDictEnglish();
    static std::vector<std::string> GetAllKeys();
    static int getKeysNumber(std::string_view key);
    static int HowMuchCharInLastReadLaungageFile() { return -1; }

    static const std::vector<std::shared_ptr<LanguageFile>>& GetLanguageFiles();
    static int GetFileIndex(std::string_view code);
    static std::vector<std::shared_ptr<LanguageFile>> GetFilesFromDirectory(const std::string& directory);
    static std::string getPath(const std::string& loc);
    static std::string returnLangName(const std::string& langKey);
    static void addDictionary(const std::string& /*path*/) {}
    static void Reset();

    // Starts over with other assets (the packaged folder by default): the list
    // is read again, English starts loading and no language is current.
    static void UseAssets(std::shared_ptr<ILanguageAssets> assets);
    static ILanguageAssets& Assets();

private:
    static std::string Lookup(std::string_view key, int depth, const LangChangeAction* onChange);
    static void ReplaceSpck(std::string& text, int depth);
};
