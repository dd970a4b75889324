// The stage's copies of a scene's people: what the stage's lists and
// tooltips read of a person (looks, name, weapon) comes over from the
// scene's element.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "incidents/live/IncidentElements.h"
#include "model/people/PersonDetails.h"
#include "onsite/items/ElementRecords.h"

namespace {

// Sets only the name; the other looks keep their defaults.
std::shared_ptr<PersonDetails> Person(const std::string& fullName) {
    auto person = std::make_shared<PersonDetails>();
    person->fullName = fullName;
    return person;
}

// Builds a suspect or an injured person from the same fields. The fixed id lets the test check
// that it is carried over too.
template <class Element>
std::shared_ptr<Element> Armed(const std::string& fullName, const std::string& weapon) {
    auto element = std::make_shared<Element>();
    element->id = "person";
    element->personDetails = Person(fullName);
    element->weapon = weapon;
    return element;
}

// One shape for the values under test, so both kinds of record go through the same checks.
struct Copied {
    std::shared_ptr<PersonDetails> details;
    std::string fullName, weapon;
};

// The casts give null for the wrong kind. A record that is neither yields an empty result, which
// then fails the comparison with the person's looks.
Copied Of(const OnsiteItemRecord& record) {
    if (const SuspectRecord* s = record.AsSuspect()) return {s->personDetails, s->fullName, s->weapon};
    if (const InjuredRecord* i = record.AsInjured()) return {i->personDetails, i->fullName, i->weapon};
    return {};
}

}  // namespace

TEST(ElementRecords, APersonsRecordCarriesTheLooksNameAndWeapon) {
    const std::shared_ptr<IncidentOnsiteItem> people[] = {Armed<IncidentSuspect>("Ada Stone", "eq_knife"),
                                                          Armed<IncidentInjured>("Bo Lind", "eq_pistol")};
    for (const auto& element : people) {
        // The cast is valid because the array holds just a suspect and an injured person; an
        // element that is no person must not be added to it.
        const auto* person = static_cast<const IncidentPerson*>(element.get());
        std::shared_ptr<OnsiteItemRecord> record = RecordOf(element);
        ASSERT_TRUE(record);
        const Copied copied = Of(*record);
        // This compares pointers: the record shares the element's looks, and an equal copy would
        // fail.
        EXPECT_EQ(copied.details, person->personDetails) << record->ClassName();
        EXPECT_EQ(copied.fullName, person->personDetails->fullName) << record->ClassName();
        EXPECT_EQ(copied.weapon, person->weapon) << record->ClassName();
        EXPECT_EQ(record->id, "person");
    }
    // Without looks the record has none and no name; nothing else to read.
    auto plain = std::make_shared<IncidentInjured>();
    // Clears the looks explicitly, so the case holds whatever a new element starts with.
    plain->personDetails.reset();
    std::shared_ptr<OnsiteItemRecord> record = RecordOf(plain);
    ASSERT_TRUE(record && record->AsInjured());
    EXPECT_FALSE(record->AsInjured()->personDetails);
    EXPECT_TRUE(record->AsInjured()->fullName.empty());
    // No element gives no record, without an error.
    EXPECT_FALSE(RecordOf(nullptr));
}
