/*
 * Builds the catalogue of incident types, a map from id to shared type object, out of XML list
 * texts. ReadLists gathers the texts, and Init loads them one by one, choosing the reader by
 * content: LoadIncidentTypes deserializes a list and runs its scripts, while
 * LoadLegacyIncidentTypes translates flat report attributes into a type with one scene. Both fill
 * the same map, so the order of the texts decides what a repeated id does. Init also makes the
 * script engine and the scopes the scripts see, so it comes before the lookups and before
 * SetPopularities, which changes the types in place.
 */
#include "incidents/catalogue/IncidentTypes.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <span>
#include <stdexcept>
#include <system_error>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameBudget.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/serialization/Serializer.h"
#include "incidents/catalogue/ParsedIncidentTags.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"

using engine::Log;

CR_REGISTER(ExpressionsData);

void ExpressionsData::Describe(engine::ClassBuilder<ExpressionsData>& c) {
    // Init fills this field, and LoadIncidentTypes passes the object as a scope to the list's own
    // script; type scripts do not get it.
    c.field("weather", &ExpressionsData::weather);
}

namespace {
namespace fs = std::filesystem;

constexpr std::string_view kBlanks = " \t\r\n";

// Gives a view into the caller's text, so it lives no longer than that text. Text of blanks alone
// gives an empty view, which both number parsers refuse.
std::string_view Trim(std::string_view text) {
    const std::size_t b = text.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    return text.substr(b, text.find_last_not_of(kBlanks) - b + 1);
}

// A plain integer: blanks around and a sign allowed. Malformed text is a
// fault of the list read, refused as such.
int32_t ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    // from_chars takes a minus but no plus, so the plus is removed by hand: " +5 " gives 5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: "5.0" stops at the point and is refused, as are empty text
    // and a number beyond 32 bits.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw SerializationError("Input string '" + std::string(text) + "' is not a whole number");
    return value;
}

template <class T>
engine::Value Scope(const std::shared_ptr<T>& object) {
    return engine::Value(engine::ObjectRef::Of(object));
}

void RunScript(QuorvaneExpressions& exp, const ExprContext& context, const std::string& script) {
    if (script.empty()) return;
    const ExprValue result = exp.Run(context, script, true);
    // A script that reaches nothing gives the error marker: the entry is as
    // broken as one whose script throws.
    if (result == QuorvaneExpressions::ERROR()) throw std::runtime_error("Script execution error in: " + script);
}

// The lower-case name of every point kind, in their order (NONE first).
const std::vector<std::pair<std::string, PoiType>>& LowerPoiNames() {
    // Built once, on first use, from the reflected enum. Only A to Z are lowered, so the result
    // does not depend on the locale.
    static const std::vector<std::pair<std::string, PoiType>> names = [] {
        std::vector<std::pair<std::string, PoiType>> out;
        for (const auto& [name, value] : engine::typeOf<PoiType>()->enumMembers) {
            std::string lower = name;
            for (char& ch : lower)
                if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            out.emplace_back(std::move(lower), static_cast<PoiType>(value));
        }
        return out;
    }();
    return names;
}

// Returns a pointer into the list, valid while the list is unchanged; null means the attribute is
// absent, which callers tell apart from an empty value.
const std::string* Find(const IncidentTypes::Attributes& attributes, std::string_view name) {
    for (const auto& [n, v] : attributes)
        if (n == name) return &v;
    return nullptr;
}

// An absent attribute reads as empty text. For a number that is a fault, since the parsers refuse
// empty text; for type and tag it simply gives an empty entry.
std::string Required(const IncidentTypes::Attributes& attributes, std::string_view name) {
    const std::string* value = Find(attributes, name);
    return value ? *value : std::string();
}

// A required number of a report, the attribute named when it is none.
template <class Parse>
auto NumberOf(const IncidentTypes::Attributes& attributes, std::string_view name, Parse parse) {
    try {
        return parse(Required(attributes, name));
    } catch (const SerializationError& e) {
        throw SerializationError(std::string(name) + ": " + e.what());
    }
}

// The search goes on behind the inserted text, so a replacement is never itself searched again.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

IncidentTypes::IncidentTypes() : cityFunc(QuorvaneExpressions::EMPTY_FUNC_LIB()) {}
IncidentTypes::~IncidentTypes() = default;

