#pragma once
// The incident catalogue's records as the XML incident lists (and the call
// files) carry them: an incident type is a template whose values, and those
// of its scenes, persons, works, dialog and report lines, are set by scripts
// held as text. Type scripts run when the catalogue loads; element scripts
// are parsed once when read and run when a live incident is built.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "foundation/expressions/ExprParsedOrRaw.h"
#include "mapdata/poi/PoiType.h"

class IncidentPopularities;
class ParsedIncidentTags;

// The base of every scripted element of a type. Documents carry the three
// scripts as the attributes "properties", "actionOnEnd" and "actionOnIgnore";
// storing a text parses it once under the element's id.
class GenericIncidentElementTemplate {
public:
    static void Describe(engine::ClassBuilder<GenericIncidentElementTemplate>& c);

    GenericIncidentElementTemplate() = default;
    // An element made in code: active, with the given script after that.
    GenericIncidentElementTemplate(std::string id, const std::string& properties);
    virtual ~GenericIncidentElementTemplate() = default;

    const std::string& PropertiesXml() const { return properties.raw; }
    void SetPropertiesXml(std::string text);
    const std::string& ActionOnEndXml() const { return actionOnEnd.raw; }
    void SetActionOnEndXml(std::string text);
    const std::string& ActionOnIgnoreXml() const { return actionOnIgnore.raw; }
    void SetActionOnIgnoreXml(std::string text);

    std::string id;
    ExprParsedOrRaw properties;
    ExprParsedOrRaw actionOnEnd;
    ExprParsedOrRaw actionOnIgnore;
};

using ElementTemplates = std::vector<std::shared_ptr<GenericIncidentElementTemplate>>;

// One scene of a type: its on-site items and helpers by kind, the point
// kind it needs and its on-site background.
class IncidentSceneTemplate : public GenericIncidentElementTemplate {
public:
    static void Describe(engine::ClassBuilder<IncidentSceneTemplate>& c);
    using GenericIncidentElementTemplate::GenericIncidentElementTemplate;

    ElementTemplates suspects;
    ElementTemplates injured;
    ElementTemplates dead;
    ElementTemplates techWork;
    ElementTemplates fireWork;
    ElementTemplates policeWork;
    ElementTemplates medicalWork;
    ElementTemplates waypoints;
    ElementTemplates timers;
    ElementTemplates searchWork;
    ElementTemplates squad;
    ElementTemplates defuseBombWork;
    ElementTemplates initializers;
    ElementTemplates zombies;
    std::string poiType;
    std::string onsiteBackgroundId;
};

// A timer of a call, started when the call rings.
class DialogTimer : public GenericIncidentElementTemplate {
public:
    static void Describe(engine::ClassBuilder<DialogTimer>& c);
    using GenericIncidentElementTemplate::GenericIncidentElementTemplate;

    float time = 0;
    bool isActive = true;
    std::string timerName;
};

// One line of a call's dialog and the ids of the lines its answers lead to.
class IncidentDialogOptionTemplate : public GenericIncidentElementTemplate {
public:
    static void Describe(engine::ClassBuilder<IncidentDialogOptionTemplate>& c);
    using GenericIncidentElementTemplate::GenericIncidentElementTemplate;

    std::string option1;
    std::string option2;
    std::string option3;
    std::string callOperator;
    std::string texten;
    bool isActive = true;
    bool possibilityToUse911 = false;
    bool possibilityToUse112 = false;
    std::vector<std::string> options;
};

class IncidentDialogTemplate {
public:
    static void Describe(engine::ClassBuilder<IncidentDialogTemplate>& c);

    std::vector<std::shared_ptr<IncidentDialogOptionTemplate>> options;
    std::vector<std::shared_ptr<DialogTimer>> dialogTimers;
};

// A named element; here one after-action report line.
class IncidentElement {
public:
    static void Describe(engine::ClassBuilder<IncidentElement>& c);

    std::string id;
};

class AfterActionReports {
public:
    static void Describe(engine::ClassBuilder<AfterActionReports>& c);

    std::vector<std::shared_ptr<IncidentElement>> items;
};

// One catalogue entry. Shared: the generators, the spawner and every live
// incident refer to the same object.
class IncidentType : public std::enable_shared_from_this<IncidentType> {
public:
    static void Describe(engine::ClassBuilder<IncidentType>& c);
    // Point kind names are upper-cased with this culture's rules.
    static constexpr const char* kPoiCulture = "en-US";

    IncidentType();

    // After reading: a missing scene list becomes an empty one.
    void OnRead();
    // The point kind each scene needs (ROAD for a scene that names none), at
    // most one per scene; names are forgiven their blanks and letter case
    // with a warning, a name of no kind adds nothing.
    std::vector<PoiType> GetPOIRequired() const;
    // A new popularity record with this type's popularity as its base (and
    // this type, when it is held by a shared pointer).
    std::shared_ptr<IncidentPopularities> GetPopularity();

    std::string id;
    std::string properties;
    std::shared_ptr<GenericIncidentElementTemplate> init;
    std::vector<std::shared_ptr<IncidentSceneTemplate>> scenes;
    std::shared_ptr<IncidentDialogTemplate> dialog;
    std::shared_ptr<AfterActionReports> aar;
    std::string actionOnEnd;
    std::vector<std::string> type;
    std::vector<std::string> tag;
    float timeToReact = 0;
    float opinionEffect = 0;
    float onIgnore = 0;
    float popularity = 0;
    float popularityInEvent = 0;
    int32_t callLevel = -1;
    float visibility = 0;
    bool isScenario = false;
    bool isSolvable = true;
    int32_t searchSize = 0;
    float timeToSetLocation = 240;
    bool forceStart = false;
    bool isLocationSet = false;
    float timeToExpired = 35;
    int32_t lastDuty = 0;
    int64_t stage = 0;
    std::string loadPath;
    // Set when the catalogue has loaded; never read from a document.
    std::shared_ptr<ParsedIncidentTags> parsedTags;
};

// An incident list file (root element "incidentTypes"). Its script may switch
// the whole list off.
class IncidentTypeList {
public:
    static void Describe(engine::ClassBuilder<IncidentTypeList>& c);

    void OnRead();

    bool active = true;
    std::string id;
    std::string properties;
    std::vector<std::shared_ptr<IncidentType>> items;
};

// The incident entries of a call file (root element "data").
class IncidentListData {
public:
    static void Describe(engine::ClassBuilder<IncidentListData>& c);

    // The text (UTF-8) read as a list; none when its root is another
    // registered class. A document that is not well-formed, has another root,
    // or is too large or too deep raises SerializationError (the caller logs
    // it against its file).
    static std::shared_ptr<IncidentListData> FromString(const std::string& text, const std::string& fileName);
    void OnRead() {}

    std::vector<std::shared_ptr<IncidentType>> items;
    std::string id;
};
