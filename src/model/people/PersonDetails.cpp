/*
 * Generates persons and manages their names, hats, masks and pictures. InitializeNames loads the
 * names of a country and, in its longer form, the population mix; Build then draws what the caller
 * left unset and copies it into a new PersonDetails. The builder's static names, chances and faces
 * are shared by all builders and also read by the person's own methods, so they must be set up
 * first for real names and pictures. Without them the code falls back to placeholders. Portraits
 * and civil hats are loaded later, from the addresses Build stored.
 */
#include "model/people/PersonDetails.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <strings.h>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Texture.h"
#include "foundation/random/RandomSource.h"
#include "foundation/serialization/Serializer.h"
#include "model/people/FacesDatabase.h"

CR_REGISTER(PersonDetails);
CR_REGISTER(Names);
CR_REGISTER(NamesFiles);
CR_REGISTER(NamesFile);

using Race = PeopleEnums::Race;
using Age = PeopleEnums::Age;
using Sex = PeopleEnums::Sex;

// Holds the built-in mix until the two-argument InitializeNames replaces it.
PeopleChances PersonDetails::Builder::chances = PeopleChances{};
std::shared_ptr<NamesDatabase> PersonDetails::Builder::names;
FacesDatabase* PersonDetails::Builder::faces = nullptr;
TestOverride<std::shared_ptr<PersonDetails>(PeopleEnums::CustomPersonDetails)> PersonDetails::Builder::specialPersons;

namespace {
std::string DataDir() {
    const std::string& d = engine::Paths::DataDir();
    // An unset engine path falls back to the directory fixed at build time.
    return d.empty() ? std::string(CONTROLROOM_DATA_DIR) : d;
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds the table behind a pointer so that ResetFilesTable can drop it and the next lookup reads
// the file again.
std::shared_ptr<NamesFiles>& FilesTable() {
    static std::shared_ptr<NamesFiles> table;
    return table;
}

// Reads the country table on first use. If the file is missing or parsing throws, an empty table
// is kept in its place, so the read is not repeated at each lookup and every code resolves to
// "Default" until ResetFilesTable is called.
const NamesFiles& Table() {
    auto& t = FilesTable();
    if (!t) {
        try {
            if (auto text = ReadText(DataDir() + "/CountryCustomization/names.json"))
                t = Serializer::ParseJsonFast<NamesFiles>(*text);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
        if (!t) t = std::make_shared<NamesFiles>();
    }
    return *t;
}

std::string Pick(const std::vector<std::string>& list) {
    if (list.empty()) return {};
    // The upper bound is exclusive: three entries give an index of 0 to 2. The empty list has to
    // return earlier, since no index would be valid.
    return list[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(list.size())))];
}

// Fills the name in for {0} and the surname for {1}, the first occurrence of each; the 3 is the
// length of a tag. The format decides the order: "{1} {0}" with Ann and Lee becomes "{1} Ann",
// then "Lee Ann". A tag the format lacks is skipped.
std::string FormatName(const std::string& format, const std::string& name, const std::string& surname) {
    std::string out = format;
    for (auto [tag, value] : {std::pair{"{0}", &name}, std::pair{"{1}", &surname}}) {
        std::size_t at = out.find(tag);
        if (at != std::string::npos) out.replace(at, 3, *value);
    }
    return out;
}
}  // namespace

PeopleChances PeopleChances::FromConfig() {
    PeopleChances c;
    const PeopleConfig& p = DevSection<GameConfig>().peoples;
    c.Female = p.femaleChance;
    c.Child = p.childChance;
    c.Teen = p.teenChance;
    c.Old = p.oldChance;
    c.Hat = p.hatChance;
    return c;
}

// Averages the districts with equal weight and turns the result into cumulative bounds. Shares of
// (60, 20) and (40, 30) give white 0.5 and afam 0.25, so White is 0.5 and Afam is 0.75; the
// remaining 0.25 falls to ASIAN in Build.
PeopleChances PeopleChances::CreatePeopleChances(const std::vector<std::pair<float, float>>& shares) {
    PeopleChances c = FromConfig();
    // Without districts the mean is undefined: the default race mix stays.
    if (shares.empty()) return c;
    float white = 0, afam = 0;
    for (auto [w, a] : shares) {
        white += w / 100.0f;
        afam += a / 100.0f;
    }
    white /= static_cast<float>(shares.size());
    afam /= static_cast<float>(shares.size());
    c.White = white;
    c.Afam = white + afam;
    return c;
}

