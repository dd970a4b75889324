/*
 * Gives the looks, hat and mask enumerations their names for the reflection layer and draws random
 * looks. Each Describe overload ties a text name to an enum value, while the three Random methods
 * share one helper that skips NONE. The draws go through the shared game random source, so they
 * advance the same sequence as the other users of that source.
 */
#include "model/people/PeopleEnums.h"

#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"

CR_REGISTER(PeopleEnums::Race);
CR_REGISTER(PeopleEnums::Age);
CR_REGISTER(PeopleEnums::Sex);
CR_REGISTER(HatType);
CR_REGISTER(MaskType);

void Describe(engine::EnumBuilder<PeopleEnums::Race>& e) {
    using R = PeopleEnums::Race;
    e.name("Race").value("NONE", R::NONE).value("AFAM", R::AFAM).value("ASIAN", R::ASIAN).value("WHITE", R::WHITE);
}
void Describe(engine::EnumBuilder<PeopleEnums::Age>& e) {
    using A = PeopleEnums::Age;
    e.name("Age").value("NONE", A::NONE).value("ADULT", A::ADULT).value("CHILD", A::CHILD).value("OLD", A::OLD);
    e.value("TEEN", A::TEEN);
}
void Describe(engine::EnumBuilder<PeopleEnums::Sex>& e) {
    using S = PeopleEnums::Sex;
    e.name("Sex").value("NONE", S::NONE).value("FEMALE", S::FEMALE).value("MALE", S::MALE);
}
void Describe(engine::EnumBuilder<HatType>& e) {
    static const char* names[] = {"NONE", "MEDIC", "POLICE", "POLICE_SERGEANT", "FIRE", "HEAVY_FIRE",
                                  "FIRE_SERGEANT", "ARMY", "MEDIC_DOCTOR", "CIVIL", "DISPATCHER", "SWAT",
                                  "RIOT", "BOMB", "RADIOACTIVE", "PANDEMIC"};
    // The position in the table is the enum value, so the names have to stay in the order of
    // HatType; a new hat needs its name here and a higher bound.
    for (int i = 0; i < 16; ++i) e.value(names[i], static_cast<HatType>(i));
}
void Describe(engine::EnumBuilder<MaskType>& e) {
    e.value("none", MaskType::none).value("any", MaskType::any).value("MASK", MaskType::MASK);
}

namespace {
// 1..count, the values after NONE.
template <class E>
E AfterNone(int count) {
    // Range excludes its upper bound, hence the + 1: a count of 3 draws 1, 2 or 3.
    return static_cast<E>(GameRandom::Shared().Range(1, count + 1));
}
}  // namespace

PeopleEnums::Race PeopleEnums::RandomRace() { return AfterNone<Race>(3); }
PeopleEnums::Age PeopleEnums::RandomAge() { return AfterNone<Age>(4); }
PeopleEnums::Sex PeopleEnums::RandomSex() { return AfterNone<Sex>(2); }
