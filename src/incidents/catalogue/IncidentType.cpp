/*
 * Describes to the reflection system how the incident catalogue maps to XML, and turns catalogue
 * text into objects. A document enters through IncidentListData::FromString, which deserializes it
 * by these descriptions and then calls OnRead on the result. Script texts take a detour through
 * accessor properties, whose setters build the expression objects. GetPOIRequired and
 * GetPopularity later derive what a loaded type needs from its plain fields.
 */
#include "incidents/catalogue/IncidentType.h"

#include <optional>
#include <span>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprParsedOrRawReflect.h"
#include "foundation/serialization/Serializer.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "incidents/generation/IncidentPopularities.h"

namespace {
constexpr std::string_view kBlanks = " \t\r\n";

// For a space, ROAD and a newline, the first kept index is 1 and the last is 4, so 4 - 1 + 1 = 4
// characters remain. Text of blanks alone returns early, because substr would throw if given npos
// as its start.
std::string Trimmed(std::string_view text) {
    const std::size_t b = text.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    return std::string(text.substr(b, text.find_last_not_of(kBlanks) - b + 1));
}

// The en-US rules for the point kind names, which are plain ASCII.
std::string UpperEnUs(std::string text) {
    // Only a to z change, so the result does not depend on the process locale and bytes outside
    // ASCII pass through untouched.
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}
}  // namespace

CR_REGISTER(GenericIncidentElementTemplate);
CR_REGISTER(IncidentSceneTemplate);
CR_REGISTER(DialogTimer);
CR_REGISTER(IncidentDialogOptionTemplate);
CR_REGISTER(IncidentDialogTemplate);
CR_REGISTER(IncidentElement);
CR_REGISTER(AfterActionReports);
CR_REGISTER(IncidentType);
CR_REGISTER(IncidentTypeList);
CR_REGISTER(IncidentListData);

void GenericIncidentElementTemplate::Describe(engine::ClassBuilder<GenericIncidentElementTemplate>& c) {
    c.field("id", &GenericIncidentElementTemplate::id).mark(XmlAttribute{});
    // The scripts themselves stay out of documents; their texts go through
    // the accessors, which parse them once.
    c.field("properties", &GenericIncidentElementTemplate::properties).notStored();
    c.field("actionOnEnd", &GenericIncidentElementTemplate::actionOnEnd).notStored();
    c.field("actionOnIgnore", &GenericIncidentElementTemplate::actionOnIgnore).notStored();
    // The document attribute named properties belongs to this accessor, not to the field of that
    // name, which is marked as not stored. The same split holds for the two action scripts below.
    c.property("propertiesXml", &GenericIncidentElementTemplate::PropertiesXml,
               &GenericIncidentElementTemplate::SetPropertiesXml)
        .mark(XmlAttribute{"properties"});
    c.property("actionOnEndXml", &GenericIncidentElementTemplate::ActionOnEndXml,
               &GenericIncidentElementTemplate::SetActionOnEndXml)
        .mark(XmlAttribute{"actionOnEnd"});
    c.property("actionOnIgnoreXml", &GenericIncidentElementTemplate::ActionOnIgnoreXml,
               &GenericIncidentElementTemplate::SetActionOnIgnoreXml)
        .mark(XmlAttribute{"actionOnIgnore"});
}

GenericIncidentElementTemplate::GenericIncidentElementTemplate(std::string id_, const std::string& properties_)
    : id(std::move(id_)) {
    // Reads the member id, because the parameter id_ has already been moved from. The prefix makes
    // a new element active by default: "a=2" becomes "isActive=1;a=2". Text given later through
    // SetPropertiesXml replaces all of this and gets no such prefix.
    properties = ExprParsedOrRaw::Make(id, "isActive=1;" + properties_);
    actionOnEnd = ExprParsedOrRaw::Make(id, "");
    actionOnIgnore = ExprParsedOrRaw::Make(id, "");
}

// Builds a new expression with the id held at the time of the call. Setting id afterwards does not
// rebuild it, so the id has to be in place before the text; the two setters below work the same
// way.
void GenericIncidentElementTemplate::SetPropertiesXml(std::string text) {
    properties = ExprParsedOrRaw::Make(id, std::move(text));
}
void GenericIncidentElementTemplate::SetActionOnEndXml(std::string text) {
    actionOnEnd = ExprParsedOrRaw::Make(id, std::move(text));
}
void GenericIncidentElementTemplate::SetActionOnIgnoreXml(std::string text) {
    actionOnIgnore = ExprParsedOrRaw::Make(id, std::move(text));
}

