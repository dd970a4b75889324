/*
 * Loads a packaged XML list of incident multipliers and applies it to an incident's base
 * popularity. Load fetches the text and hands it to Read, which deserializes it by the names given
 * in the Describe methods and turns non-finite multipliers into 0. ScalePopularity then walks the
 * entries and asks GetMultiplier for each factor. A failed read is logged and ends in an empty
 * list, never a null pointer, and an empty list leaves every popularity as it was.
 */
#include "city/districttypes/DistrictTypeListData.h"

#include <cmath>
#include <exception>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"

CR_REGISTER(IncidentWithDistrictTypesMultiplier);
CR_REGISTER(DistrictTypeListData);

void IncidentWithDistrictTypesMultiplier::Describe(engine::ClassBuilder<IncidentWithDistrictTypesMultiplier>& c) {
    c.field("incidentId", &IncidentWithDistrictTypesMultiplier::incidentId).mark(XmlAttribute{"id"});
    c.field("parkMultiplier", &IncidentWithDistrictTypesMultiplier::parkMultiplier).mark(XmlAttribute{"park"});
    c.field("industialMultiplier", &IncidentWithDistrictTypesMultiplier::industialMultiplier)
        .mark(XmlAttribute{"industrial"});
    // The file has to spell the attribute exactly as this string does, so the data and this line
    // change together.
    c.field("buisnessMultiplier", &IncidentWithDistrictTypesMultiplier::buisnessMultiplier)
        .mark(XmlAttribute{"buisness"});
    c.field("residentialMultiplier", &IncidentWithDistrictTypesMultiplier::residentialMultiplier)
        .mark(XmlAttribute{"residential"});
    c.field("slumsMultiplier", &IncidentWithDistrictTypesMultiplier::slumsMultiplier).mark(XmlAttribute{"slums"});
}

void DistrictTypeListData::Describe(engine::ClassBuilder<DistrictTypeListData>& c) {
    c.field("IncidentsWithDistrictTypesMultiplier", &DistrictTypeListData::IncidentsWithDistrictTypesMultiplier)
        .mark(XmlElement{"incident"});
}

// The comparison is exact and case-sensitive: "Park" matches no key, logs an error and yields 0,
// which ScalePopularity takes as "do not scale".
float IncidentWithDistrictTypesMultiplier::GetMultiplier(std::string_view districtType) const {
    if (districtType == DistrictTypeListData::PARK) return parkMultiplier;
    if (districtType == DistrictTypeListData::BUISNESS) return buisnessMultiplier;
    if (districtType == DistrictTypeListData::INDUSTRIAL) return industialMultiplier;
    if (districtType == DistrictTypeListData::RESIDENTIAL) return residentialMultiplier;
    if (districtType == DistrictTypeListData::MIXED) return 0;
    engine::Log::Error("District type " + std::string(districtType) + " is not supported");
    return 0;
}

namespace {
// The XML reader keeps "INF" and "NaN" (its own format writes them); a
// multiplier must be a number, or every popularity it touches turns to NaN.
void FiniteOrZero(float& value, const char* attribute, const std::string& id, const std::string& source) {
    if (std::isfinite(value)) return;
    engine::Log::Warning("District types " + source + ": incident '" + id + "' has a non-finite " + attribute +
                         " multiplier, read as 0");
    value = 0;
}
}  // namespace

std::shared_ptr<DistrictTypeListData> DistrictTypeListData::Read(std::string_view text, const std::string& source) {
    // Stays null both when the reader throws and when it returns no object or one of another type,
    // so one check after the try block covers each failure.
    std::shared_ptr<DistrictTypeListData> list;
    try {
        XmlSerializer reader(engine::typeOf<DistrictTypeListData>(), {});
        reader.WithRoot("districtTypes");
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        engine::ObjectRef obj = reader.Deserialize(std::span<const std::uint8_t>(bytes, text.size()));
        // The aliasing constructor shares ownership with the deserialized object, which therefore
        // outlives the local reference.
        if (auto* read = obj ? obj.As<DistrictTypeListData>() : nullptr)
            list = std::shared_ptr<DistrictTypeListData>(obj.shared(), read);
    } catch (const std::exception& e) {
        engine::Log::Error("District types " + source + " could not be read: " + e.what());
    }
    if (!list) {
        // After an exception this is a second line for the same document; an empty text adds none
        // here.
        if (!text.empty()) engine::Log::Error("District types " + source + " could not be read");
        return std::make_shared<DistrictTypeListData>();
    }
    for (auto& entry : list->IncidentsWithDistrictTypesMultiplier) {
        FiniteOrZero(entry.parkMultiplier, "park", entry.incidentId, source);
        FiniteOrZero(entry.industialMultiplier, "industrial", entry.incidentId, source);
        FiniteOrZero(entry.buisnessMultiplier, "buisness", entry.incidentId, source);
        FiniteOrZero(entry.residentialMultiplier, "residential", entry.incidentId, source);
        FiniteOrZero(entry.slumsMultiplier, "slums", entry.incidentId, source);
    }
    return list;
}

std::shared_ptr<DistrictTypeListData> DistrictTypeListData::Load() {
    // FILE_NAME brings its own slash, so the path becomes "Config/districtTypes.xml".
    const std::string path = std::string("Config") + FILE_NAME;
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("District types file " + path + " is missing");
        return std::make_shared<DistrictTypeListData>();
    }
    return Read(*text, path);
}

float DistrictTypeListData::ScalePopularity(const std::string& incidentId, float base, std::string_view districtType,
                                            bool ignoredInDistrict) const {
    if (districtType.empty() || districtType == MIXED || ignoredInDistrict) return base;
    float popularity = base;
    // The loop does not stop at the first match, so repeated entries multiply: a base of 4 with
    // entries of 1.5 and 2 gives 12.
    for (const auto& entry : IncidentsWithDistrictTypesMultiplier) {
        if (entry.incidentId != incidentId) continue;
        const float multiplier = entry.GetMultiplier(districtType);
        // A multiplier of 0 or below is skipped rather than applied, so 0 in the file cannot
        // switch an incident off.
        if (multiplier > 0) popularity *= multiplier;
    }
    return popularity;
}
