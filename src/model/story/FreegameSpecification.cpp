/*
 * Registers the free-game settings of a story module and the text names of the two enums they use.
 * The names given here are independent of the C++ identifiers, so renaming an enumerator leaves
 * its text name alone, while changing a string changes the name that data has to use.
 */
#include "model/story/FreegameSpecification.h"

#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"

CR_REGISTER(FreegameTier);
CR_REGISTER(DontAnswerCalls);
CR_REGISTER(FreegameSpecification);

void Describe(engine::EnumBuilder<FreegameTier>& e) {
    e.value("CONTROL", FreegameTier::CONTROL);
    e.value("PRIMARY", FreegameTier::PRIMARY);
    e.value("SECONDARY", FreegameTier::SECONDARY);
    e.value("TERTIARY", FreegameTier::TERTIARY);
    e.value("SIDE_MISSION", FreegameTier::SIDE_MISSION);
}

void Describe(engine::EnumBuilder<DontAnswerCalls>& e) {
    e.value("NO_CHANGES", DontAnswerCalls::NO_CHANGES);
    e.value("REMOVE_CALLS", DontAnswerCalls::REMOVE_CALLS);
    e.value("DONT_GENERATE", DontAnswerCalls::DONT_GENERATE);
}

void FreegameSpecification::Describe(engine::ClassBuilder<FreegameSpecification>& c) {
    c.field("tier", &FreegameSpecification::tier).mark(XmlAttribute{});
    // The default range of 0 to 999 stands when a module gives no bounds.
    c.field("SMLevelFloor", &FreegameSpecification::SMLevelFloor).mark(XmlAttribute{});
    c.field("SMLevelCeiling", &FreegameSpecification::SMLevelCeiling).mark(XmlAttribute{});
    c.field("weatherTag", &FreegameSpecification::weatherTag).mark(XmlAttribute{});
    c.field("lonelySM", &FreegameSpecification::lonelySM).mark(XmlAttribute{});
    c.field("dontReloadSM", &FreegameSpecification::dontReloadSM).mark(XmlAttribute{});
    c.field("ActiveIf", &FreegameSpecification::ActiveIf).mark(XmlAttribute{});
    c.field("userCanDeactivate", &FreegameSpecification::userCanDeactivate).mark(XmlAttribute{});
    // The member has the same name as its enum type; qualified with the class, it means the
    // member.
    c.field("DontAnswerCalls", &FreegameSpecification::DontAnswerCalls).mark(XmlAttribute{});
    // Registered without the attribute mark the other fields carry, because this is the player's
    // choice and not part of the module's own definition.
    c.field("userHasDeactivated", &FreegameSpecification::userHasDeactivated);
}