std::vector<IncidentTypes::TextAndName> IncidentTypes::ReadLists(const std::string& rootFolder,
                                                                 const std::string& folder) {
    std::vector<TextAndName> pairs;
    const fs::path root(rootFolder);
    const fs::path relative(folder);
    // The folder is joined to the root below, and joining an absolute path would discard the root
    // altogether. A backslash is refused too, because where it is no separator "..\x" would count
    // as one plain name and pass the test for "..". So "db/lists" is accepted, "/db" and
    // "db/../.." are not.
    const bool confined = !folder.empty() && relative.is_relative() && !relative.has_root_name() &&
                          folder.find('\\') == std::string::npos &&
                          std::none_of(relative.begin(), relative.end(), [](const fs::path& p) { return p == ".."; });
    if (!confined) {
        Log::Error("Incident list folder refused: " + folder);
        return pairs;
    }
    std::error_code ec;
    std::vector<fs::path> files;
    // Only the folder itself is listed, not its subfolders. If listing fails midway, the files
    // found so far are still read.
    for (fs::directory_iterator it(root / relative, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".xml") files.push_back(it->path());
    if (ec) Log::Warning("Incident list folder " + folder + " cannot be listed: " + ec.message());
    // Directory iteration has no fixed order. Sorting by file name makes loading repeatable, which
    // matters because a later list replaces an entry with the same id.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        // The size is tested before the text is read into memory; a file that fails is left out
        // and the others still load.
        if (fs::file_size(file, ec) > kMaxListBytes || ec) {
            Log::Warning("Incident list " + name + " is larger than " + std::to_string(kMaxListBytes) + " bytes");
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        pairs.emplace_back(std::move(text), name);
    }
    return pairs;
}

engine::Routine IncidentTypes::InitMetod(engine::Value func, std::shared_ptr<WeatherForecast> weather,
                                         std::shared_ptr<LevelData> levelData) {
    std::vector<TextAndName> pairs = ReadLists(engine::Resources::Root(), DevSection<IncidentsConfig>().incidentsDB);
    co_yield Init(std::move(func), std::move(weather), std::move(levelData), std::move(pairs));
}

// The parameters are taken by value because this is a coroutine: they must live in its frame
// across the yields, where a reference could outlast the caller's object.
engine::Routine IncidentTypes::Init(engine::Value func, std::shared_ptr<WeatherForecast> weather,
                                    std::shared_ptr<LevelData>, std::vector<TextAndName> pairs) {
    // Made before the loop because LoadIncidentTypes and RunTypeScripts dereference it.
    exp = std::make_unique<QuorvaneExpressions>();
    cityFunc = func.IsNone() ? QuorvaneExpressions::EMPTY_FUNC_LIB() : std::move(func);
    exprData = std::make_shared<ExpressionsData>();
    exprData->weather = std::move(weather);
    engine::FrameBudget budget;
    for (const auto& [text, name] : pairs) {
        // A failure costs at most the rest of its own file: entries stored before the throw stay
        // in the catalogue and the next text is tried.
        try {
            if (IsLegacyIncidentType(text, "reportTypes"))
                LoadLegacyIncidentTypes(text);
            else
                LoadIncidentTypes(text, name);
        } catch (const std::exception& e) {
            Log::Info(fmt::format("Failed to load {0}", name));
            Log::Warning(e.what());
        }
        // The budget is looked at between texts only, so one long list is still loaded within a
        // single step.
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
    }
    // Done once all texts are loaded, so that tags set by type scripts are included and types
    // replaced by a later list are not parsed for nothing. Legacy types get theirs here as well.
    for (const auto& [id, type] : incidentTypes)
        if (type) type->parsedTags = std::make_shared<ParsedIncidentTags>(*type);
}

// Looks at the first element under the root, whatever the root is called. Text that is too large
// or malformed answers false on purpose of the flow in Init: it then goes to LoadIncidentTypes,
// which raises the error that gets logged.
bool IncidentTypes::IsLegacyIncidentType(const std::string& text, const std::string& startElement) {
    if (text.size() > kMaxListBytes) return false;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto)) return false;
    pugi::xml_node first = doc.document_element().first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    return first && startElement == first.name();
}