void IncidentSceneTemplate::Describe(engine::ClassBuilder<IncidentSceneTemplate>& c) {
    // Brings in the id and script accessors of the base, so they need no description of their own
    // here.
    c.base<GenericIncidentElementTemplate>();
    c.field("suspects", &IncidentSceneTemplate::suspects).mark(XmlElement{"suspect"});
    c.field("injured", &IncidentSceneTemplate::injured).mark(XmlElement{"injured"});
    c.field("dead", &IncidentSceneTemplate::dead).mark(XmlElement{"dead"});
    c.field("techWork", &IncidentSceneTemplate::techWork).mark(XmlElement{"techWork"});
    c.field("fireWork", &IncidentSceneTemplate::fireWork).mark(XmlElement{"fireWork"});
    c.field("policeWork", &IncidentSceneTemplate::policeWork).mark(XmlElement{"policeWork"});
    c.field("medicalWork", &IncidentSceneTemplate::medicalWork).mark(XmlElement{"medicalWork"});
    c.field("waypoints", &IncidentSceneTemplate::waypoints).mark(XmlElement{"waypoint"});
    c.field("timers", &IncidentSceneTemplate::timers).mark(XmlElement{"timer"});
    c.field("searchWork", &IncidentSceneTemplate::searchWork).mark(XmlElement{"searchWork"});
    c.field("squad", &IncidentSceneTemplate::squad).mark(XmlElement{"squad"});
    // Documents spell this element defusalBombWork, unlike the field. The string is part of the
    // data format, so renaming the field must leave it as it is.
    c.field("defuseBombWork", &IncidentSceneTemplate::defuseBombWork).mark(XmlElement{"defusalBombWork"});
    c.field("initializers", &IncidentSceneTemplate::initializers).mark(XmlElement{"init"});
    c.field("zombies", &IncidentSceneTemplate::zombies).mark(XmlElement{"zombie"});
    c.field("poiType", &IncidentSceneTemplate::poiType).mark(XmlAttribute{"poi"});
    c.field("onsiteBackgroundId", &IncidentSceneTemplate::onsiteBackgroundId).mark(XmlAttribute{"background"});
}

void DialogTimer::Describe(engine::ClassBuilder<DialogTimer>& c) {
    c.base<GenericIncidentElementTemplate>();
    c.field("time", &DialogTimer::time);
    c.field("isActive", &DialogTimer::isActive);
    c.field("timerName", &DialogTimer::timerName);
}

void IncidentDialogOptionTemplate::Describe(engine::ClassBuilder<IncidentDialogOptionTemplate>& c) {
    c.base<GenericIncidentElementTemplate>();
    // Documents call the first option default, and callOperator further down is called operator;
    // both differ from the field names, so neither can be derived from the other.
    c.field("option1", &IncidentDialogOptionTemplate::option1).mark(XmlAttribute{"default"});
    c.field("option2", &IncidentDialogOptionTemplate::option2).mark(XmlAttribute{"option2"});
    c.field("option3", &IncidentDialogOptionTemplate::option3).mark(XmlAttribute{"option3"});
    c.field("callOperator", &IncidentDialogOptionTemplate::callOperator).mark(XmlAttribute{"operator"});
    c.field("texten", &IncidentDialogOptionTemplate::texten).mark(XmlAttribute{"texten"});
    c.field("isActive", &IncidentDialogOptionTemplate::isActive);
    c.field("possibilityToUse911", &IncidentDialogOptionTemplate::possibilityToUse911);
    c.field("possibilityToUse112", &IncidentDialogOptionTemplate::possibilityToUse112);
    c.field("options", &IncidentDialogOptionTemplate::options);
}

void IncidentDialogTemplate::Describe(engine::ClassBuilder<IncidentDialogTemplate>& c) {
    c.field("options", &IncidentDialogTemplate::options).mark(XmlElement{"dialogOption"});
    c.field("dialogTimers", &IncidentDialogTemplate::dialogTimers).mark(XmlElement{"dialogTimer"});
}

void IncidentElement::Describe(engine::ClassBuilder<IncidentElement>& c) {
    c.field("id", &IncidentElement::id).mark(XmlAttribute{});
}

void AfterActionReports::Describe(engine::ClassBuilder<AfterActionReports>& c) {
    c.field("items", &AfterActionReports::items).mark(XmlElement{"reportElement"});
}

void IncidentType::Describe(engine::ClassBuilder<IncidentType>& c) {
    c.field("id", &IncidentType::id).mark(XmlAttribute{});
    c.field("properties", &IncidentType::properties).mark(XmlAttribute{});
    c.field("init", &IncidentType::init).mark(XmlElement{"init"});
    c.field("scenes", &IncidentType::scenes).mark(XmlElement{"scene"});
    c.field("dialog", &IncidentType::dialog).mark(XmlElement{"dialog"});
    c.field("aar", &IncidentType::aar).mark(XmlElement{"aar"});
    c.field("actionOnEnd", &IncidentType::actionOnEnd).mark(XmlAttribute{});
    c.field("type", &IncidentType::type);
    c.field("tag", &IncidentType::tag);
    c.field("timeToReact", &IncidentType::timeToReact);
    c.field("opinionEffect", &IncidentType::opinionEffect);
    c.field("onIgnore", &IncidentType::onIgnore);
    c.field("popularity", &IncidentType::popularity);
    c.field("popularityInEvent", &IncidentType::popularityInEvent);
    c.field("callLevel", &IncidentType::callLevel);
    c.field("visibility", &IncidentType::visibility);
    c.field("isScenario", &IncidentType::isScenario);
    c.field("isSolvable", &IncidentType::isSolvable);
    c.field("searchSize", &IncidentType::searchSize);
    c.field("timeToSetLocation", &IncidentType::timeToSetLocation);
    c.field("forceStart", &IncidentType::forceStart);
    c.field("isLocationSet", &IncidentType::isLocationSet);
    c.field("timeToExpired", &IncidentType::timeToExpired);
    c.field("lastDuty", &IncidentType::lastDuty);
    c.field("stage", &IncidentType::stage);
    c.field("loadPath", &IncidentType::loadPath);
}

