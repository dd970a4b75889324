/*
 * Chooses and loads the pictures people wear and show: portraits, masks, hats and rank signs.
 * LoadPackaged parses the faces document, loads the hat providers' pictures, then calls
 * Initialize, which builds the lookups from looks or id to picture addresses. The choosing methods
 * work on these and return address strings; Picture turns such a string into a sprite and caches
 * it. Team hats take another path: their sprites are loaded up front and read through the provider
 * currently in teamMemberHats.
 */
#include "model/people/FacesDatabase.h"

#include <algorithm>

#include <fstream>
#include <sstream>

#include "engine/assets/SafePath.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"
#include "foundation/serialization/Serializer.h"
#include "model/catalogue/IconFiles.h"

CR_REGISTER(FacesSet);
CR_REGISTER(FacesById);
CR_REGISTER(MasksSprites);
CR_REGISTER(FacesDatabase);
CR_REGISTER(HatsProvidersData);
CR_REGISTER(HatPicture);

// Has to be installed before LoadPackaged runs, since Initialize asks it during that call.
SeamFn<ModHats(const std::shared_ptr<HatProvider>&)> FacesDatabase::loadModHats{"FacesDatabase::loadModHats"};

void HatPicture::Describe(engine::ClassBuilder<HatPicture>& c) {
    c.field("field", &HatPicture::field);
    c.field("address", &HatPicture::address);
}
void HatsProvidersData::Describe(engine::ClassBuilder<HatsProvidersData>& c) {
    c.field("id", &HatsProvidersData::id);
    c.field("hats", &HatsProvidersData::hats);
}

void FacesSet::Describe(engine::ClassBuilder<FacesSet>& c) {
    c.field("appearance", &FacesSet::appearance);
    c.field("spriteReferencesGUID", &FacesSet::spriteReferencesGUID);
}
void FacesById::Describe(engine::ClassBuilder<FacesById>& c) {
    c.field("id", &FacesById::id);
    c.field("spriteReferencesGUID", &FacesById::spriteReferencesGUID);
}
void MasksSprites::Describe(engine::ClassBuilder<MasksSprites>& c) {
    c.field("masks", &MasksSprites::masks);
    c.field("teamMemberMasks", &MasksSprites::teamMemberMasks);
    c.field("civilMasks", &MasksSprites::civilMasks);
    c.field("childMasks", &MasksSprites::childMasks);
}
// The keys are those of the faces document and partly differ from the member names, as with
// "civilHats". The lookup maps, the picture cache and the loaded providers are not listed, because
// they are built at run time.
void FacesDatabase::Describe(engine::ClassBuilder<FacesDatabase>& c) {
    c.field("facesSets", &FacesDatabase::facesSets);
    c.field("facesById", &FacesDatabase::facesById);
    c.field("civilHats", &FacesDatabase::civilHatsSpritesReferencesAddresses);
    c.field("masks", &FacesDatabase::masksSprites);
    c.field("rankSprites", &FacesDatabase::rankSprites);
    c.field("hatsProviders", &FacesDatabase::hatsProvidersData);
}

namespace {
// A packaged picture by address, read from the faces folder of dataDir.
std::shared_ptr<engine::Sprite> PackagedPicture(const std::string& dataDir, const std::string& address) {
    // An address that PictureFile refuses comes back as an empty path, which ends here as no
    // picture.
    std::string file = FacesDatabase::PictureFile(dataDir, address);
    auto texture = file.empty() ? nullptr : engine::Texture2D::LoadFromFile(file);
    return texture ? IconFiles::WholeSprite(texture, address) : nullptr;
}

void LoadHatProviders(FacesDatabase& db, const std::string& dataDir) {
    for (const HatsProvidersData& data : db.hatsProvidersData) {
        auto hats = std::make_shared<SingleHats>();
        for (const auto& [field, address] : data.hats) {
            auto picture = PackagedPicture(dataDir, address);
            if (!picture) engine::Log::Warning("Missing hat picture " + address + " of " + data.id);
            // A missing picture is still set, as null, so the provider stays usable and just that
            // hat is absent.
            if (!hats->SetPicture(field, picture)) engine::Log::Warning("Unknown hat " + field + " of " + data.id);
        }
        // Keeps the document's order, which matters because Initialize takes the first provider as
        // the default.
        db.hatsProviderses.push_back({data.id, hats});
    }
}
}  // namespace