void IncidentTypes::LoadIncidentTypes(const std::string& text, const std::string& fileName) {
    Log::Info("Loading incident types... \n ");
    Log::Info("dataFileName=" + fileName);
    if (text.size() > kMaxListBytes) throw SerializationError("Document too large: " + std::to_string(text.size()));
    XmlSerializer reader = Serializer::GetVerboseXmlParser(engine::typeOf<IncidentTypeList>(), fileName);
    reader.WithRoot("incidentTypes");
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    engine::ObjectRef obj = reader.Deserialize(std::span<const std::uint8_t>(bytes, text.size()));
    auto* raw = obj ? obj.As<IncidentTypeList>() : nullptr;
    if (!raw) throw SerializationError("No incident list in " + fileName);
    // Shares ownership with the deserialized object while pointing at it as a list, so the list
    // stays alive for as long as this pointer does.
    std::shared_ptr<IncidentTypeList> list(obj.shared(), raw);
    list->OnRead();
    // Runs before the active flag is tested, since the script may change that flag. A throw here
    // leaves the whole list out, unlike a fault in a single entry.
    if (!list->properties.empty()) RunScript(*exp, ExprContext{cityFunc, Scope(list), Scope(exprData)}, list->properties);
    if (!list->active) {
        Log::Info("Skipping inactive incident list");
        return;
    }
    if (!list->items.empty()) {
        Log::Info("incidentsList.items.Length=" + std::to_string(list->items.size()));
        for (const std::shared_ptr<IncidentType>& entry : list->items) {
            if (!entry) continue;
            try {
                // Both steps come before the entry is stored, so an entry whose script or
                // searchWork value fails never enters the map, and an earlier one with its id
                // stays. The id is read after the scripts have run.
                RunTypeScripts(*entry);
                CheckIfSearch(*entry);
                incidentTypes[entry->id] = entry;
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Cannot initialize incident {0}", entry->id));
                Log::Warning(e.what());
            }
        }
    }
    Log::Info("Loading incident types COMPLETE! types no: " + std::to_string(incidentTypes.size()));
}

void IncidentTypes::RunTypeScripts(IncidentType& type) {
    const engine::Value entry(engine::ObjectRef::Of(&type));
    RunScript(*exp, ExprContext{entry, cityFunc}, type.properties);
    RunScript(*exp, ExprContext{entry, cityFunc}, type.actionOnEnd);
}

// Turns a searchWork assignment in a scene's script into a search element. It reads the script as
// text because element scripts run only when a live incident is built. For "a = 1; searchWork =
// 5;" the second piece yields 5, and the scene gets one element with "workAmount = 5;
// onsiteItemType= SEARCH;".
void IncidentTypes::CheckIfSearch(IncidentType& type) {
    for (const auto& scene : type.scenes) {
        if (!scene) continue;
        const std::string& script = scene->properties.raw;
        if (script.find("searchWork") == std::string::npos) continue;
        std::size_t at = 0;
        while (at <= script.size()) {
            std::size_t end = script.find(';', at);
            if (end == std::string::npos) end = script.size();
            const std::string_view piece = std::string_view(script).substr(at, end - at);
            // Steps past the semicolon. For the last piece this lands beyond the script's size,
            // which ends the loop.
            at = end + 1;
            if (piece.find("searchWork") == std::string_view::npos) continue;
            const std::size_t eq = piece.find('=');
            if (eq == std::string_view::npos)
                throw std::invalid_argument("No value for searchWork in '" + std::string(piece) + "'");
            std::string_view value = piece.substr(eq + 1);
            // Cuts at a second equals sign, so only the text between the first two is parsed.
            // Anything but a whole number throws, and the caller then drops the entry.
            value = value.substr(0, value.find('='));
            const int32_t amount = ParseInt(value);
            // Zero or less leaves the scene's list as it was read. A positive amount replaces the
            // list, so the last such assignment counts.
            if (amount > 0)
                scene->searchWork = {std::make_shared<GenericIncidentElementTemplate>(
                    "searchWork", fmt::format("workAmount = {0}; onsiteItemType= SEARCH;", amount))};
        }
    }
}

// Follows the rules of ParseInt for a decimal number. The point is the decimal sign in any locale,
// and left-over characters refuse the text.
float IncidentTypes::ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw SerializationError("Input string '" + std::string(text) + "' is not a number");
    return value;
}

