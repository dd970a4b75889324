#pragma once
// A person's looks: race, sex, age, the criminal flag and the voice set.
#include <memory>
#include <string>

#include "engine/reflect/ReflectFwd.h"
#include "model/people/PeopleEnums.h"

class AppearanceType {
public:
    static void Describe(engine::ClassBuilder<AppearanceType>& c);
    static constexpr int VoiceSetAmount = 2;

    PeopleEnums::Race race = PeopleEnums::Race::NONE;
    PeopleEnums::Sex sex = PeopleEnums::Sex::NONE;
    PeopleEnums::Age age = PeopleEnums::Age::NONE;
    int voiceSet = 0;
    bool isCriminal = false;

    // Voice set not compared.
    bool operator==(const AppearanceType& o) const {
        return age == o.age && race == o.race && sex == o.sex && isCriminal == o.isCriminal;
    }
    bool operator<(const AppearanceType& o) const;
    std::string ToString() const;
    // The same looks without the criminal flag, made once.
    const AppearanceType& NonCriminalVersion() const;

private:
    mutable std::shared_ptr<AppearanceType> nonCriminalVersion;
};
