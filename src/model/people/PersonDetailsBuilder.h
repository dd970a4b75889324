#pragma once
// The builder of generated persons: it draws what the caller leaves unset
// with the population mix of the current city. Apart from PersonDetails.h so
// that the team members' kinds, which only set a hat on it, need not see the
// person's pictures and their loads.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TestOverride.h"
#include "model/people/PeopleEnums.h"

class FacesDatabase;
class NamesDatabase;
class PersonDetails;

// Upper bounds compared with one uniform number in [0, 1].
struct PeopleChances {
    float White = 0.33f;
    float Afam = 0.66f;
    float Female = 0.33f;
    float Child = 0.1f;
    float Teen = 0.3f;
    float Old = 0.5f;
    float Hat = 0.15f;

    // Race defaults, the rest from the configuration.
    static PeopleChances FromConfig();
    // Districts' race shares in percent (white, afam); an empty list keeps
    // the default race mix.
    static PeopleChances CreatePeopleChances(const std::vector<std::pair<float, float>>& whiteAfamPercents);
};

class PersonDetailsBuilder {
public:
    static PeopleChances chances;
    static std::shared_ptr<NamesDatabase> names;
    // The faces of the scene; none in headless tools and tests.
    static FacesDatabase* faces;
    // The game's stored wife and daughter (none outside a game).
    static TestOverride<std::shared_ptr<PersonDetails>(PeopleEnums::CustomPersonDetails)> specialPersons;

    // Asks for one of the game's special persons instead of a new one.
    PeopleEnums::CustomPersonDetails customPersonDetails = PeopleEnums::CustomPersonDetails::NONE;

    // Country of the first district with one; "Default" without.
    static void InitializeNames(const std::vector<std::string>& districtIsoCodes,
                                const std::vector<std::pair<float, float>>& whiteAfamPercents);
    static void InitializeNames(const std::string& countryIsoCode);

    PersonDetailsBuilder& SetName(std::string v) { name = std::move(v); return *this; }
    PersonDetailsBuilder& SetSurame(std::string v) { surname = std::move(v); return *this; }
    PersonDetailsBuilder& SetRace(PeopleEnums::Race v) { race = v; return *this; }
    PersonDetailsBuilder& SetAge(PeopleEnums::Age v) { age = v; return *this; }
    PersonDetailsBuilder& SetGender(PeopleEnums::Sex v) { sex = v; return *this; }
    PersonDetailsBuilder& SetRank(int v) { rank = v; return *this; }
    PersonDetailsBuilder& SetCriminal(bool v) { isCriminal = v; return *this; }
    PersonDetailsBuilder& SetPhoto(const std::string& faceSetId);
    // Only over no hat or a civil one.
    PersonDetailsBuilder& SetHatIfNull(::HatType v) {
        if (hatType == ::HatType::NONE || hatType == ::HatType::CIVIL) hatType = v;
        return *this;
    }
    PersonDetailsBuilder& WithoutHat() { hatType = ::HatType::NONE; return *this; }
    PersonDetailsBuilder& WithoutSurname() { randomizeSurname = false; return *this; }
    PersonDetailsBuilder& SetMaskName(std::string v) { maskName = std::move(v); return *this; }
    ::HatType HatType() const { return hatType; }

    std::shared_ptr<PersonDetails> Build();

private:
    std::string name, surname, photoReferenceAddress, photoId, hatReferenceAddress;
    PeopleEnums::Race race = PeopleEnums::Race::NONE;
    PeopleEnums::Age age = PeopleEnums::Age::NONE;
    PeopleEnums::Sex sex = PeopleEnums::Sex::NONE;
    int rank = 0;
    bool isCriminal = false, randomizeSurname = true;
    ::HatType hatType = ::HatType::CIVIL;
    std::string maskName = "any";
};