// Writes the shortest digits that read back as the same float, without exponent and free of the
// locale, as the text goes into scripts: 0.5 gives "0.5" and 1e-7 gives "0.0000001". The buffer
// holds any finite float in this form.
std::string IncidentTypes::FormatNumber(float value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

void IncidentTypes::LoadLegacyIncidentTypes(const std::string& text) {
    if (text.size() > kMaxListBytes) throw SerializationError("Document too large: " + std::to_string(text.size()));
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) throw SerializationError(std::string("Malformed XML: ") + parsed.description());
    for (pugi::xml_node element : doc.document_element().child("reportTypes").children()) {
        if (element.type() != pugi::node_element) continue;
        Attributes attributes;
        for (pugi::xml_attribute a : element.attributes()) attributes.emplace_back(a.name(), a.value());
        const std::string rawId = Required(attributes, "id");
        // A type already stored under the unprefixed id takes precedence, and the legacy report is
        // passed over silently.
        if (incidentTypes.count(rawId)) continue;

        auto type = std::make_shared<IncidentType>();
        std::string stripped = rawId;
        // Removes the marker wherever it stands: "rep_fire" becomes "legacy911_fire".
        ReplaceAll(stripped, "rep_", "");
        type->id = "legacy911_" + stripped;
        // Every fault of a report refuses it (and, as the reader ends there,
        // the rest of its file) with the report's id in the message.
        try {
            // Different raw ids can end up equal, as "rep_fire" and "fire" do. The second is
            // refused rather than replacing the first.
            if (incidentTypes.count(type->id))
                throw SerializationError("an item with the same key has already been added: " + type->id);
            type->type = {Required(attributes, "type")};
            type->tag = {Required(attributes, "tag")};
            type->timeToReact = NumberOf(attributes, "timeToReact", ParseFloat);
            type->opinionEffect = NumberOf(attributes, "opinionEffect", ParseFloat);
            type->popularity = NumberOf(attributes, "popularity", ParseFloat);
            type->visibility = NumberOf(attributes, "visibility", ParseFloat);
            type->aar = std::make_shared<AfterActionReports>();
            type->searchSize = NumberOf(attributes, "searcharea", ParseInt);

            auto scene = std::make_shared<IncidentSceneTemplate>();
            scene->id = type->id + "_scene";
            std::string poiName = "building";
            // The attribute may be just part of a kind's name: the first kind in enum order that
            // contains it wins. The exact word "building" skips the search so that no other name
            // containing it can be taken, and a poi that matches nothing keeps "building".
            if (const std::string* poi = Find(attributes, "poi"); poi && *poi != "building") {
                for (const auto& [lower, kind] : LowerPoiNames())
                    if (lower.find(*poi) != std::string::npos) {
                        poiName = lower;
                        break;
                    }
            }
            scene->SetPropertiesXml("isActive=1;location = AtPOI(" + poiName + ");");
            // The full attribute list goes along with each attribute, because a suspect's script
            // draws on others such as bill and fightRisk, wherever they stand in the element.
            for (const auto& [name, value] : attributes) ParseLegacyIncidentAttribute(name, value, *scene, attributes);
            type->scenes = {scene};
        } catch (const SerializationError& e) {
            throw SerializationError(fmt::format("Legacy incident report '{0}' refused: {1}", rawId, e.what()));
        }
        // Stored only when the report is complete, so a refused one leaves nothing behind while
        // those before it remain.
        incidentTypes[type->id] = type;
    }
    Log::Info("Loading legacy incident types COMPLETE! types no: " + std::to_string(incidentTypes.size()));
}

void IncidentTypes::ParseLegacyIncidentAttribute(const std::string& name, const std::string& value,
                                                 IncidentSceneTemplate& scene, const Attributes& element) {
    // Attributes are recognised by a part of their name, so variants share a branch and the first
    // branch that matches is taken. Names that match none are ignored.
    const auto contains = [&name](std::string_view part) { return name.find(part) != std::string::npos; };
    // Each person is built with a script of its own: a count is checked
    // before any is made.
    const auto personCount = [&name, &value] {
        int32_t count = 0;
        try {
            count = ParseInt(value);
        } catch (const SerializationError& e) {
            throw SerializationError(name + ": " + e.what());
        }
        if (count < 0 || count > kMaxScenePersons)
            throw SerializationError(fmt::format("{0}: {1} persons, a scene holds 0 to {2}", name, count, kMaxScenePersons));
        return count;
    };
    if (contains("criminalsNumber")) {
        const int32_t count = personCount();
        // Each matching attribute builds the list anew, so of two the later one decides. The index
        // keeps ids apart: "criminalsNumber" with 2 gives "criminalsNumber0" and
        // "criminalsNumber1".
        scene.suspects.clear();
        for (int32_t j = 0; j < count; ++j) {
            auto suspect = std::make_shared<GenericIncidentElementTemplate>(name + std::to_string(j), "");
            SetPropertiesForSuspect(*suspect, element);
            scene.suspects.push_back(std::move(suspect));
        }
    } else if (contains("injuried")) {
        const int32_t count = personCount();
        // Only the exact name "injuriedLight" gets the higher health range; every other name
        // containing "injuried" gets the lower one.
        const char* hp = name == "injuriedLight" ? "hp = [0.5, 0.9];" : "hp = [0.1, 0.5];";
        scene.injured.clear();
        for (int32_t i = 0; i < count; ++i)
            scene.injured.push_back(std::make_shared<GenericIncidentElementTemplate>(
                name + std::to_string(i), fmt::format("onsiteItemType = {0};", "INJURED") + hp));
    } else if (contains("techwork")) {
        // Work amounts are copied into the script as written and not parsed as numbers here,
        // unlike the person counts.
        scene.techWork = {std::make_shared<GenericIncidentElementTemplate>(
            "", "workAmount = " + value + "; onsiteItemType= TECH;")};
    } else if (contains("firework")) {
        scene.fireWork = {std::make_shared<GenericIncidentElementTemplate>(
            "", "workAmount = " + value + "; onsiteItemType= FIRE;")};
    } else if (contains("bombwork")) {
        scene.defuseBombWork = {std::make_shared<GenericIncidentElementTemplate>(
            "", fmt::format("workAmount = {0}; onsiteItemType = {1};", value, "BOMB"))};
    }
}