FacesDatabase FacesDatabase::LoadPackaged(const std::string& dataDir) {
    FacesDatabase db;
    std::ifstream in(dataDir + "/Faces/faces.json", std::ios::binary);
    if (!in) {
        engine::Log::Error("Missing faces data " + dataDir + "/Faces/faces.json");
        return db;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        // Replaces the whole object, so dataDir is set after it. If parsing throws, db keeps its
        // empty lists and loading goes on.
        if (auto loaded = Serializer::ParseJsonFast<FacesDatabase>(text.str())) db = *loaded;
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    db.dataDir = dataDir;
    // Comes before Initialize, which needs the providers in place to pick the default and hand it
    // to the mods.
    LoadHatProviders(db, dataDir);
    db.Initialize();
    return db;
}

std::optional<std::string> FacesDatabase::PictureResource(const std::string& address) {
    // Takes the text between the first "[" and the last "]": in "Faces[white_male_adult_1]" these
    // stand at 5 and 24, which leaves the 18 characters "white_male_adult_1" and the result
    // "Faces/white_male_adult_1". The text before the bracket plays no role, and an address
    // without a proper pair is used whole, so plain names work too.
    std::size_t open = address.find('['), close = address.rfind(']');
    std::string name = open != std::string::npos && close != std::string::npos && close > open
                           ? address.substr(open + 1, close - open - 1)
                           : address;
    // Addresses come from data files and saves: keep them inside the faces folder.
    if (!engine::IsConfinedName(name, false, "face picture")) return std::nullopt;
    return "Faces/" + name;
}

std::string FacesDatabase::PictureFile(const std::string& dataDir, const std::string& address) {
    auto resource = PictureResource(address);
    return resource ? dataDir + "/" + *resource + ".png" : std::string();
}

namespace {
// A uniformly meant draw over the list; the upper bound of Range is exclusive, so a list of 3
// gives index 0 to 2. An empty list gives an empty string, which callers have to expect.
std::string Pick(const std::vector<std::string>& list) {
    if (list.empty()) return {};
    return list[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(list.size())))];
}
}  // namespace

// The mask name decides whether there is a mask, not which one; the mask itself is drawn at
// random. An empty name still gives a mask to someone with a hat: a firefighter's hat leads to
// teamMemberMasks. A non-empty name other than "none" without a hat leads to civilMasks.
std::string MasksSprites::GetMaskName(const std::string& maskName, HatType hatType, PeopleEnums::Age age) const {
    if (maskName == NO_MASK || (maskName.empty() && hatType == HatType::NONE)) return NO_MASK;
    const std::vector<std::string>* list = &civilMasks;
    // Age is tested before the hat, so a child in a service hat still gets a child's mask.
    if (age == PeopleEnums::Age::CHILD)
        list = &childMasks;
    else if (hatType != HatType::NONE && hatType != HatType::CIVIL)
        list = &teamMemberMasks;
    std::string pick = Pick(*list);
    return pick.empty() ? std::string(NO_MASK) : pick;
}

// A membership test: the name comes back unchanged when one of the four lists holds exactly that
// text.
std::string MasksSprites::GetMaskFromName(const std::string& name) const {
    if (name == NO_MASK) return {};
    for (const auto* list : {&masks, &teamMemberMasks, &civilMasks, &childMasks})
        if (std::find(list->begin(), list->end(), name) != list->end()) return name;
    return {};
}

