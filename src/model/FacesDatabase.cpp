/*
 * Chooses portraits, masks, civil hats and rank pictures, and hands out their addresses or names,
 * not the images. Initialize folds the loaded lists into two lookups, by appearance and by id, and
 * the portrait methods read only those, so it must run after the lists are filled. Random choices
 * go through Pick and the shared game generator. A missing portrait is logged and replaced by the
 * default photo, while the other lookups answer with "none" or empty text.
 */
#include "model/FacesDatabase.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "foundation/RandomSource.h"

namespace {
std::string Pick(const std::vector<std::string>& list) {
    if (list.empty()) return {};
    // Relies on Range leaving out its upper bound: a list of 3 needs an index from 0 to 2.
    return list[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(list.size())))];
}
}  // namespace

// The person's maskName only decides whether there is a mask; the picture itself is drawn anew on
// each call. An empty name means no mask only without a hat. Age comes before hat, so a child with
// a team hat still gets a child mask.
std::string MasksSprites::GetMaskName(const PersonDetails& p) const {
    if (p.maskName == NO_MASK || (p.maskName.empty() && p.hatType == HatType::NONE)) return NO_MASK;
    const std::vector<std::string>* list = &civilMasks;
    if (p.appearance.age == PeopleEnums::Age::CHILD)
        list = &childMasks;
    else if (p.hatType != HatType::NONE && p.hatType != HatType::CIVIL)
        list = &teamMemberMasks;
    std::string pick = Pick(*list);
    return pick.empty() ? std::string(NO_MASK) : pick;
}

std::string MasksSprites::GetMaskFromName(const std::string& name) const {
    if (name == NO_MASK) return {};
    for (const auto* list : {&masks, &teamMemberMasks, &civilMasks, &childMasks})
        if (std::find(list->begin(), list->end(), name) != list->end()) return name;
    return {};
}

void FacesDatabase::Initialize() {
    appearanceFaces.clear();
    idFaces.clear();
    for (const FacesSet& s : facesSets) {
        // Sets with an equal appearance are merged: one of 2 addresses and one of 3 give a single
        // list of 5.
        auto it = std::find_if(appearanceFaces.begin(), appearanceFaces.end(),
                               [&](const auto& e) { return e.first == s.appearance; });
        // Inserting can move the vector's storage, so the returned iterator has to replace the old
        // one.
        if (it == appearanceFaces.end()) it = appearanceFaces.insert(appearanceFaces.end(), {s.appearance, {}});
        it->second.insert(it->second.end(), s.spriteReferencesGUID.begin(), s.spriteReferencesGUID.end());
    }
    for (const FacesById& s : facesById) {
        auto& list = idFaces[s.id];
        list.insert(list.end(), s.spriteReferencesGUID.begin(), s.spriteReferencesGUID.end());
    }
}

// The pointer leads into appearanceFaces and is valid until the next Initialize. The recursion
// ends only because the non-criminal version is expected to have isCriminal off.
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
        return PersonDetails::DEFAULT_PHOTO;
    }
    return Pick(*set);
}

std::string FacesDatabase::RandomizeFaceById(const std::string& id) const {
    auto it = idFaces.find(id);
    if (it == idFaces.end() || it->second.empty()) {
        engine::Log::Error("Missing faces with id: " + id + ". Using default");
        return PersonDetails::DEFAULT_PHOTO;
    }
    return Pick(it->second);
}

std::string FacesDatabase::GetFaceAddressByOldName(const AppearanceType& a, const std::string& oldName,
                                                   const std::string& photoId) const {
    const std::vector<std::string>* set = nullptr;
    // A photo id rules out the appearance: an unknown id leads to the default photo, not to the
    // appearance's set.
    if (!photoId.empty()) {
        auto it = idFaces.find(photoId);
        if (it != idFaces.end()) set = &it->second;
    } else {
        set = GetSetAddresses(a);
    }
    if (!set || set->empty()) {
        engine::Log::Error("Missing faces set for: " + a.ToString() + ". Using default");
        return PersonDetails::DEFAULT_PHOTO;
    }
    // Empty text is found in every string, so without this test the first address would always
    // win. Otherwise the first address containing the old name is taken, as "white_male_adult_1"
    // is in "Faces[white_male_adult_1]".
    if (!oldName.empty())
        for (const auto& address : *set)
            if (address.find(oldName) != std::string::npos) return address;
    return Pick(*set);
}

std::string FacesDatabase::RandomizeCivilHat() const { return Pick(civilHatsSpritesReferencesAddresses); }

std::string FacesDatabase::GetRankSprite(int rank) const {
    // Must precede the clamp, whose upper limit would be -1 for an empty list. With 5 pictures,
    // rank -1 gives the first and rank 9 the last.
    if (rankSprites.empty()) return {};
    rank = std::clamp(rank, 0, static_cast<int>(rankSprites.size()) - 1);
    return rankSprites[static_cast<std::size_t>(rank)];
}

std::string FacesDatabase::GetMaskFromName(std::string name) const {
    std::size_t at = name.find("(Clone)");
    // 7 is the length of "(Clone)", so "smile(Clone)" is looked up as "smile".
    if (at != std::string::npos) name.erase(at, 7);
    return masksSprites.GetMaskFromName(name);
}
