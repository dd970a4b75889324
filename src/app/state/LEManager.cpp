/*
 * Keeps the texts of the current language and of English, finds them by key and switches languages
 * while the game runs. A switch picks a file, starts its load and puts two fresh tables in place;
 * a routine then waits frame by frame for the file and English, copies their keys into those
 * tables and raises the change event. Lookups try the current table, then English, and then
 * replace spck_ tokens through further lookups. Until the routine is done both tables are empty,
 * so texts fetched meanwhile must be fetched again on the change event. The working state is made
 * on first use by State().
 */
#include "app/state/LEManager.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"
#include "foundation/updates/TaskExtensions.h"

namespace {

constexpr std::string_view kSpck = "spck_";
constexpr std::string_view kDescriptions = "text.descriptions.";

// Keys that carry notes rather than texts. CopyKeys leaves them out, so neither lookups nor key
// counts see them.
bool IsNoteKey(std::string_view key) { return key == "__COMMENT__" || key == "__SOURCE__"; }

// Binary mode keeps the bytes as they are on disk. An empty file is a success with empty text; on
// failure text is left unchanged.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Keeps the rebuild routines alive across scene loads.
class LocRoutineHost : public engine::Component {};

// Everything that UseAssets throws away in one go. Both tables are null until the first switch,
// and each rebuild replaces them with new objects instead of clearing the old ones.
struct LEState {
    std::shared_ptr<ILanguageAssets> assets;
    std::vector<std::shared_ptr<LanguageFile>> languageFiles;
    std::vector<LEManager::LangChangeAction> localOnLanguageChanged;
    std::shared_ptr<LocTable> locDict;
    std::shared_ptr<LocTable> locDictEnglish;
    std::string locSet;
    std::shared_ptr<LanguageFile> englishFile;
    std::shared_ptr<LanguageFile> currentFile;
    // Bumped by every rebuild; a rebuild overtaken by a newer one stops quietly.
    std::uint64_t generation = 0;
    engine::Handle<engine::GameObject> host;
    // "code|key" of each key a partial translation lacked, said once.
    std::set<std::string> fallbacksSaid;
};

// A null pointer means that no state has been made yet. The local static avoids any dependence on
// the order in which other files' globals are initialised.
std::unique_ptr<LEState>& StatePtr() {
    static std::unique_ptr<LEState> state;
    return state;
}

void ParseLanguageFiles(LEState& s) {
    const auto list = nlohmann::json::parse(s.assets->LanguageFilesText());
    for (const auto& entry : list.at("languageFiles")) {
        // Filled field by field because the constructor that takes a path looks up the language
        // name through State(), which does not exist yet at this point and would start MakeState
        // again.
        auto file = std::make_shared<LanguageFile>();
        file->name = entry.value("name", "");
        file->path = entry.value("path", "");
        file->code = entry.value("code", "");
        file->isCurrentlySupported = entry.value("isCurrentlySupported", false);
        s.languageFiles.push_back(std::move(file));
    }
}

// Builds a new state and also resets the public statics of LEManager, which live outside LEState
// and would otherwise keep their values from the state before.
void MakeState(std::shared_ptr<ILanguageAssets> assets) {
    auto s = std::make_unique<LEState>();
    s->assets = std::move(assets);
    LEManager::LOC_PATH = engine::Paths::DataDir() + "/Languages";
    LEManager::IsInitialized = false;
    LEManager::ShowMissingKeys = false;
    LEManager::debugShowKey = LEManager::debugShowShortKey = LEManager::debugTextRed = false;
    LEManager::keyToYelow.clear();
    LEManager::nameToYelow.clear();
    // An unreadable list must not stop the state from being made, since State() has to return one.
    // Entries read before the error stay in the list.
    try {
        ParseLanguageFiles(*s);
    } catch (const std::exception& e) {
        engine::Log::Error("Could not read the language list");
        engine::Log::Exception(e);
    }
    for (auto& file : s->languageFiles)
        if (file->code == "en-US") {
            s->englishFile = file;
            break;
        }
    // The state has to be in place before English is loaded: LoadLanguage asks
    // LEManager::Assets(), which goes through State() and would otherwise build a second state.
    StatePtr() = std::move(s);
    if (StatePtr()->englishFile) StatePtr()->englishFile->LoadLanguage();
}

LEState& State() {
    if (!StatePtr()) MakeState(std::make_shared<FolderLanguageAssets>(engine::Paths::DataDir() + "/Languages"));
    return *StatePtr();
}

// Returns the component that runs the rebuild routines, and makes a new object when the old one
// has been destroyed and its handle gives null.
engine::Component* Host(LEState& s) {
    if (engine::GameObject* go = s.host.Get())
        if (auto* host = go->GetComponent<LocRoutineHost>()) return host;
    s.host = engine::GameObject::Create("LEManager");
    engine::DontDestroyOnLoad(s.host);
    return s.host.Get()->AddComponent<LocRoutineHost>();
}

// Copies instead of sharing the file's table, which keeps the notes out and leaves the shown texts
// in place when the file is unloaded. A file that never got a table throws, and Rebuild logs it.
void CopyKeys(const std::shared_ptr<LanguageFile>& file, LocTable& into) {
    if (!file || !file->keys) throw std::runtime_error("language " + (file ? file->code : std::string("?")) + " has no key table");
    for (const auto& [key, text] : *file->keys)
        if (!IsNoteKey(key)) into.try_emplace(key, text);
}

// Fills the tables of one switch. They are passed in rather than read from the state, because a
// later switch may have put others there by the time the loads end.
engine::Routine Rebuild(std::shared_ptr<LanguageFile> file, std::uint64_t generation,
                        std::shared_ptr<LocTable> locDict, std::shared_ptr<LocTable> english,
                        AsyncTaskSource<> done) {
    // A routine ended early (its host destroyed) leaves the task cancelled
    // rather than running for ever.
    struct CancelUnfinished {
        AsyncTaskSource<> source;
        // Runs on the normal way out too, after SetResult, so it relies on a finished source
        // keeping its result.
        ~CancelUnfinished() { source.SetCanceled(); }
    } cancelUnfinished{done};
    try {
        // Asset loads finish on a later frame; so does the switch, even when
        // the texts are already at hand.
        co_yield nullptr;
        // State() is asked again after each wait instead of holding a reference across yields,
        // since UseAssets can replace the state between frames.
        std::shared_ptr<LanguageFile> englishFile = State().englishFile;
        if (englishFile && englishFile->asyncOperationHandle.IsValid())
            while (!englishFile->OnLanguageLoaded()) co_yield nullptr;
        if (file->asyncOperationHandle.IsValid())
            while (!file->OnLanguageLoaded()) co_yield nullptr;
        // Example: switch 1 is still waiting when switch 2 raises the generation to 2. Routine 1
        // then finds 2 instead of 1 and skips the copy and the event, so subscribers hear only of
        // the newer language.
        if (State().generation == generation) {
            CopyKeys(file, *locDict);
            CopyKeys(englishFile, *english);
            LEManager::IsInitialized = true;
            // Comes after both copies, because subscribers fetch their texts during this call and
            // need the full tables.
            LEManager::LanguageChanged();
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Log::Error(fmt::format("Could not load loc file from {0}", file->path));
    }
    // Reached after a logged error and after being overtaken as well: a finished task means that
    // the routine has ended, not that the language was loaded.
    done.SetResult();
}

std::string Wrap(std::string_view color, const std::string& text) {
    return "<color=" + std::string(color) + ">" + text + "</color>";
}

// Spelled out by range so that the result does not depend on the locale and bytes of UTF-8
// letters, which may be negative as char, simply end a token.
bool IsTokenChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// ---- assets ---------------------------------------------------------------------

std::string FolderLanguageAssets::LanguageFilesText() {
    std::string text;
    if (!ReadFile(folder_ + "/LanguageFiles.json", text))
        throw std::runtime_error("missing " + folder_ + "/LanguageFiles.json");
    return text;
}

// Reads at once and returns a task that is already finished. A missing file is reported through
// the task, so LoadLanguage does not throw and OnLanguageLoaded handles the failure.
AsyncTask<std::string> FolderLanguageAssets::LoadText(const std::string& code) {
    AsyncTaskSource<std::string> source;
    std::string text;
    if (ReadFile(folder_ + "/" + code + std::string(LEManager::kFileExtension), text)) source.SetResult(std::move(text));
    else source.SetException(std::make_exception_ptr(std::runtime_error("no language asset " + code)));
    return source.Task();
}

// ---- LanguageFile -------------------------------------------------------------------

LanguageFile::LanguageFile(std::string filePath) : path(std::move(filePath)) {
    // The file name without folder and extension is the language code, and the name lookup below
    // depends on it.
    code = std::filesystem::path(path).stem().string();
    name = LEManager::returnLangName(code);
    isCurrentlySupported = std::find(SUPPORTED_LANGS.begin(), SUPPORTED_LANGS.end(), code) != SUPPORTED_LANGS.end();
}

// Only starts the load; the keys arrive when OnLanguageLoaded is polled. isLoaded is set here
// already, so a second call during the load does not start another one.
void LanguageFile::LoadLanguage() {
    if (isLoaded) return;
    isLoaded = true;
    loadHandled_ = false;
    asyncOperationHandle = LEManager::Assets().LoadText(code);
}

// Polled once a frame by Rebuild. True means there is nothing left to wait for, which includes a
// failed load, so callers must look at keys to know whether texts arrived.
bool LanguageFile::OnLanguageLoaded() {
    if (!asyncOperationHandle.IsValid() || loadHandled_) return true;
    if (!asyncOperationHandle.IsCompleted()) return false;
    // Set before the parse, so a result is worked through once and malformed JSON throws on one
    // poll only.
    loadHandled_ = true;
    if (asyncOperationHandle.IsFaulted() || asyncOperationHandle.IsCanceled()) {
        // Lets a later LoadLanguage try again.
        isLoaded = false;
        engine::Log::Error("Loading language failed");
        return true;
    }
    engine::Log::Warning("Loaded language " + code);
    auto table = std::make_shared<LocTable>();
    const auto doc = nlohmann::json::parse(asyncOperationHandle.Result());
    // Values that are not strings are kept as their JSON text, so the number 5 becomes "5".
    for (const auto& [key, value] : doc.items())
        table->insert_or_assign(key, value.is_string() ? value.get<std::string>() : value.dump());
    keys = std::move(table);
    return true;
}

void LanguageFile::UnloadLanguage() {
    // English stays in memory because each rebuild copies it as the fallback table.
    if (code == "en-US") return;
    engine::Log::Warning("Unloaded language " + code);
    isLoaded = false;
    keys = std::make_shared<LocTable>();
    asyncOperationHandle = {};
    loadHandled_ = false;
    LEManager::Assets().Release(code);
}

// ---- lookups ------------------------------------------------------------------------

bool LEManager::GetLocString(std::string_view key, std::string& text) {
    text.clear();
    if (key.empty()) return false;
    LEState& s = State();
    if (s.locDict) {
        auto it = s.locDict->find(key);
        if (it != s.locDict->end() && !it->second.empty()) {
            text = it->second;
            return true;
        }
    }
    if (s.locDictEnglish) {
        auto it = s.locDictEnglish->find(key);
        if (it != s.locDictEnglish->end()) {
            // A partial translation (the packaged Polish one) shows English
            // where it has no text: expected, said once per key. A text that
            // English itself lacks is a fault of the packaged data.
            if (s.locSet != "en-US" && !it->second.empty()) {
                if (s.fallbacksSaid.insert(s.locSet + "|" + std::string(key)).second)
                    engine::Log::Info("missing key=" + std::string(key) + " in " + s.locSet + ": English shown");
            } else {
                engine::Log::Error("missing keyCount");
                engine::Log::Error("missing key=" + std::string(key));
                engine::Log::Info("Geting english no emty");
            }
            text = it->second;
            return true;
        }
    }
    if (ShowMissingKeys) text = fmt::format(fmt::runtime(kUnsetKeyMarker), key);
    return false;
}

// Unlike GetLocString this asks the current language only, logs nothing and accepts an empty text
// as found.
bool LEManager::TryGet(std::string_view key, std::string& text) {
    text.clear();
    LEState& s = State();
    if (!s.locDict) return false;
    auto it = s.locDict->find(key);
    if (it == s.locDict->end()) return false;
    text = it->second;
    return true;
}

std::string LEManager::Get(std::string_view key, LangChangeAction OnLanguageChange) {
    // The pointer to the parameter is valid long enough, as Lookup stores a copy of the callback
    // before it returns.
    return Lookup(key, 0, OnLanguageChange ? &OnLanguageChange : nullptr);
}

// The shared path of Get and of the token replacement. Nested calls pass a greater depth and no
// callback, so one Get registers its callback once however many tokens the text holds.
std::string LEManager::Lookup(std::string_view key, int depth, const LangChangeAction* onChange) {
    if (debugShowKey) return std::string(key);
    if (debugShowShortKey) {
        const auto dot = key.rfind('.');
        // Keeps the dot: "text.descriptions.spck_axe" is shown as ".spck_axe".
        return std::string(dot == std::string_view::npos ? key : key.substr(dot));
    }
    std::string text;
    GetLocString(key, text);
    ReplaceSpck(text, depth);
    if (debugTextRed) text = Wrap("red", text);
    if (!nameToYelow.empty() && text == nameToYelow) text = Wrap("yellow", text);
    if (!keyToYelow.empty() && keyToYelow == key) text = Wrap("yellow", text);
    if (onChange) AddLocalOnLanguageChanged(*onChange);
    return text;
}

void LEManager::ReplaceSpck(std::string& text) { ReplaceSpck(text, 0); }

// Replaces each spck_ token by the text of its description key. In "Use spck_axe now" the token
// spans 4 to 12, "Use " is copied, "text.descriptions.spck_axe" is looked up, and " now" follows
// after the loop.
void LEManager::ReplaceSpck(std::string& text, int depth) {
    std::size_t at = text.find(kSpck);
    if (at == std::string::npos) return;
    // Descriptions may contain tokens themselves, and one that leads back to itself would recurse
    // without end. At the limit the text stays as it is.
    if (depth >= kMaxSpckDepth) {
        engine::Log::Error("spck_ tokens nested deeper than " + std::to_string(kMaxSpckDepth) +
                           " levels, left as they are: " + text);
        return;
    }
    std::string out;
    std::size_t done = 0;
    while (at != std::string::npos) {
        std::size_t end = at + kSpck.size();
        while (end < text.size() && IsTokenChar(text[end])) ++end;
        if (end == at + kSpck.size()) {  // "spck_" alone is no token
            // done is not moved here, so the bare prefix is copied along with the next stretch of
            // plain text.
            at = text.find(kSpck, end);
            continue;
        }
        out.append(text, done, at - done);
        std::string key(kDescriptions);
        key.append(text, at, end - at);
        out += Lookup(key, depth + 1, nullptr);
        done = end;
        at = text.find(kSpck, end);
    }
    out.append(text, done, std::string::npos);
    text = std::move(out);
}

// The argument has to include its own spck_ prefix, as only "text.descriptions." is put in front.
std::string LEManager::EvalSpck(std::string_view spckKey) {
    return Lookup(std::string(kDescriptions) + std::string(spckKey), 0, nullptr);
}

std::string LEManager::GetFormatArgs(std::string_view key, fmt::format_args values) {
    std::string text;
    // A missing key returns before formatting, so the marker, if shown, is not taken for a format
    // string.
    if (!GetLocString(key, text)) return text;
    try {
        // The text is only ever a runtime format over the given arguments: fmt
        // checks every placeholder against them and throws instead of reading past.
        return fmt::vformat(text, values);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Invalid numbers of params, was passed to string.Format - Key {0}", key));
        engine::Log::Error(e.what());
        // With arguments that do not fit, the player sees the text with its placeholders instead
        // of nothing.
        return text;
    }
}

// ---- switching ----------------------------------------------------------------------

const std::string& LEManager::CurrentLocSet() { return State().locSet; }

// Setting the current code again does nothing; ReloadLocSet is the way to repeat a rebuild. The
// new code is visible through CurrentLocSet at once, before its texts have arrived.
void LEManager::SetCurrentLocSet(const std::string& value) {
    LEState& s = State();
    if (value == s.locSet) return;
    std::shared_ptr<LanguageFile> found;
    for (auto& file : s.languageFiles)
        if (file->code == value) {
            found = file;
            break;
        }
    if (!found) {
        engine::Log::Error("There is no language file for code: " + value);
        // A language we don't ship must not leave every label empty: fall
        // back to English, which is always packaged.
        if (value != "en-US") SetCurrentLocSet("en-US");
        return;
    }
    s.locSet = value;
    if (s.currentFile) s.currentFile->UnloadLanguage();
    s.currentFile = found;
    found->LoadLanguage();
    TaskExtensions::WrapErrors(LoadLocSetAsync(found));
}

AsyncTask<> LEManager::LoadLocSetAsync(std::shared_ptr<LanguageFile> languageFile) {
    AsyncTaskSource<> done;
    LEState& s = State();
    s.locDict = std::make_shared<LocTable>();
    s.locDictEnglish = std::make_shared<LocTable>();
    // Raised before the null check, so a call without a file also overtakes a rebuild that is
    // still waiting.
    const std::uint64_t generation = ++s.generation;
    if (!languageFile) {
        done.SetException(std::make_exception_ptr(std::invalid_argument("LoadLocSetAsync without a language file")));
        return done.Task();
    }
    Host(s)->StartRoutine(Rebuild(std::move(languageFile), generation, s.locDict, s.locDictEnglish, done));
    return done.Task();
}

// Starts no new load: the tables are filled again from the file's keys and the change event
// follows.
void LEManager::ReloadLocSet() {
    LEState& s = State();
    if (s.currentFile) TaskExtensions::WrapErrors(LoadLocSetAsync(s.currentFile));
}

void LEManager::LanguageChanged() {
    // With no subscriber the one-shot callbacks do not run either and stay queued.
    if (OnLanguageChanged.SubscriberCount() == 0) return;
    OnLanguageChanged.Invoke();
    // Callbacks added while these run wait for the next change.
    std::vector<LangChangeAction> pending;
    // Taken out first because a callback may call Get with a new callback, and adding to the
    // vector being walked would invalidate the loop.
    pending.swap(State().localOnLanguageChanged);
    for (auto& action : pending) action();
}

void LEManager::AddLocalOnLanguageChanged(LangChangeAction action) {
    if (action) State().localOnLanguageChanged.push_back(std::move(action));
}

std::size_t LEManager::PendingLocalCallbacks() { return State().localOnLanguageChanged.size(); }

// ---- tables and files -----------------------------------------------------------------

const LocTable* LEManager::LocDict() { return State().locDict.get(); }

const LocTable* LEManager::LocDictEnglish() { return State().locDictEnglish.get(); }

std::vector<std::string> LEManager::GetAllKeys() {
    std::vector<std::string> keys;
    if (const LocTable* table = LocDict())
        for (const auto& entry : *table) keys.push_back(entry.first);
    return keys;
}

// Counts keys that contain the given text anywhere, not only at the start: "news." matches both
// "news.1" and "oldnews.2".
int LEManager::getKeysNumber(std::string_view key) {
    int n = 0;
    if (const LocTable* table = LocDict())
        for (const auto& entry : *table) n += entry.first.find(key) != std::string::npos ? 1 : 0;
    return n;
}

const std::vector<std::shared_ptr<LanguageFile>>& LEManager::GetLanguageFiles() { return State().languageFiles; }

// An unknown code gives 0 as well, so 0 alone does not prove a match, and with an empty list it is
// no valid index.
int LEManager::GetFileIndex(std::string_view code) {
    const auto& files = GetLanguageFiles();
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i]->code == code) return static_cast<int>(i);
    return 0;
}