// The strings are the keys matched against the names file, so they have to agree with its element
// names rather than with the C++ members.
void Names::Describe(engine::ClassBuilder<Names>& c) {
    c.name("names");
    c.field("maleNames", &Names::maleNames);
    c.field("femaleNames", &Names::femaleNames);
    c.field("maleSurnames", &Names::maleSurnames);
    c.field("femaleSurnames", &Names::femaleSurnames);
    c.field("format", &Names::format);
}

void NamesFile::Describe(engine::ClassBuilder<NamesFile>& c) {
    c.field("file", &NamesFile::file);
    c.field("isoCodes", &NamesFile::isoCodes);
}

void NamesFiles::Describe(engine::ClassBuilder<NamesFiles>& c) { c.field("namesFiles", &NamesFiles::namesFiles); }

// Compares codes without regard to case and takes the first file that lists the code, so the order
// of the table matters when a code appears twice.
std::string NamesDatabase::GetFileName(const std::string& code) {
    if (code.empty()) return "Default";
    for (const NamesFile& f : Table().namesFiles)
        for (const std::string& iso : f.isoCodes)
            if (strcasecmp(iso.c_str(), code.c_str()) == 0) return f.file;
    return "Default";
}

void NamesDatabase::ResetFilesTable() { FilesTable().reset(); }

void NamesDatabase::Load() {
    namespace fs = std::filesystem;
    // The file name comes from a data table: keep it inside the names folder.
    auto path = [](const std::string& file) { return DataDir() + "/Names/" + file + ".xml"; };
    bool safe = fileName.find('/') == std::string::npos && fileName.find('\\') == std::string::npos &&
                fileName.find("..") == std::string::npos;
    // Overwrites fileName itself, so after loading it tells which file was really used, not which
    // one was asked for.
    if (!safe || !fs::exists(path(fileName))) fileName = "Default";
    if (!fs::exists(path(fileName))) throw std::runtime_error("No names file");
    names = Serializer::LoadXmlFromText<Names>(ReadText(path(fileName)).value_or(""));
}

// Pictures, load handles and mask sprites are left out; they are found again from the addresses
// and mask names listed here.
void PersonDetails::Describe(engine::ClassBuilder<PersonDetails>& c) {
    c.field("name", &PersonDetails::name);
    c.field("surname", &PersonDetails::surname);
    c.field("fullName", &PersonDetails::fullName);
    c.field("appearance", &PersonDetails::appearance);
    c.field("rank", &PersonDetails::rank);
    c.field("photoName", &PersonDetails::photoName);
    c.field("photoReferenceAddress", &PersonDetails::photoReferenceAddress);
    c.field("photoId", &PersonDetails::photoId);
    c.field("hatType", &PersonDetails::hatType);
    c.field("previousHatType", &PersonDetails::previousHatType);
    c.field("maskType", &PersonDetails::maskType);
    c.field("hatReferenceAddress", &PersonDetails::hatReferenceAddress);
    c.field("hatChecked", &PersonDetails::hatChecked);
    c.field("isGearHatEquipped", &PersonDetails::isGearHatEquipped);
    c.field("maskName", &PersonDetails::maskName);
    c.field("maskName2", &PersonDetails::maskName2);
}

void PersonDetails::SetGearHat(::HatType hat) {
    // Remembers the person's own hat only when the first gear hat goes on. Changing from a FIRE
    // gear hat to an ARMY one must not record FIRE: a person who wore CIVIL still returns to
    // CIVIL.
    if (!isGearHatEquipped) previousHatType = hatType;
    isGearHatEquipped = true;
    hatType = hat;
    // Comes after the new hat is stored, because the mask is chosen from the person as it is at
    // that moment.
    RepickMask();
}

void PersonDetails::TryToSetPreviousHat() {
    // NONE means no earlier hat is remembered: the gear hat stays.
    if (previousHatType == ::HatType::NONE) return;
    isGearHatEquipped = false;
    hatType = previousHatType;
    RepickMask();
}

// Without a faces database the mask name and picture stay as they were. Otherwise both are
// replaced, even when a mask had already been chosen.
void PersonDetails::RepickMask() {
    if (!Builder::faces) return;
    maskName = Builder::faces->masksSprites.GetMaskName(*this);
    maskSprite = Builder::faces->Picture(Builder::faces->GetMaskFromName(maskName));
}

