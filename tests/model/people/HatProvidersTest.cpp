/*
 * Follows a hat kind on its way to a picture: the lookup in one provider, the database's choice of
 * provider, and the person who wears the hat. teamMemberHats is the provider in use and
 * hatsProviderses the list it is picked from, so a test either fills both by hand or lets
 * Initialize set the first. Four tests work on small databases built in memory, while the last one
 * loads the packaged data. Builder::faces and loadModHats are static, so what a test puts there
 * can outlive its locals unless it is taken out again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "model/people/FacesDatabase.h"
#include "model/people/PersonDetails.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

std::shared_ptr<engine::Sprite> Picture() {
    // Each call makes a new sprite on its own 1x1 texture, so comparing pointers is enough to tell
    // one hat's picture from another's.
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1), engine::Rect(0, 0, 1, 1));
}

TEST(HatProviders, EachKindHasItsPictureAndCivilIsAnError) {
    SingleHats hats;
    hats.doctor = Picture();
    hats.heavyFire = Picture();
    hats.police = Picture();
    LogCapture log;
    EXPECT_EQ(hats.GetHat(HatType::MEDIC_DOCTOR), hats.doctor);
    EXPECT_EQ(hats.GetHat(HatType::HEAVY_FIRE), hats.heavyFire);
    EXPECT_EQ(hats.GetHat(HatType::POLICE), hats.police);
    EXPECT_EQ(hats.GetHat(HatType::NONE), nullptr);
    // Counted before CIVIL is asked for: NONE also gives null, but silently, while CIVIL gives
    // null and logs an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(hats.GetHat(HatType::CIVIL), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tried to get hat of type: CIVIL from team members hats and failed"));
}

TEST(HatProviders, TheCityCountryPicksTheProviderElseTheCurrentStays) {
    auto fallback = std::make_shared<SingleHats>(), french = std::make_shared<SingleHats>();
    fallback->police = Picture();
    french->police = Picture();
    FacesDatabase faces;
    EXPECT_EQ(faces.GetTeamMemberHat(HatType::POLICE), nullptr);  // no provider yet
    faces.hatsProviderses = {{"default", fallback}, {"FR", french}};
    faces.teamMemberHats = fallback;
    // Set by hand because Initialize is not called here. "PL" has no entry in the list, so the
    // next call must leave this provider in place.
    faces.InitializeHatProvider("PL");
    EXPECT_EQ(faces.GetTeamMemberHat(HatType::POLICE), fallback->police);
    faces.InitializeHatProvider("FR");
    EXPECT_EQ(faces.GetTeamMemberHat(HatType::POLICE), french->police);
    // An unknown country after "FR" keeps the French hats: the choice stays with the current
    // provider and does not go back to the "default" entry.
    faces.InitializeHatProvider("XX");
    EXPECT_EQ(faces.teamMemberHats, french);
}

TEST(PersonHat, ProviderHatsCivilPicturesAndTheGearHatGuard) {
    auto hats = std::make_shared<SingleHats>();
    hats->police = Picture();
    hats->army = Picture();
    FacesDatabase faces;
    faces.teamMemberHats = hats;
    // The static now points at a local database, so the test sets it back to null before that
    // database goes out of scope.
    PersonDetails::Builder::faces = &faces;

    PersonDetails officer;
    officer.hatType = HatType::POLICE;
    EXPECT_EQ(officer.Hat(), std::make_pair(HatType::POLICE, hats->police));
    EXPECT_EQ(officer.previousHatType, HatType::POLICE);  // first look remembers the kind
    EXPECT_EQ(officer.Hat(), std::make_pair(HatType::POLICE, hats->police));

    PersonDetails civilian;
    civilian.hatType = HatType::CIVIL;
    // The kind is reported even when there is no picture to go with it, so callers must expect
    // CIVIL paired with null.
    EXPECT_EQ(civilian.Hat(), std::make_pair(HatType::CIVIL, std::shared_ptr<engine::Sprite>()));
    civilian.hatReferenceAddress = "Hats[cap]";
    civilian.hat = Picture();  // the loaded civil hat
    EXPECT_EQ(civilian.Hat(), std::make_pair(HatType::CIVIL, civilian.hat));

    // Setting the hat under a worn gear hat only remembers it.
    PersonDetails soldier;
    soldier.SetGearHat(HatType::ARMY);
    // This overload is the setter. ARMY stays worn and POLICE goes into previousHatType, from
    // where TryToSetPreviousHat brings it back.
    soldier.Hat({HatType::POLICE, nullptr});
    EXPECT_EQ(soldier.hatType, HatType::ARMY);
    EXPECT_EQ(soldier.previousHatType, HatType::POLICE);
    soldier.TryToSetPreviousHat();
    EXPECT_EQ(soldier.Hat().first, HatType::POLICE);
    PersonDetails::Builder::faces = nullptr;
}

TEST(HatProviders, SetUpPutsTheFirstProviderInUseThenTheModsHats) {
    auto fallback = std::make_shared<SingleHats>(), french = std::make_shared<SingleHats>();
    auto modDefault = std::make_shared<SingleHats>(), polish = std::make_shared<SingleHats>();
    FacesDatabase plain;
    plain.hatsProviderses = {{"default", fallback}, {"FR", french}};
    // With no mod hats, the first entry of the list becomes the provider in use, so the order of
    // hatsProviderses matters.
    plain.Initialize();
    EXPECT_EQ(plain.teamMemberHats, fallback);

    std::shared_ptr<HatProvider> given;
    // The replacement captures given, modDefault and polish by reference, so these are declared
    // before the swap and outlive it.
    SeamSwap modHats(FacesDatabase::loadModHats, [&](const std::shared_ptr<HatProvider>& d) {
        given = d;
        return ModHats{modDefault, {{"PL", polish}}};
    });
    FacesDatabase modded;
    modded.hatsProviderses = {{"default", fallback}, {"FR", french}};
    modded.Initialize();
    EXPECT_EQ(given, fallback);  // the mods copy the packaged default
    EXPECT_EQ(modded.teamMemberHats, modDefault);
    // Two packaged entries and the mods' "PL" make 3: the mods' default takes over teamMemberHats
    // without adding an entry of its own.
    ASSERT_EQ(modded.hatsProviderses.size(), 3u);
    modded.InitializeHatProvider("PL");
    EXPECT_EQ(modded.teamMemberHats, polish);

    // Mods with country hats only keep the packaged default.
    FacesDatabase::loadModHats = [&](const std::shared_ptr<HatProvider>&) { return ModHats{nullptr, {{"PL", polish}}}; };
    FacesDatabase countryOnly;
    countryOnly.hatsProviderses = {{"default", fallback}};
    countryOnly.Initialize();
    EXPECT_EQ(countryOnly.teamMemberHats, fallback);
}

TEST(HatProviders, PackagedDefaultHasAPictureForEveryTeamMemberHat) {
    LogCapture log;
    FacesDatabase faces = FacesDatabase::LoadPackaged(CONTROLROOM_DATA_DIR);
    ASSERT_TRUE(faces.teamMemberHats);
    // front() on an empty vector is undefined, so the assertion has to stop the test before the
    // next lines read it.
    ASSERT_FALSE(faces.hatsProviderses.empty());
    EXPECT_EQ(faces.hatsProviderses.front().id, "default");
    ASSERT_EQ(faces.hatsProvidersData.size(), 1u);
    EXPECT_EQ(faces.hatsProvidersData.front().hats.size(), 15u);
    for (HatType h : {HatType::MEDIC, HatType::POLICE, HatType::POLICE_SERGEANT, HatType::FIRE, HatType::HEAVY_FIRE,
                      HatType::FIRE_SERGEANT, HatType::ARMY, HatType::MEDIC_DOCTOR, HatType::DISPATCHER, HatType::SWAT,
                      HatType::RIOT, HatType::BOMB, HatType::RADIOACTIVE, HatType::PANDEMIC}) {
        auto picture = faces.GetTeamMemberHat(h);
        ASSERT_TRUE(picture) << static_cast<int>(h);
        EXPECT_EQ(picture->rect, engine::Rect(0, 0, 32, 32));
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    SingleHats hats;
    // SetPicture finds the field by its text name and returns false for a name it does not know.
    EXPECT_TRUE(hats.SetPicture("riot", Picture()));
    EXPECT_TRUE(hats.riot);
    EXPECT_FALSE(hats.SetPicture("cowboy", Picture()));
}

}  // namespace