IncidentType::IncidentType() = default;

void IncidentType::OnRead() {
    // The list is held inline, so it is never missing; nothing to replace.
}

// Gives the place kinds in scene order, but not always one for each scene: null scenes and names
// that match nothing are left out, so an index into the result need not match an index into
// scenes. As an example, scenes with an empty text, "road " and an unknown name give ROAD, ROAD
// and nothing for the third.
std::vector<PoiType> IncidentType::GetPOIRequired() const {
    std::vector<PoiType> required;
    const engine::TypeInfo* kinds = engine::typeOf<PoiType>();
    const auto kindOf = [kinds](const std::string& name) -> std::optional<PoiType> {
        if (std::optional<std::int64_t> v = kinds->EnumValueOf(name)) return static_cast<PoiType>(*v);
        return std::nullopt;
    };
    for (const auto& scene : scenes) {
        if (!scene) continue;
        const std::string& text = scene->poiType;
        // A scene without a place kind is normal data and means ROAD, so nothing is logged.
        if (text.empty()) {
            required.push_back(PoiType::ROAD);
            continue;
        }
        std::optional<PoiType> kind = kindOf(text);
        // The exact name is tried first, so well-formed data logs nothing. Then come the trimmed
        // text and last the trimmed text in capitals: "road " fails twice and matches as ROAD,
        // with a warning that names the incident.
        if (!kind) {
            const std::string trimmed = Trimmed(text);
            // The assignment inside the condition is intended: kind keeps the outcome of the
            // latest attempt, which the test after this block relies on.
            if ((kind = kindOf(trimmed))) {
                engine::Log::Warning("Trim poiType for incydent " + text + ", error for incident " + id);
            } else if ((kind = kindOf(UpperEnUs(trimmed)))) {
                engine::Log::Warning("ToUpper poiType for incydent " + text + ", error for incident " + id);
            }
        }
        if (kind) {
            // The setting in the next branch silences only the error message. A scene with an
            // unknown kind is skipped either way, and the warnings above are logged regardless.
            required.push_back(*kind);
        } else if (!DevSection<OptimizationConfig>().hideDebugAnoyingLogs) {
            engine::Log::Error("There is no PoiType of type " + text + ", error for incident " + id);
        }
    }
    return required;
}

std::shared_ptr<IncidentPopularities> IncidentType::GetPopularity() {
    // Locking weak_from_this gives null when no shared_ptr owns this object, where
    // shared_from_this would throw. The result then carries the popularity text without its type.
    return std::make_shared<IncidentPopularities>(popularity, weak_from_this().lock());
}

void IncidentTypeList::Describe(engine::ClassBuilder<IncidentTypeList>& c) {
    c.field("active", &IncidentTypeList::active);
    c.field("id", &IncidentTypeList::id).mark(XmlAttribute{});
    c.field("properties", &IncidentTypeList::properties).mark(XmlAttribute{});
    c.field("items", &IncidentTypeList::items).mark(XmlElement{"incident"});
}

void IncidentTypeList::OnRead() {
    // Null entries are tolerated here, as in GetPOIRequired.
    for (const auto& item : items)
        if (item) item->OnRead();
}

void IncidentListData::Describe(engine::ClassBuilder<IncidentListData>& c) {
    c.field("items", &IncidentListData::items).mark(XmlElement{"incident"});
    c.field("id", &IncidentListData::id);
}

// Returns null when the document does not yield an IncidentListData. The file name is passed on to
// the parser and is not opened here.
std::shared_ptr<IncidentListData> IncidentListData::FromString(const std::string& text, const std::string& fileName) {
    XmlSerializer reader = Serializer::GetVerboseXmlParser(engine::typeOf<IncidentListData>(), fileName);
    reader.WithRoot("data");
    // The bytes are viewed, not copied, so text must stay alive and unchanged until Deserialize
    // returns.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    engine::ObjectRef obj;
    try {
        obj = reader.Deserialize(std::span<const std::uint8_t>(bytes, text.size()));
    } catch (const engine::InvalidCastError&) {
        // Only a failed cast is turned into null; any other exception from the reader reaches the
        // caller.
        return nullptr;
    }
    auto* list = obj ? obj.As<IncidentListData>() : nullptr;
    if (!list) return nullptr;
    // Runs after the whole document has been read, so the step sees complete items.
    list->OnRead();
    // The aliasing constructor points at list but shares ownership with obj. The object therefore
    // survives the end of this function, and no second owner is created that would delete it
    // twice.
    return std::shared_ptr<IncidentListData>(obj.shared(), list);
}