// Resolves the mask on first use and caches the picture. An empty name counts as "any" here, and
// the picked name is written back to maskName, so the same mask is found again when only the name
// was kept.
std::shared_ptr<engine::Sprite> PersonDetails::MaskSprite() {
    if (maskSprite || !Builder::faces || maskName == MasksSprites::NO_MASK) return maskSprite;
    if (maskName.empty() || maskName == MasksSprites::ANY_MASK) maskName = Builder::faces->masksSprites.GetMaskName(*this);
    return maskSprite = Builder::faces->Picture(Builder::faces->GetMaskFromName(maskName));
}

// Works like MaskSprite, except that an empty name means there is no gear mask at all and nothing
// is picked.
std::shared_ptr<engine::Sprite> PersonDetails::MaskSprite2() {
    if (maskSprite2 || !Builder::faces || maskName2.empty() || maskName2 == MasksSprites::NO_MASK) return maskSprite2;
    if (maskName2 == MasksSprites::ANY_MASK) maskName2 = Builder::faces->masksSprites.GetMaskName(*this);
    return maskSprite2 = Builder::faces->Picture(Builder::faces->GetMaskFromName(maskName2));
}

void PersonDetails::SetGearMask(::MaskType mask) {
    // The cached picture belongs to the former gear mask; if it stayed, MaskSprite2 would return
    // it and never look at the new name.
    maskSprite2.reset();
    maskType = mask;
    maskName2 = mask == ::MaskType::none ? "none" : mask == ::MaskType::any ? "any" : "MASK";
}

// Any sex other than FEMALE draws from the male list, with a warning if it is not MALE either. An
// empty list gives an empty name, and a missing database gives a visible placeholder.
std::string PersonDetails::RandomName(Sex sex) {
    if (!Builder::names || !Builder::names->names) {
        engine::Log::Error("Names databse not initialized");
        return "[name]";
    }
    const Names& n = *Builder::names->names;
    if (sex == Sex::FEMALE) return Pick(n.femaleNames);
    if (sex != Sex::MALE) engine::Log::Warning("Can't find name for unspecified gender - assuming male");
    return Pick(n.maleNames);
}

std::string PersonDetails::RandomSurname(Sex sex) {
    if (!Builder::names || !Builder::names->names) {
        engine::Log::Error("Names databse not initialized");
        return "[surname]";
    }
    const Names& n = *Builder::names->names;
    // A names file may leave the female surnames empty; the male list then serves both sexes.
    if (sex == Sex::FEMALE && !n.femaleSurnames.empty()) return Pick(n.femaleSurnames);
    return Pick(n.maleSurnames);
}

void PersonDetails::Builder::InitializeNames(const std::string& code) {
    auto db = std::make_shared<NamesDatabase>();
    db->fileName = NamesDatabase::GetFileName(code);
    db->Load();
    // Published only after Load has returned, so an exception leaves the previous database in use.
    names = db;
}

void PersonDetails::Builder::InitializeNames(const std::vector<std::string>& isoCodes,
                                             const std::vector<std::pair<float, float>>& shares) {
    std::string code = "Default";
    for (const auto& c : isoCodes)
        if (!c.empty()) {
            code = c;
            break;
        }
    InitializeNames(code);
    // Runs after the names are loaded; if that throws, the old population mix stays along with the
    // old names.
    chances = PeopleChances::CreatePeopleChances(shares);
}

// Picks the address at once, and Build keeps any address that is not empty. Without a faces
// database the default photo is used, while the id is still carried over to the person.
PersonDetails::Builder& PersonDetails::Builder::SetPhoto(const std::string& faceSetId) {
    photoId = faceSetId;
    photoReferenceAddress = faces ? faces->RandomizeFaceById(faceSetId) : std::string(PersonDetails::DEFAULT_PHOTO);
    return *this;
}

namespace {
std::string CustomName(PeopleEnums::CustomPersonDetails c) {
    switch (c) {
        case PeopleEnums::CustomPersonDetails::WIFE: return "WIFE";
        case PeopleEnums::CustomPersonDetails::DAUGHTER: return "DAUGHTER";
        case PeopleEnums::CustomPersonDetails::NONE: return "NONE";
    }
    // A value outside the enumeration is shown as its number, which keeps the log message useful.
    return std::to_string(static_cast<int>(c));
}
}  // namespace