std::vector<std::shared_ptr<LanguageFile>> LEManager::GetFilesFromDirectory(const std::string& directory) {
    std::vector<std::string> paths;
    std::error_code ec;
    // With the error code a missing folder yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.is_regular_file() && entry.path().extension().string() == LEManager::kFileExtension)
            paths.push_back(std::filesystem::absolute(entry.path()).string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    std::vector<std::shared_ptr<LanguageFile>> files;
    for (auto& path : paths) files.push_back(std::make_shared<LanguageFile>(path));
    return files;
}

std::string LEManager::getPath(const std::string& loc) {
    // Called for its side effect: LOC_PATH is set when the state is made.
    State();
    const std::string onDisk = LOC_PATH + "/" + loc + std::string(kFileExtension);
    std::error_code ec;
    if (std::filesystem::exists(onDisk, ec)) return onDisk;
    // The fallback path is not checked, so the returned file may not exist.
    return engine::Paths::DataDir() + "/CustomLanguages/" + loc + std::string(kFileExtension);
}

std::string LEManager::returnLangName(const std::string& langKey) {
    const std::string key = "lang." + langKey;
    std::string name = Get(key);
    if (!name.empty()) return name;
    // The file's own language may not be loaded, so its name is searched for line by line without
    // parsing the whole file. A file that cannot be opened gives no lines and the code itself is
    // returned.
    std::ifstream in(getPath(langKey));
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(key) == std::string::npos) continue;
        std::vector<std::string> pieces;
        std::string piece;
        std::istringstream split(line);
        // A line "lang.fr-FR": "Français", splits at the colon into two pieces, and trimming the
        // second leaves Français. A name that contains a colon would end there.
        while (std::getline(split, piece, ':'))
            if (!piece.empty()) pieces.push_back(piece);
        if (pieces.size() < 2) continue;
        std::string value = pieces[1];
        const auto trim = [](char c) { return c == '"' || c == ' ' || c == '\t' || c == ',' || c == '\r'; };
        while (!value.empty() && trim(value.front())) value.erase(value.begin());
        while (!value.empty() && trim(value.back())) value.pop_back();
        return value;
    }
    return langKey;
}

void LEManager::Reset() { State(); }

void LEManager::UseAssets(std::shared_ptr<ILanguageAssets> assets) {
    StatePtr().reset();
    // Subscribers go with the old state. Localize notices the lost connection on its next call and
    // subscribes again.
    OnLanguageChanged.Clear();
    MakeState(std::move(assets));
}

ILanguageAssets& LEManager::Assets() { return *State().assets; }
