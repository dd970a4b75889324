#pragma once
// The store of portrait, hat, mask and rank pictures (by address and name)
// and the rules that choose them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "engine/core/Seam.h"
#include "model/people/AppearanceType.h"
#include "model/people/PeopleEnums.h"

struct FacesSet {
    static void Describe(engine::ClassBuilder<FacesSet>& c);
    AppearanceType appearance;
    std::vector<std::string> spriteReferencesGUID;
};

struct FacesById {
    static void Describe(engine::ClassBuilder<FacesById>& c);
    std::string id;
    std::vector<std::string> spriteReferencesGUID;
};

struct MasksSprites {
    static void Describe(engine::ClassBuilder<MasksSprites>& c);
    static constexpr const char* NO_MASK = "none";
    static constexpr const char* ANY_MASK = "any";
    std::vector<std::string> masks, teamMemberMasks, civilMasks, childMasks;

    // A mask picture name for the person, or "none". The masks know a person
    // (PersonDetails) only by its mask name, hat and age.
    template <class Person>
    std::string GetMaskName(const Person& person) const {
        return GetMaskName(person.maskName, person.hatType, person.appearance.age);
    }
    std::string GetMaskName(const std::string& maskName, HatType hatType, PeopleEnums::Age age) const;
    // Empty when no list holds the name (and for "none").
    std::string GetMaskFromName(const std::string& name) const;
};

namespace engine {
class Sprite;
}

// The pictures of the team members' hats; one provider per country.
class HatProvider {
public:
    virtual ~HatProvider() = default;
    virtual std::shared_ptr<engine::Sprite> GetHat(HatType hatType) const = 0;
};

// One picture per hat kind; civil hats are drawn elsewhere, so asking for one is an error.
class SingleHats : public HatProvider {
public:
    std::shared_ptr<engine::Sprite> medic, police, policeSergeant, swat, riot, fire, heavyFire, fireSergeant, army,
        doctor, dispatcher, bomb, radioactive, pandemic, mask;
    std::shared_ptr<engine::Sprite> GetHat(HatType hatType) const override;
    // Puts a picture in the field of that name ("medic", "policeSergeant", ...);
    // false for a name that is no field.
    bool SetPicture(const std::string& field, std::shared_ptr<engine::Sprite> picture);
};

struct HatsProviders {
    std::string id;  // country code
    std::shared_ptr<HatProvider> hatAsset;
};

// A hat provider as the faces document lists it: the picture address of each
// field of SingleHats.
struct HatPicture {
    static void Describe(engine::ClassBuilder<HatPicture>& c);
    std::string field;
    std::string address;
};
struct HatsProvidersData {
    static void Describe(engine::ClassBuilder<HatsProvidersData>& c);
    std::string id;
    std::vector<HatPicture> hats;
};

// What the hat mods bring: a provider replacing the default one, and
// providers per country (upper-case codes). Each is the default provider with
// the mod's pictures in place.
struct ModHats {
    std::shared_ptr<HatProvider> defaultHatProvider;
    std::vector<HatsProviders> countryHats;
};

class FacesDatabase {
public:
    // The portrait of looks without pictures of their own.
    static constexpr const char* DEFAULT_PHOTO = "TovrelAtlas[tovrel_1]";

    // The mods layer's hats, asked at set-up with the default provider; none
    // until the mods layer installs it.
    static SeamFn<ModHats(const std::shared_ptr<HatProvider>& defaultProvider)> loadModHats;

    // The first entry is the default.
    std::vector<HatsProviders> hatsProviderses;
    std::shared_ptr<HatProvider> teamMemberHats;
    // The provider of the city's country; the current one stays without a match.
    void InitializeHatProvider(const std::string& countryIso);
    std::shared_ptr<engine::Sprite> GetTeamMemberHat(HatType hatType) const;

    static void Describe(engine::ClassBuilder<FacesDatabase>& c);
    // The packaged faces document ("<dataDir>/Faces/faces.json"), initialised;
    // empty lists when it is missing or broken (logged).
    static FacesDatabase LoadPackaged(const std::string& dataDir);
    // The packaged resource of a picture address such as "Faces[white_male_adult_1]":
    // the name in brackets inside the faces folder. None (warning logged) for a
    // name that would leave the folder.
    static std::optional<std::string> PictureResource(const std::string& address);
    // The picture file of an address; empty when it would leave the folder.
    static std::string PictureFile(const std::string& dataDir, const std::string& address);

    std::vector<FacesSet> facesSets;
    std::vector<FacesById> facesById;
    std::vector<std::string> civilHatsSpritesReferencesAddresses;
    MasksSprites masksSprites;
    std::vector<std::string> rankSprites;
    std::vector<HatsProvidersData> hatsProvidersData;

    // Builds the lookup maps and puts the first hat provider in use, then the
    // mods' hats: their default provider replaces it, their country providers
    // are added. Call once, after the lists are filled.
    void Initialize();

    const std::vector<std::string>* GetSetAddresses(const AppearanceType& appearance) const;
    std::string RandomizeFaceAddress(const AppearanceType& appearance) const;
    std::string RandomizeFaceById(const std::string& id) const;
    std::string GetFaceAddressByOldName(const AppearanceType& appearance, const std::string& oldName,
                                        const std::string& photoId) const;
    // Empty when there is none.
    std::string RandomizeCivilHat() const;
    // The rank picture with the rank clamped to the list.
    std::string GetRankSprite(int rank) const;
    std::string GetMaskFromName(std::string name) const;
    // A picture of the faces folder by name or address, loaded once and kept;
    // none when there is no such picture.
    std::shared_ptr<engine::Sprite> Picture(const std::string& nameOrAddress) const;

    // The data folder the pictures are read from; empty: the engine's.
    std::string dataDir;

private:
    mutable std::map<std::string, std::shared_ptr<engine::Sprite>> pictures;
    std::vector<std::pair<AppearanceType, std::vector<std::string>>> appearanceFaces;
    std::map<std::string, std::vector<std::string>> idFaces;
};