// Stores each draw in the builder's own fields before copying it. A second Build on the same
// builder therefore repeats the age, sex, race and any name or photo address already drawn, while
// the voice set is drawn again.
std::shared_ptr<PersonDetails> PersonDetails::Builder::Build() {
    using C = PeopleEnums::CustomPersonDetails;
    if (customPersonDetails == C::WIFE || customPersonDetails == C::DAUGHTER) {
        // A special person is returned as the provider gives it, and the builder's other settings
        // are ignored. If there is no provider or it returns null, the error is logged and an
        // ordinary random person is built instead.
        if (auto p = specialPersons ? specialPersons(customPersonDetails) : nullptr) return p;
        engine::Log::Error("Person details of " + CustomName(customPersonDetails) + " is null");
    } else if (customPersonDetails != C::NONE) {
        engine::Log::Error("Custom person details: " + CustomName(customPersonDetails) +
                           " is not handel in GetSpecialPerson function");
    }
    IRandomSource& rnd = GameRandom::Shared();
    if (age == Age::NONE) {
        float r = rnd.Value();
        // The bounds are cumulative and must rise from Child to Teen to Old. With the defaults
        // 0.1, 0.3 and 0.5, a draw of 0.2 is a teen, and the groups get 10, 20, 20 and, for
        // adults, 50 percent.
        age = r < chances.Child ? Age::CHILD : r < chances.Teen ? Age::TEEN : r < chances.Old ? Age::OLD : Age::ADULT;
    }
    if (sex == Sex::NONE) sex = rnd.Value() < chances.Female ? Sex::FEMALE : Sex::MALE;
    if (race == Race::NONE) {
        float r = rnd.Value();
        // Same scheme as for age: with the default bounds 0.33 and 0.66 a draw of 0.5 gives AFAM,
        // and anything from 0.66 up gives ASIAN.
        race = r < chances.White ? Race::WHITE : r < chances.Afam ? Race::AFAM : Race::ASIAN;
    }
    auto p = std::make_shared<PersonDetails>();
    // The appearance has to be complete before the portrait is chosen, because the faces database
    // matches a face to it.
    p->appearance.age = age;
    p->appearance.race = race;
    p->appearance.sex = sex;
    p->appearance.isCriminal = isCriminal;
    p->appearance.voiceSet = rnd.Range(0, AppearanceType::VoiceSetAmount);

    // Reached when SetPhoto got an empty address for its face set; the set is tried once more
    // before a face is chosen by appearance.
    if (!photoId.empty() && photoReferenceAddress.empty()) SetPhoto(photoId);
    if (photoReferenceAddress.empty()) {
        if (!faces) {
            photoReferenceAddress = PersonDetails::DEFAULT_PHOTO;
            engine::Log::Warning("No faces database initialized");
        } else {
            photoReferenceAddress = faces->RandomizeFaceAddress(p->appearance);
        }
    }
    // Only non-criminals past childhood whose hat kind is still CIVIL can get a civil hat. The
    // chance is tested last, so a random number is used up only when the other conditions hold.
    if (faces && hatType == ::HatType::CIVIL && age != Age::CHILD && !isCriminal && hatReferenceAddress.empty() &&
        rnd.Value() < chances.Hat)
        hatReferenceAddress = faces->RandomizeCivilHat();
    // Names come after the sex is settled, since it selects the list. WithoutSurname leaves the
    // surname empty instead of drawing one.
    if (name.empty()) name = PersonDetails::RandomName(sex);
    if (surname.empty() && randomizeSurname) surname = PersonDetails::RandomSurname(sex);

    p->name = name;
    p->surname = surname;
    p->fullName = FormatName(names && names->names ? names->names->format : "{0} {1}", name, surname);
    p->photoReferenceAddress = photoReferenceAddress;
    p->photoId = photoId;
    p->hatType = hatType;
    p->hatReferenceAddress = hatReferenceAddress;
    p->rank = rank;
    p->maskName = maskName;
    return p;
}

// Returns the hat kind to show and its picture. CIVIL without an address means a bare head, so
// there is no picture. A civil hat with an address returns the loaded picture, which is null until
// LoadPhotoReferences has fetched it. Other kinds ask the faces database on each call.
std::pair<HatType, std::shared_ptr<engine::Sprite>> PersonDetails::Hat() {
    auto providerHat = [&]() -> std::shared_ptr<engine::Sprite> {
        return Builder::faces ? Builder::faces->GetTeamMemberHat(hatType) : nullptr;
    };
    if (hatType == HatType::CIVIL && hatReferenceAddress.empty()) return {HatType::CIVIL, nullptr};
    if (hatChecked && hatReferenceAddress.empty()) return {hatType, providerHat()};
    hatChecked = true;
    if (hatType == HatType::NONE || hatType == HatType::CIVIL) return {hatType, hat};
    // The first look at a team hat records it as the person's own, so TryToSetPreviousHat has
    // something to go back to after gear is taken off.
    if (previousHatType == HatType::NONE) previousHatType = hatType;
    return {hatType, providerHat()};
}

