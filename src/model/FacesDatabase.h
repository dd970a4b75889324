#pragma once
// The store of portrait, hat, mask and rank pictures (by address and name)
// and the rules that choose them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/PersonDetails.h"

#include "engine/reflect/ReflectFwd.h"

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

    // A mask picture name for the person, or "none".
    std::string GetMaskName(const PersonDetails& person) const;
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
};

struct HatsProviders {
    std::string id;  // country code
    std::shared_ptr<HatProvider> hatAsset;
};

class FacesDatabase {
public:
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
    // The picture file of an address such as "Faces[white_male_adult_1]".
    static std::string PictureFile(const std::string& dataDir, const std::string& address);

    std::vector<FacesSet> facesSets;
    std::vector<FacesById> facesById;
    std::vector<std::string> civilHatsSpritesReferencesAddresses;
    MasksSprites masksSprites;
    std::vector<std::string> rankSprites;

    // Builds the lookup maps; call after the lists are filled.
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

private:
    std::vector<std::pair<AppearanceType, std::vector<std::string>>> appearanceFaces;
    std::map<std::string, std::vector<std::string>> idFaces;
};
