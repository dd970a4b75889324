/*
 * Registers a person's looks for reflection, orders and prints them, and makes their non-criminal
 * twin on demand.
 */
#include "model/people/AppearanceType.h"

#include <tuple>

#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"

CR_REGISTER(AppearanceType);

void AppearanceType::Describe(engine::ClassBuilder<AppearanceType>& c) {
    c.field("race", &AppearanceType::race);
    c.field("sex", &AppearanceType::sex);
    c.field("age", &AppearanceType::age);
    c.field("voiceSet", &AppearanceType::voiceSet);
    c.field("isCriminal", &AppearanceType::isCriminal);
}

bool AppearanceType::operator<(const AppearanceType& o) const {
    // Compares the same four fields as operator==, so looks that differ just in voiceSet count as
    // equal here too.
    return std::tie(age, race, sex, isCriminal) < std::tie(o.age, o.race, o.sex, o.isCriminal);
}

std::string AppearanceType::ToString() const {
    auto n = [](auto v) { return engine::typeOf<decltype(v)>()->EnumNameOf(static_cast<std::int64_t>(v)); };
    return n(race) + ", " + n(sex) + ", " + n(age) + (isCriminal ? ", CRIMINAL" : "");
}

const AppearanceType& AppearanceType::NonCriminalVersion() const {
    if (!isCriminal) return *this;
    // Kept after the first call, so the voice set, drawn anew as 0 or 1 rather than copied, stays
    // the same on later calls.
    if (!nonCriminalVersion) {
        nonCriminalVersion = std::make_shared<AppearanceType>();
        nonCriminalVersion->race = race;
        nonCriminalVersion->sex = sex;
        nonCriminalVersion->age = age;
        nonCriminalVersion->voiceSet = GameRandom::Shared().Range(0, VoiceSetAmount);
    }
    return *nonCriminalVersion;
}
