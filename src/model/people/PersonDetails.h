#pragma once
// A generated person: name, looks, portrait address, rank, hat and masks;
// and the builder that draws what the caller leaves unset with the
// population mix of the current city.
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/TestOverride.h"
#include "engine/reflect/ReflectFwd.h"
#include "foundation/updates/AsyncTask.h"
#include "model/people/AppearanceType.h"
#include "model/people/FacesDatabase.h"
#include "model/people/PeopleEnums.h"
#include "model/people/PersonDetailsBuilder.h"

namespace engine {
class Sprite;
}

class Names {
public:
    static void Describe(engine::ClassBuilder<Names>& c);
    std::vector<std::string> maleNames, femaleNames, maleSurnames, femaleSurnames;
    std::string format = "{0} {1}";
};

class NamesFile {
public:
    static void Describe(engine::ClassBuilder<NamesFile>& c);
    std::string file;
    std::vector<std::string> isoCodes;
};

class NamesFiles {
public:
    static void Describe(engine::ClassBuilder<NamesFiles>& c);
    std::vector<NamesFile> namesFiles;
};

class NamesDatabase {
public:
    std::string fileName;
    std::shared_ptr<Names> names;

    // The names file of a country code; "Default" for an unknown or empty one.
    static std::string GetFileName(const std::string& isoCode);
    // Falls back to "Default"; raises std::runtime_error("No names file")
    // when that is missing too.
    void Load();
    // The country table, from the packaged "/CountryCustomization/names.json".
    static void ResetFilesTable();
};

class PersonDetails {
public:
    static void Describe(engine::ClassBuilder<PersonDetails>& c);
    static constexpr const char* DEFAULT_PHOTO = FacesDatabase::DEFAULT_PHOTO;

    std::string name, surname, fullName;
    AppearanceType appearance;
    int rank = 0;
    std::string photoName, photoReferenceAddress, photoId;
    ::HatType hatType = ::HatType::NONE;
    ::HatType previousHatType = ::HatType::NONE;
    ::MaskType maskType = ::MaskType::none;
    std::string hatReferenceAddress;
    bool hatChecked = false;
    bool isGearHatEquipped = false;
    std::string maskName = "any";
    std::string maskName2;

    int Rank() const { return rank; }
    void SetRank(int r) { rank = r; }
    std::string FullName() const { return fullName; }

    // Not stored: the loaded portrait and civil hat pictures and their loads.
    std::shared_ptr<engine::Sprite> photo;
    std::shared_ptr<engine::Sprite> hat;
    engine::AsyncOperationHandle<engine::Sprite> photoAsyncOperationHandle;
    engine::AsyncOperationHandle<engine::Sprite> hatAsyncOperationHandle;

    // The loaded portrait; none (with an error) until it has loaded.
    std::shared_ptr<engine::Sprite> Photo();
    // Completes with the portrait, starting the loads when none was started;
    // none after a failed load, cancelled when asked before anything loaded.
    AsyncTask<std::shared_ptr<engine::Sprite>> GetPhotoAsync(std::stop_token cancellation = {});
    // Starts loading the portrait (finding an address again when there is
    // none) and the civil hat picture.
    void LoadPhotoReferences();
    // Forgets both pictures and releases their finished loads.
    void UnloadSprites();
    // The hat kind with its picture (a team member's from the faces database's
    // provider, a civil one once loaded).
    std::pair<::HatType, std::shared_ptr<engine::Sprite>> Hat();
    // The picture is not used: hat pictures come from the kind.
    void Hat(const std::pair<::HatType, std::shared_ptr<engine::Sprite>>& value);
    void SetGearHat(::HatType hat);
    void TryToSetPreviousHat();
    void SetGearMask(::MaskType mask);
    // Not stored: the mask pictures, chosen once. "any" (or no name) picks a
    // mask for the person and keeps its name.
    std::shared_ptr<engine::Sprite> maskSprite, maskSprite2;
    std::shared_ptr<engine::Sprite> MaskSprite();
    // The gear mask; the first mask stays as it is.
    std::shared_ptr<engine::Sprite> MaskSprite2();

    using Builder = PersonDetailsBuilder;

    static std::string RandomName(PeopleEnums::Sex sex);
    static std::string RandomSurname(PeopleEnums::Sex sex);

private:
    // Picks the first mask again for the current hat, with its picture.
    void RepickMask();
};