void FacesDatabase::Initialize() {
    // The packaged default is set first because the mods receive it as the base for their own
    // providers. With no packaged provider they are handed null.
    if (!hatsProviderses.empty()) teamMemberHats = hatsProviderses.front().hatAsset;
    if (loadModHats) {
        ModHats mods = loadModHats(teamMemberHats);
        if (mods.defaultHatProvider) teamMemberHats = mods.defaultHatProvider;
        // Appended behind the packaged providers, so the first entry stays the packaged default.
        // Unlike the maps below, this list is not cleared, and a second call would add the
        // countries again.
        for (HatsProviders& p : mods.countryHats) hatsProviderses.push_back(std::move(p));
    }
    appearanceFaces.clear();
    idFaces.clear();
    for (const FacesSet& s : facesSets) {
        // Sets with equal looks are merged: two sets of 3 and 2 addresses become one entry of 5.
        // Equality ignores the voice set, so it does not split them.
        auto it = std::find_if(appearanceFaces.begin(), appearanceFaces.end(),
                               [&](const auto& e) { return e.first == s.appearance; });
        if (it == appearanceFaces.end()) it = appearanceFaces.insert(appearanceFaces.end(), {s.appearance, {}});
        it->second.insert(it->second.end(), s.spriteReferencesGUID.begin(), s.spriteReferencesGUID.end());
    }
    for (const FacesById& s : facesById) {
        auto& list = idFaces[s.id];
        list.insert(list.end(), s.spriteReferencesGUID.begin(), s.spriteReferencesGUID.end());
    }
}

// The returned pointer leads into appearanceFaces and holds until Initialize rebuilds it or the
// database goes away. Null means no entry; an entry with an empty list is returned as found, so
// callers check for both.
const std::vector<std::string>* FacesDatabase::GetSetAddresses(const AppearanceType& a) const {
    for (const auto& e : appearanceFaces)
        if (e.first == a) return &e.second;
    // Criminals without faces of their own look like everyone else.
    if (a.isCriminal) return GetSetAddresses(a.NonCriminalVersion());
    return nullptr;
}

std::string FacesDatabase::RandomizeFaceAddress(const AppearanceType& a) const {
    const auto* set = GetSetAddresses(a);
    if (!set || set->empty()) {
        engine::Log::Error("Missing faces set for: " + a.ToString() + ". Using default");
        return DEFAULT_PHOTO;
    }
    return Pick(*set);
}

std::string FacesDatabase::RandomizeFaceById(const std::string& id) const {
    auto it = idFaces.find(id);
    if (it == idFaces.end() || it->second.empty()) {
        engine::Log::Error("Missing faces with id: " + id + ". Using default");
        return DEFAULT_PHOTO;
    }
    return Pick(it->second);
}

// Finds the current address for a picture name from older data. A given photoId decides alone: if
// it is unknown, the result is the default photo, without a look at the person's appearance.
std::string FacesDatabase::GetFaceAddressByOldName(const AppearanceType& a, const std::string& oldName,
                                                   const std::string& photoId) const {
    const std::vector<std::string>* set = nullptr;
    if (!photoId.empty()) {
        auto it = idFaces.find(photoId);
        if (it != idFaces.end()) set = &it->second;
    } else {
        set = GetSetAddresses(a);
    }
    if (!set || set->empty()) {
        engine::Log::Error("Missing faces set for: " + a.ToString() + ". Using default");
        return DEFAULT_PHOTO;
    }
    // The old name may be just a piece of the address: "white_male_adult_1" finds
    // "Faces[white_male_adult_1]". The first hit in list order wins, and without one a random face
    // of the set is used.
    if (!oldName.empty())
        for (const auto& address : *set)
            if (address.find(oldName) != std::string::npos) return address;
    return Pick(*set);
}

std::string FacesDatabase::RandomizeCivilHat() const { return Pick(civilHatsSpritesReferencesAddresses); }

std::string FacesDatabase::GetRankSprite(int rank) const {
    // Needed before the clamp, whose upper limit would be -1 for an empty list, below the lower
    // one. With 4 pictures, rank 9 gives index 3 and rank -2 gives index 0.
    if (rankSprites.empty()) return {};
    rank = std::clamp(rank, 0, static_cast<int>(rankSprites.size()) - 1);
    return rankSprites[static_cast<std::size_t>(rank)];
}

