/*
 * Follows portraits, hats, masks and rank badges of the packaged data from an address or name to a
 * loaded sprite. GetPhotoAsync and LoadPhotoReferences load a person's photo and civil hat through
 * Addressables, and UnloadSprites gives the handles back. The tests therefore compare the live
 * handle count with the one noted in SetUp to find leaks. Masks and badges are instead compared
 * with what FacesDatabase::Picture returns for the same name, and need Builder::faces to be set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stop_token>
#include <unistd.h>

#include "engine/assets/Addressables.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "model/people/FacesDatabase.h"
#include "model/people/TeamMember.h"
#include "tests/model/TemporaryPaths.h"
#include "model/people/PersonDetails.h"

namespace fs = std::filesystem;
using engine::Addressables;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Portraits of the packaged faces, loaded through the asset addresses.
class Portrait : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_unique<TemporaryPaths>("portraits", CONTROLROOM_DATA_DIR);
        // Loading by address depends on these paths, so a failure here stops the test before its
        // body runs.
        ASSERT_TRUE(paths->configured);
        faces = FacesDatabase::LoadPackaged(CONTROLROOM_DATA_DIR);
        // The tests start without a faces database in the builder; those that need one point it at
        // the fixture's own.
        PersonDetails::Builder::faces = nullptr;
        // The count is kept as a baseline, so handles already open elsewhere do not disturb the
        // checks.
        live = Addressables::LiveHandleCount();
    }
    void TearDown() override {
        // The builder may point at the fixture's faces member, which is destroyed with the
        // fixture.
        PersonDetails::Builder::faces = nullptr;
        paths.reset();
    }
    static PersonDetails Person(const std::string& address) {
        PersonDetails p;
        p.name = "Anna";
        p.photoReferenceAddress = address;
        return p;
    }
    std::unique_ptr<TemporaryPaths> paths;
    FacesDatabase faces;
    int live = 0;
};

TEST_F(Portrait, LoadsByAddressOnceAndUnloadingReleasesBothPictures) {
    LogCapture log;
    PersonDetails p = Person("Faces[white_male_adult_1]");
    p.hatType = HatType::CIVIL;
    p.hatReferenceAddress = "Hats[civil_hat_2]";
    auto task = p.GetPhotoAsync();
    // The load is already finished when the call returns, so Result can be read without pumping
    // any loop.
    ASSERT_TRUE(task.IsCompleted());
    auto photo = task.Result();
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->rect, engine::Rect(0, 0, 32, 32));
    EXPECT_EQ(p.Photo(), photo);
    auto [kind, hat] = p.Hat();
    EXPECT_EQ(kind, HatType::CIVIL);
    EXPECT_TRUE(hat);
    // One handle for the photo and one for the civil hat, both opened by the single GetPhotoAsync
    // call.
    EXPECT_EQ(Addressables::LiveHandleCount(), live + 2);
    EXPECT_EQ(p.GetPhotoAsync().Result(), photo);  // no second load
    EXPECT_EQ(Addressables::LiveHandleCount(), live + 2);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);

    p.UnloadSprites();
    EXPECT_FALSE(p.photo);
    EXPECT_FALSE(p.hat);
    EXPECT_EQ(Addressables::LiveHandleCount(), live);
    // Photo only reads what is loaded: after unloading it logs an error and gives null, and starts
    // no load by itself.
    EXPECT_FALSE(p.Photo());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Face photo is null 0"));
    // Shown again later, it loads again.
    EXPECT_TRUE(p.GetPhotoAsync().Result());
    p.UnloadSprites();
}

TEST_F(Portrait, AMissingAddressIsFoundAgainFromTheOldNameOrBecomesTheDefault) {
    LogCapture log;
    PersonDetails::Builder::faces = &faces;
    PersonDetails old = Person("");
    old.appearance.race = PeopleEnums::Race::WHITE;
    old.appearance.sex = PeopleEnums::Sex::FEMALE;
    old.appearance.age = PeopleEnums::Age::ADULT;
    // The address is empty, so the old photo name is looked for among the portraits of the
    // appearance set above. That is why race, sex and age must be filled in first.
    old.photoName = "white_female_adult_2";
    old.LoadPhotoReferences();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't load photo Anna, loading new photo"));
    EXPECT_EQ(old.photoReferenceAddress, "Faces[white_female_adult_2]");
    EXPECT_TRUE(old.photo);
    old.UnloadSprites();

    PersonDetails dog = Person("");
    // A person with a photoId is looked up by that id, so no appearance has to be set.
    dog.photoId = "dog";
    EXPECT_TRUE(dog.GetPhotoAsync().Result());
    EXPECT_EQ(dog.photoReferenceAddress, "Faces[dog]");
    dog.UnloadSprites();

    // Without a faces database the default portrait is named, and loaded when asked for.
    PersonDetails::Builder::faces = nullptr;
    PersonDetails lost = Person("");
    lost.LoadPhotoReferences();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No faces database initialized"));
    EXPECT_EQ(lost.photoReferenceAddress, PersonDetails::DEFAULT_PHOTO);
    // Without the database this call only writes the default address down. The handle count stays
    // at the baseline until GetPhotoAsync does the loading.
    EXPECT_FALSE(lost.photo);
    EXPECT_EQ(Addressables::LiveHandleCount(), live);
    EXPECT_TRUE(lost.GetPhotoAsync().Result());
    lost.UnloadSprites();
    EXPECT_EQ(Addressables::LiveHandleCount(), live);
}

TEST_F(Portrait, FailedAndRefusedLoadsGiveNoneWithTheirLogs) {
    LogCapture log;
    // Photo and hat are both made to fail, and each leaves its own message; the task still
    // completes with null instead of throwing.
    PersonDetails nobody = Person("Faces[nobody]");
    nobody.hatReferenceAddress = "Hats[no_hat]";
    auto task = nobody.GetPhotoAsync();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loading person photo failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error occured during face photo loading"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Loading hat photo failed"));
    EXPECT_FALSE(nobody.hat);
    // The ended load answers at once, without loading again.
    std::size_t lines = log.Count(LogLevel::Warning) + log.Count(LogLevel::Error);
    EXPECT_FALSE(nobody.GetPhotoAsync().Result());
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), lines);
    // Even a failed load is followed by an unload, after which the handle count must be back at
    // the baseline.
    nobody.UnloadSprites();
    EXPECT_EQ(Addressables::LiveHandleCount(), live);

    // Addresses from a save cannot reach pictures outside the faces folder.
    for (const char* address : {"Faces[../Graphics/Icons/Equipment/eq_pistol]", "Faces[Icons/eq_pistol]", "../Faces/dog"}) {
        // The three addresses climb out of the folder, name a subfolder, and lack the Faces[...]
        // form. None may open a handle, which is checked without an unload to hide it.
        PersonDetails p = Person(address);
        EXPECT_FALSE(p.GetPhotoAsync().Result()) << address;
        EXPECT_EQ(Addressables::LiveHandleCount(), live) << address;
    }
}

TEST_F(Portrait, CancelledBeforeLoadingYetALoadedPortraitStillAnswers) {
    std::stop_source stop;
    stop.request_stop();
    PersonDetails p = Person("Faces[asian_male_old_1]");
    // The token is already stopped, so the task comes back cancelled instead of completing with a
    // null photo.
    EXPECT_TRUE(p.GetPhotoAsync(stop.get_token()).IsCanceled());
    EXPECT_EQ(Addressables::LiveHandleCount(), live);  // nothing was started
    // This call takes no token, so the portrait loads although the stop was requested.
    p.LoadPhotoReferences();
    // The same stopped token now gives a result, so a portrait in memory has to be answered before
    // the token is looked at.
    auto task = p.GetPhotoAsync(stop.get_token());
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), p.photo);
    p.UnloadSprites();
}

TEST_F(Portrait, EveryPackagedAddressLoads) {
    LogCapture log;
    std::vector<std::string> addresses = {PersonDetails::DEFAULT_PHOTO};
    for (const FacesSet& s : faces.facesSets)
        addresses.insert(addresses.end(), s.spriteReferencesGUID.begin(), s.spriteReferencesGUID.end());
    for (const FacesById& s : faces.facesById)
        addresses.insert(addresses.end(), s.spriteReferencesGUID.begin(), s.spriteReferencesGUID.end());
    for (const std::string& address : addresses) {
        PersonDetails p = Person(address);
        EXPECT_TRUE(p.GetPhotoAsync().Result()) << address;
        // Unloading inside the loop keeps one portrait open at a time and lets the final count
        // match the baseline.
        p.UnloadSprites();
    }
    for (const std::string& address : faces.civilHatsSpritesReferencesAddresses) {
        // The default portrait stands in for the photo, so a warning or error in this loop points
        // to the hat address.
        PersonDetails p = Person(PersonDetails::DEFAULT_PHOTO);
        p.hatReferenceAddress = address;
        p.LoadPhotoReferences();
        EXPECT_TRUE(p.hat) << address;
        p.UnloadSprites();
    }
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(Addressables::LiveHandleCount(), live);
}

TEST_F(Portrait, MaskPicturesAreChosenOnceAndTheGearMaskLeavesTheFirstOne) {
    LogCapture log;
    PersonDetails::Builder::faces = &faces;
    PersonDetails officer = Person("Faces[white_male_adult_1]");
    officer.hatType = HatType::POLICE;
    // Unlike GetMaskName, this writes the chosen name into maskName. Without that, each later call
    // could draw another mask for the same person.
    auto first = officer.MaskSprite();  // "any": a team member mask is picked and named
    ASSERT_TRUE(first);
    const auto& crew = faces.masksSprites.teamMemberMasks;
    EXPECT_NE(std::find(crew.begin(), crew.end(), officer.maskName), crew.end()) << officer.maskName;
    // Equal pointers mean that Picture hands out one shared sprite for a name, which the remaining
    // comparisons in this test rely on too.
    EXPECT_EQ(first, faces.Picture(officer.maskName));
    EXPECT_EQ(officer.MaskSprite(), first);

    EXPECT_FALSE(officer.MaskSprite2());  // no gear mask yet
    officer.SetGearMask(MaskType::MASK);
    auto gear = officer.MaskSprite2();
    ASSERT_TRUE(gear);
    // The name of the mask kind serves as the picture's name here, so MASK leads straight to the
    // picture "MASK".
    EXPECT_EQ(gear, faces.Picture("MASK"));
    officer.SetGearMask(MaskType::any);
    // The field is read directly, since calling MaskSprite2 would pick a new mask at once and hide
    // that the old one was dropped.
    EXPECT_FALSE(officer.maskSprite2);  // forgotten with the new kind
    EXPECT_TRUE(officer.MaskSprite2());
    EXPECT_NE(officer.maskName2, "any");
    EXPECT_EQ(officer.MaskSprite(), first);  // the gear mask does not touch the first one

    // A gear hat picks the first mask again, with its picture.
    officer.SetGearHat(HatType::RIOT);
    // Again the field and not the getter: SetGearHat itself must have renewed the sprite so that
    // it agrees with maskName.
    EXPECT_EQ(officer.maskSprite, faces.Picture(officer.maskName));

    struct Case {
        const char* name;
        bool picture;
    } cases[] = {{"none", false}, {"mask_scarf", true}, {"mask_child(Clone)", true}, {"bogus", false}};
    // "none" and the unknown "bogus" both give no picture, and neither may log an error, as the
    // count at the end shows.
    for (const Case& c : cases) {
        PersonDetails p = Person("Faces[white_male_adult_1]");
        p.maskName = c.name;
        EXPECT_EQ(static_cast<bool>(p.MaskSprite()), c.picture) << c.name;
    }
    PersonDetails bare = Person("Faces[white_male_adult_1]");
    bare.hatType = HatType::NONE;
    bare.maskName = "";
    // An empty name without a hat is settled as "none" and stored, so it is not decided again on
    // the next look.
    EXPECT_FALSE(bare.MaskSprite());
    EXPECT_EQ(bare.maskName, "none");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(Portrait, RankBadgesForHumansOnly) {
    PersonDetails::Builder::faces = &faces;
    Policeman officer;
    officer.appearance = std::make_shared<PersonDetails>();
    // Rank 9 lies past the end of the packaged badges, so the last one is expected.
    officer.appearance->SetRank(9);
    auto badge = officer.GetRankSprite();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge, faces.Picture(faces.rankSprites.back()));
    officer.appearance->SetRank(0);
    EXPECT_EQ(officer.GetRankSprite(), faces.Picture(faces.rankSprites.front()));
    Dog dog;
    dog.isHuman = false;
    // The dog has an appearance and the database is still set, which leaves isHuman as the reason
    // for the missing badge.
    dog.appearance = std::make_shared<PersonDetails>();
    EXPECT_FALSE(dog.GetRankSprite());
    PersonDetails::Builder::faces = nullptr;
    EXPECT_FALSE(officer.GetRankSprite());
}

}  // namespace