// Translates the report's crime attributes into script assignments; an absent attribute adds no
// assignment.
void IncidentTypes::SetPropertiesForSuspect(GenericIncidentElementTemplate& suspect, const Attributes& element) {
    std::string script;
    // billRange is a width added to bill, not an upper bound: bill 100 with billRange 50 gives
    // "bill = [100, 150];". With billRange present, bill must be a number too, or the report is
    // refused.
    if (Find(element, "billRange")) {
        const float bill = ParseFloat(Required(element, "bill"));
        const float range = ParseFloat(Required(element, "billRange"));
        script += fmt::format("bill = [{0}, {1}];", FormatNumber(bill), FormatNumber(bill + range));
    } else if (const std::string* bill = Find(element, "bill")) {
        script += "bill = " + *bill + ";";
    }
    if (const std::string* chance = Find(element, "prisonChance")) {
        const float p = ParseFloat(*chance);
        // Exactly 1 becomes a fixed value, anything else a range from zero: 0.4 gives "prison = [0
        // , 0.4];".
        script += p != 1.0f ? "prison = [0 , " + FormatNumber(p) + "];" : std::string("prison = 1;");
    }
    if (const std::string* risk = Find(element, "fightRisk")) script += "aggressiveness = [0, " + *risk + "];";
    if (const std::string* armed = Find(element, "criminalsArmed")) {
        const float a = ParseFloat(*armed);
        // The two weights add up to 1: criminalsArmed 0.25 gives "weapon = [0.75:e_fist |
        // 0.25:e_pistol];".
        script += "weapon = [" + FormatNumber(1 - a) + ":e_fist | " + FormatNumber(a) + ":e_pistol];";
    }
    // Appended, so the text the constructor put there stays in front.
    suspect.properties = suspect.properties + script;
}

// Hands out the catalogue's own shared object, so changes to it are seen everywhere. An unknown id
// is logged and gives null, which callers have to expect.
std::shared_ptr<IncidentType> IncidentTypes::GetIncidentTypeByID(const std::string& id) const {
    const auto it = incidentTypes.find(id);
    if (it == incidentTypes.end()) {
        Log::Error("No such ID! " + id);
        return nullptr;
    }
    return it->second;
}

// The vector is a new one, but its pointers lead to the catalogue's own types.
std::vector<std::shared_ptr<IncidentType>> IncidentTypes::GetIncidentTypes() const {
    std::vector<std::shared_ptr<IncidentType>> out;
    out.reserve(incidentTypes.size());
    for (const auto& [id, type] : incidentTypes) out.push_back(type);
    return out;
}

std::vector<std::string> IncidentTypes::GetIncidentTypeIds() const {
    std::vector<std::string> out;
    out.reserve(incidentTypes.size());
    for (const auto& [id, type] : incidentTypes) out.push_back(id);
    return out;
}

void IncidentTypes::SetPopularities(const LevelData& levelData) {
    // With nothing stored, the popularities from the lists stay, even when the setting below asks
    // for zeros.
    if (levelData.incidentPopularities.empty()) return;
    // Zeroing comes before the stored values are applied. With the setting on, a type without a
    // stored value therefore ends at 0; with it off, it keeps its own.
    if (levelData.devSettings && levelData.devSettings->incidentNullPopularities)
        for (const auto& [id, type] : incidentTypes)
            if (type) type->popularity = 0;
    for (const std::shared_ptr<IncidentType>& entry : levelData.incidentPopularities) {
        if (!entry) continue;
        const auto it = incidentTypes.find(entry->id);
        if (it == incidentTypes.end() || !it->second) {
            // A stored id the packaged catalogue no longer has must not stop
            // every duty start.
            Log::Warning("Stored popularity of incident type " + entry->id + " skipped: the catalogue has no such type");
            continue;
        }
        it->second->popularity = entry->popularity;
        Log::Info(entry->id + " popularity: " + FormatNumber(entry->popularity));
    }
}
