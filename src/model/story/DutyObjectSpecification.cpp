/*
 * Binds the entries of a story module to their stored form and converts their duty lists between
 * text and DutyDays objects. The three classes share the two helpers below: a getter renders the
 * current list, and a setter parses the text into a new one. Only DutyObjectSpecification also
 * takes absolute duty numbers, which it shifts by the game's current duty while reading, so the
 * game's state at that moment decides the result.
 */
#include "model/story/DutyObjectSpecification.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"
#include "model/game/LevelDataHelper.h"

CR_REGISTER(DutyObjectSpecification);
CR_REGISTER(TimeOfDaySpecification);
CR_REGISTER(DutyWeatherSpecification);

namespace {
// The pointer stays null when no list was ever read, and that gives an empty text here.
std::string ListText(const std::shared_ptr<DutyDays>& days) { return days ? days->GetString() : std::string(); }

// Builds a new list instead of refilling the old one, so whoever still holds the old pointer keeps
// unchanged numbers. If the text is malformed, Init throws before the caller assigns anything and
// the entry keeps its former list.
std::shared_ptr<DutyDays> ReadList(const std::string& text) {
    auto days = std::make_shared<DutyDays>();
    days->Init(text);
    return days;
}
}  // namespace

void DutyObjectSpecification::Describe(engine::ClassBuilder<DutyObjectSpecification>& c) {
    c.field("id", &DutyObjectSpecification::id).mark(XmlAttribute{});
    c.field("order", &DutyObjectSpecification::order).mark(XmlAttribute{});
    c.field("timeToStart", &DutyObjectSpecification::timeToStart).mark(XmlAttribute{});
    c.field("parameters", &DutyObjectSpecification::parameters).mark(XmlElement{"params"});
    // The list object is registered next to its two text properties. All three work on the same
    // member, so whichever is set last decides the list.
    c.field("DutyDays", &DutyObjectSpecification::DutyDays);
    c.property("dutyDaysXml", &DutyObjectSpecification::dutyDaysXml, &DutyObjectSpecification::SetDutyDaysXml)
        .mark(XmlAttribute{"dutyDays"});
    c.property("dutyDaysAbsXml", &DutyObjectSpecification::dutyDaysAbsXml,
               &DutyObjectSpecification::SetDutyDaysAbsXml)
        .mark(XmlAttribute{"dutyDaysAbs"});
}

std::string DutyObjectSpecification::dutyDaysXml() const { return ListText(DutyDays); }
void DutyObjectSpecification::SetDutyDaysXml(const std::string& text) { DutyDays = ReadList(text); }
std::string DutyObjectSpecification::dutyDaysAbsXml() const { return ListText(DutyDays); }

void DutyObjectSpecification::SetDutyDaysAbsXml(const std::string& text) {
    // Inside this class the plain name DutyDays means the member, so the type needs the leading
    // colons.
    auto days = std::make_shared<::DutyDays>();
    // On duty 12 the text "12,14" is stored as 0 and 2. A negative duty number is raised to 0,
    // since subtracting -1 would move every entry one duty later.
    days->Init(text, std::max(LevelDataHelper::DutyNumber(), 0));
    DutyDays = std::move(days);
}

void TimeOfDaySpecification::Describe(engine::ClassBuilder<TimeOfDaySpecification>& c) {
    c.field("isNight", &TimeOfDaySpecification::isNight).mark(XmlAttribute{});
    c.field("DutyDays", &TimeOfDaySpecification::DutyDays);
    c.property("dutyDaysXml", &TimeOfDaySpecification::dutyDaysXml, &TimeOfDaySpecification::SetDutyDaysXml)
        .mark(XmlAttribute{"dutyDays"});
}

std::string TimeOfDaySpecification::dutyDaysXml() const { return ListText(DutyDays); }
void TimeOfDaySpecification::SetDutyDaysXml(const std::string& text) { DutyDays = ReadList(text); }

void DutyWeatherSpecification::Describe(engine::ClassBuilder<DutyWeatherSpecification>& c) {
    c.field("scriptedWeather", &DutyWeatherSpecification::scriptedWeather);
    c.field("order", &DutyWeatherSpecification::order).mark(XmlAttribute{});
    c.field("DutyDays", &DutyWeatherSpecification::DutyDays);
    c.property("dutyDaysXml", &DutyWeatherSpecification::dutyDaysXml, &DutyWeatherSpecification::SetDutyDaysXml)
        .mark(XmlAttribute{"dutyDays"});
}

std::string DutyWeatherSpecification::dutyDaysXml() const { return ListText(DutyDays); }
void DutyWeatherSpecification::SetDutyDaysXml(const std::string& text) { DutyDays = ReadList(text); }