// While a gear hat is on, only the remembered hat changes; the new one shows once
// TryToSetPreviousHat runs.
void PersonDetails::Hat(const std::pair<HatType, std::shared_ptr<engine::Sprite>>& value) {
    previousHatType = value.first;
    if (!isGearHatEquipped) hatType = value.first;
}

namespace {
// Starts loading a picture address of the faces folder; an invalid handle
// when the address leaves the folder.
engine::AsyncOperationHandle<engine::Sprite> LoadPicture(const std::string& address) {
    auto resource = FacesDatabase::PictureResource(address);
    if (!resource) return {};
    return engine::Addressables::LoadAssetAsync<engine::Sprite>(*resource);
}
}  // namespace

void PersonDetails::LoadPhotoReferences() {
    if (photoReferenceAddress.empty()) {
        engine::Log::Warning("Can't load photo " + name + ", loading new photo");
        if (!Builder::faces) {
            photoReferenceAddress = DEFAULT_PHOTO;
            engine::Log::Warning("No faces database initialized");
            return;
        }
        // Persons without a stored address are matched again by appearance, old photo name and
        // photo id. The address found is kept, so the search is not repeated.
        photoReferenceAddress = Builder::faces->GetFaceAddressByOldName(appearance, photoName, photoId);
    }
    // The handle is about to be overwritten; without this release the earlier load could no longer
    // be given back.
    engine::Addressables::Release(photoAsyncOperationHandle);
    photoAsyncOperationHandle = LoadPicture(photoReferenceAddress);
    if (photoAsyncOperationHandle.Status() == engine::AsyncOperationStatus::Succeeded)
        photo = photoAsyncOperationHandle.Result();
    else
        engine::Log::Warning("Loading person photo failed");

    // The civil hat is fetched once and kept, whereas the portrait above is loaded anew on every
    // call.
    if (hatReferenceAddress.empty() || hat) return;
    engine::Addressables::Release(hatAsyncOperationHandle);
    hatAsyncOperationHandle = LoadPicture(hatReferenceAddress);
    if (hatAsyncOperationHandle.Status() == engine::AsyncOperationStatus::Succeeded)
        hat = hatAsyncOperationHandle.Result();
    else
        engine::Log::Error("Loading hat photo failed");
}

// Every path completes the task before returning it, so a caller never waits on a load. A portrait
// that is already there is handed out even if cancellation was requested; the token only stops a
// load from being started.
AsyncTask<std::shared_ptr<engine::Sprite>> PersonDetails::GetPhotoAsync(std::stop_token cancellation) {
    AsyncTaskSource<std::shared_ptr<engine::Sprite>> done;
    auto task = done.Task();
    if (photo) {
        done.SetResult(photo);
        return task;
    }
    if (photoAsyncOperationHandle.IsDone()) {
        done.SetResult(photoAsyncOperationHandle.Result());
        return task;
    }
    if (cancellation.stop_requested()) {
        done.SetCanceled();
        return task;
    }
    // A valid handle means a load was already started, so it is not started twice.
    if (!photoAsyncOperationHandle.IsValid()) LoadPhotoReferences();
    // The asset loads finish within the call that starts them.
    if (photoAsyncOperationHandle.Status() != engine::AsyncOperationStatus::Succeeded) {
        engine::Log::Error("Error occured during face photo loading");
        done.SetResult(std::shared_ptr<engine::Sprite>());
        return task;
    }
    done.SetResult(photo = photoAsyncOperationHandle.Result());
    return task;
}

// Never starts a load itself. If the load succeeded but the picture was not stored, it is stored
// now and the error is logged only this once.
std::shared_ptr<engine::Sprite> PersonDetails::Photo() {
    if (photo) return photo;
    if (photoAsyncOperationHandle.Status() == engine::AsyncOperationStatus::Succeeded) {
        engine::Log::Error("Async operation ended, but sprite was not set !!");
        return photo = photoAsyncOperationHandle.Result();
    }
    engine::Log::Error(std::string("Face photo is null ") + (photoAsyncOperationHandle.IsDone() ? "1" : "0"));
    return nullptr;
}

// The addresses stay, so LoadPhotoReferences can fetch the same pictures again. A load still
// running keeps its handle, and the mask sprites are not touched.
void PersonDetails::UnloadSprites() {
    photo.reset();
    hat.reset();
    if (photoAsyncOperationHandle.IsDone()) engine::Addressables::Release(photoAsyncOperationHandle);
    if (hatAsyncOperationHandle.IsDone()) engine::Addressables::Release(hatAsyncOperationHandle);
}