std::string FacesDatabase::GetMaskFromName(std::string name) const {
    // The lists hold bare names and are compared exactly, so "mask_2(Clone)" has to become
    // "mask_2" first. The 7 is the length of that suffix.
    std::size_t at = name.find("(Clone)");
    if (at != std::string::npos) name.erase(at, 7);
    return masksSprites.GetMaskFromName(name);
}

std::shared_ptr<engine::Sprite> FacesDatabase::Picture(const std::string& nameOrAddress) const {
    if (nameOrAddress.empty()) return nullptr;
    auto it = pictures.find(nameOrAddress);
    if (it != pictures.end()) return it->second;
    auto picture = PackagedPicture(dataDir.empty() ? engine::Paths::DataDir() : dataDir, nameOrAddress);
    // A failed load is stored as null too, so a missing file is tried once and not on each
    // request. The key is the text as given, so a name and its bracketed address get separate
    // entries.
    pictures.emplace(nameOrAddress, picture);
    return picture;
}

// NONE is a normal answer of no hat, without a log entry. A listed kind whose picture was not set
// also gives null silently.
std::shared_ptr<engine::Sprite> SingleHats::GetHat(HatType hatType) const {
    switch (hatType) {
        case HatType::NONE: return nullptr;
        case HatType::MEDIC: return medic;
        case HatType::POLICE: return police;
        case HatType::POLICE_SERGEANT: return policeSergeant;
        case HatType::FIRE: return fire;
        case HatType::HEAVY_FIRE: return heavyFire;
        case HatType::FIRE_SERGEANT: return fireSergeant;
        case HatType::ARMY: return army;
        case HatType::MEDIC_DOCTOR: return doctor;
        case HatType::DISPATCHER: return dispatcher;
        case HatType::SWAT: return swat;
        case HatType::RIOT: return riot;
        case HatType::BOMB: return bomb;
        case HatType::RADIOACTIVE: return radioactive;
        case HatType::PANDEMIC: return pandemic;
        case HatType::CIVIL: break;
    }
    // Reached by CIVIL and by values outside the cases. A value without an enum name is logged as
    // its number.
    std::string name = engine::typeOf<HatType>()->EnumNameOf(static_cast<std::int64_t>(hatType));
    if (name.empty()) name = std::to_string(static_cast<int>(hatType));
    engine::Log::Error("Tried to get hat of type: " + name + " from team members hats and failed");
    return nullptr;
}

bool SingleHats::SetPicture(const std::string& field, std::shared_ptr<engine::Sprite> picture) {
    // The two arrays are matched by index: "swat" is at 3 in both. A new hat needs an entry at the
    // same position in each, or pictures would land on the wrong hats.
    std::shared_ptr<engine::Sprite> SingleHats::*const fields[] = {
        &SingleHats::medic, &SingleHats::police,       &SingleHats::policeSergeant, &SingleHats::swat,
        &SingleHats::riot,  &SingleHats::fire,         &SingleHats::heavyFire,      &SingleHats::fireSergeant,
        &SingleHats::army,  &SingleHats::doctor,       &SingleHats::dispatcher,     &SingleHats::bomb,
        &SingleHats::radioactive, &SingleHats::pandemic, &SingleHats::mask};
    const char* names[] = {"medic", "police",     "policeSergeant", "swat",        "riot",
                           "fire",  "heavyFire",  "fireSergeant",   "army",        "doctor",
                           "dispatcher", "bomb",  "radioactive",    "pandemic",    "mask"};
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (field == names[i]) {
            this->*fields[i] = std::move(picture);
            return true;
        }
    return false;
}

// Call after Initialize, which sets teamMemberHats itself and could undo the choice. The code is
// compared exactly, including case, and the first matching entry with a provider wins.
void FacesDatabase::InitializeHatProvider(const std::string& countryIso) {
    for (const HatsProviders& p : hatsProviderses)
        if (p.id == countryIso && p.hatAsset) {
            teamMemberHats = p.hatAsset;
            return;
        }
}

std::shared_ptr<engine::Sprite> FacesDatabase::GetTeamMemberHat(HatType hatType) const {
    return teamMemberHats ? teamMemberHats->GetHat(hatType) : nullptr;
}
