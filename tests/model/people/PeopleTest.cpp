/*
 * Checks how PersonDetails::Builder turns settings and random draws into a person, and how the
 * names and faces databases answer it. The builder reads its chances, names, faces and special
 * persons from static members, which the fixture resets around each of its tests. Random choices
 * are scripted through ScopedSharedRandom, so the order and number of draws are part of what is
 * tested. The last test leaves the small databases behind and walks the packaged faces, looking
 * for the file behind each picture.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "foundation/testing/ScriptedRandomSource.h"
#include "model/people/FacesDatabase.h"
#include "model/people/PersonDetails.h"

using engine::LogCapture;
using engine::LogLevel;
using Age = PeopleEnums::Age;
using Race = PeopleEnums::Race;
using Sex = PeopleEnums::Sex;

namespace {

struct PeopleFixture : ::testing::Test {
    // Puts the builder's statics back to a bare state: default chances, and no names, faces or
    // special persons. A test that needs one of them must set it itself.
    void SetUp() override {
        PersonDetails::Builder::chances = PeopleChances{};
        PersonDetails::Builder::names.reset();
        PersonDetails::Builder::faces = nullptr;
        PersonDetails::Builder::specialPersons = nullptr;
    }
    // The same reset runs after the test, because the statics may still refer to locals of the
    // test body, such as a faces database or a captured pointer.
    void TearDown() override { SetUp(); }
};

TEST_F(PeopleFixture, SpecialPersonsComeFromTheGameAndAMissingOneIsBuiltAfresh) {
    using C = PeopleEnums::CustomPersonDetails;
    auto wife = std::make_shared<PersonDetails>();
    // Answers for WIFE only. The null for every other kind is what sends the builder down its
    // error path below.
    PersonDetails::Builder::specialPersons = [&](C c) { return c == C::WIFE ? wife : nullptr; };
    LogCapture log;
    PersonDetails::Builder forWife;
    forWife.customPersonDetails = C::WIFE;
    // The very object the game holds is returned, not a copy, so changes to it are seen by both.
    EXPECT_EQ(forWife.Build(), wife);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    PersonDetails::Builder forDaughter;
    forDaughter.customPersonDetails = C::DAUGHTER;
    // The name shows that the fallback goes through the ordinary build: the settings on the
    // builder still count when the special person is missing.
    forDaughter.SetName("Ann");
    auto daughter = forDaughter.Build();
    ASSERT_TRUE(daughter);
    EXPECT_NE(daughter, wife);
    EXPECT_EQ(daughter->name, "Ann");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Person details of DAUGHTER is null"));

    PersonDetails::Builder odd;
    // A value outside the known kinds must still give a person, and the log then carries the raw
    // number since there is no name to print.
    odd.customPersonDetails = static_cast<C>(7);
    EXPECT_TRUE(odd.Build());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Custom person details: 7 is not handel in GetSpecialPerson function"));
}

TEST_F(PeopleFixture, SeededThresholdsChooseAgeSexAndRace) {
    struct Case {
        float age, sex, race;
        Age expAge;
        Sex expSex;
        Race expRace;
    };
    // A draw equal to a threshold belongs to the next range: sex 0.32 is FEMALE but 0.33 is MALE,
    // and race 0.33 is already AFAM and 0.66 ASIAN. For age, 0.4 gives OLD while 0.5 and 0.7 both
    // give ADULT.
    const Case cases[] = {
        {0.05f, 0.1f, 0.1f, Age::CHILD, Sex::FEMALE, Race::WHITE},
        {0.2f, 0.32f, 0.4f, Age::TEEN, Sex::FEMALE, Race::AFAM},
        {0.4f, 0.33f, 0.66f, Age::OLD, Sex::MALE, Race::ASIAN},
        {0.7f, 0.9f, 0.99f, Age::ADULT, Sex::MALE, Race::ASIAN},
        {0.5f, 0.5f, 0.33f, Age::ADULT, Sex::MALE, Race::AFAM},
    };
    for (const Case& c : cases) {
        // The floats are handed out in this order, so the builder has to draw age, then sex, then
        // race. Another draw slipped in between would shift all that follow.
        ScriptedRandomSource rnd{c.age, c.sex, c.race};
        rnd.PushInts({1});  // voice set
        ScopedSharedRandom scoped(rnd);
        LogCapture log;
        // Both names are given because the fixture leaves no names database; the full name is then
        // simply the two joined by a space.
        auto p = PersonDetails::Builder().SetName("A").SetSurame("B").Build();
        EXPECT_EQ(p->appearance.age, c.expAge) << c.age;
        EXPECT_EQ(p->appearance.sex, c.expSex) << c.sex;
        EXPECT_EQ(p->appearance.race, c.expRace) << c.race;
        EXPECT_EQ(p->photoReferenceAddress, PersonDetails::DEFAULT_PHOTO);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "No faces database initialized"));
        EXPECT_EQ(p->fullName, "A B");
    }
}

TEST_F(PeopleFixture, DistrictRaceSharesGiveTheMix) {
    // The limits are cumulative averages. White is (50 + 30) / 2 = 40, so 0.40; Afam adds (30 +
    // 30) / 2 = 30 on top, so 0.70, and the draws from there up are left for ASIAN.
    PeopleChances c = PeopleChances::CreatePeopleChances({{50, 30}, {30, 30}});
    EXPECT_NEAR(c.White, 0.40f, 1e-6);
    EXPECT_NEAR(c.Afam, 0.70f, 1e-6);
    // With no districts there is nothing to average, and the even split of 0.33 and 0.66 is used.
    PeopleChances none = PeopleChances::CreatePeopleChances({});
    EXPECT_FLOAT_EQ(none.White, 0.33f);
    EXPECT_FLOAT_EQ(none.Afam, 0.66f);
}

TEST_F(PeopleFixture, NamesFollowTheCountryAndFallBackToDefault) {
    struct Case {
        std::string iso, file;
    };
    for (const Case& c : {Case{"PL", "Poland"}, Case{"mc", "France"}, Case{"FR", "France"}, Case{"US", "UnitedStates"},
                          Case{"GB", "Britain"}, Case{"DE", "Germany"}, Case{"ZZ", "Default"}, Case{"", "Default"}}) {
        // Codes are matched whatever their case, as "mc" shows, and several countries may share
        // one file. Unknown and empty codes both end at Default.
        EXPECT_EQ(NamesDatabase::GetFileName(c.iso), c.file) << c.iso;
        PersonDetails::Builder::InitializeNames(c.iso);
        // Must hold before the lists are read, since the next lines go through this pointer.
        ASSERT_TRUE(PersonDetails::Builder::names->names) << c.iso;
        EXPECT_FALSE(PersonDetails::Builder::names->names->maleNames.empty()) << c.iso;
        EXPECT_FALSE(PersonDetails::Builder::names->names->femaleNames.empty()) << c.iso;
        EXPECT_FALSE(PersonDetails::Builder::names->names->maleSurnames.empty()) << c.iso;
    }
    NamesDatabase db;
    db.fileName = "../Catalogue/vehicleTypes";  // outside the names folder
    db.Load();
    // Load rewrites fileName when it cannot use it, so the field tells which list was loaded in
    // the end.
    EXPECT_EQ(db.fileName, "Default");
    // A plain name with no file behind it ends the same way as a path that leaves the folder.
    db.fileName = "Nowhere";
    db.Load();
    EXPECT_EQ(db.fileName, "Default");
}

TEST_F(PeopleFixture, NamesWithoutADatabaseArePlaceholders) {
    LogCapture log;
    // A missing database costs an error for each call but still returns text that can be shown, so
    // callers need no null check.
    EXPECT_EQ(PersonDetails::RandomName(Sex::MALE), "[name]");
    EXPECT_EQ(PersonDetails::RandomSurname(Sex::FEMALE), "[surname]");
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    PersonDetails::Builder::names = std::make_shared<NamesDatabase>();
    PersonDetails::Builder::names->names = std::make_shared<Names>();
    PersonDetails::Builder::names->names->maleNames = {"Max"};
    PersonDetails::Builder::names->names->maleSurnames = {"Weber"};
    ScriptedRandomSource rnd;
    // One index is drawn for each of the two picks below; both are 0 as each list holds a single
    // entry.
    rnd.PushInts({0, 0});
    ScopedSharedRandom scoped(rnd);
    EXPECT_EQ(PersonDetails::RandomName(Sex::NONE), "Max");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't find name for unspecified gender - assuming male"));
    EXPECT_EQ(PersonDetails::RandomSurname(Sex::FEMALE), "Weber");  // no female surnames: the male list
}

TEST_F(PeopleFixture, HatRules) {
    PersonDetails::Builder b;
    // WithoutHat still counts as unset for SetHatIfNull, so POLICE is taken. After that a hat is
    // set and FIRE is ignored.
    b.WithoutHat().SetHatIfNull(HatType::POLICE);
    EXPECT_EQ(b.HatType(), HatType::POLICE);
    b.SetHatIfNull(HatType::FIRE);
    EXPECT_EQ(b.HatType(), HatType::POLICE);
    EXPECT_EQ(PersonDetails::Builder().SetHatIfNull(HatType::FIRE).HatType(), HatType::FIRE);

    PersonDetails p;
    p.hatType = HatType::POLICE;
    // The gear hat pushes POLICE into the remembered kind and shows RIOT, and TryToSetPreviousHat
    // swaps it back.
    p.SetGearHat(HatType::RIOT);
    EXPECT_EQ(p.hatType, HatType::RIOT);
    p.TryToSetPreviousHat();
    EXPECT_EQ(p.hatType, HatType::POLICE);
    PersonDetails bare;
    bare.SetGearHat(HatType::RIOT);
    bare.TryToSetPreviousHat();
    EXPECT_EQ(bare.hatType, HatType::RIOT);  // NONE remembers no earlier hat
}

TEST_F(PeopleFixture, CivilHatOnlyForAdultNonCriminalCivilians) {
    FacesDatabase faces;
    faces.civilHatsSpritesReferencesAddresses = {"Hats[cap]"};
    faces.facesSets.push_back({AppearanceType{}, {"Faces[a]"}});
    faces.Initialize();
    PersonDetails::Builder::faces = &faces;
    struct Case {
        Age age;
        bool criminal, withoutHat;
        bool expectHat;
    };
    for (const Case& c : {Case{Age::ADULT, false, false, true}, Case{Age::CHILD, false, false, false},
                          Case{Age::ADULT, true, false, false}, Case{Age::ADULT, false, true, false}}) {
        // The same zero draws are scripted for each case, so the age, the criminal flag and
        // WithoutHat are all that can change the outcome.
        ScriptedRandomSource rnd{0.0f};
        rnd.PushInts({0, 0, 0});
        ScopedSharedRandom scoped(rnd);
        LogCapture log;
        PersonDetails::Builder b;
        b.SetAge(c.age).SetGender(Sex::MALE).SetRace(Race::WHITE).SetCriminal(c.criminal).SetName("a").SetSurame("b");
        if (c.withoutHat) b.WithoutHat();
        auto p = b.Build();
        // The check is turned round: an empty address means no hat, so it must be the opposite of
        // expectHat.
        EXPECT_EQ(p->hatReferenceAddress.empty(), !c.expectHat) << static_cast<int>(c.age) << c.criminal;
    }
}

TEST(FacesDatabaseRules, CriminalFallbackRankClampAndMasks) {
    FacesDatabase faces;
    AppearanceType white;
    white.race = Race::WHITE;
    white.sex = Sex::MALE;
    white.age = Age::ADULT;
    faces.facesSets.push_back({white, {"Faces[w1]"}});
    faces.facesSets.push_back({white, {"Faces[w2]"}});  // equal appearances merge
    faces.rankSprites = {"r0", "r1", "r2"};
    faces.masksSprites.teamMemberMasks = {"tm"};
    faces.masksSprites.civilMasks = {"civ"};
    faces.masksSprites.childMasks = {"kid"};
    faces.Initialize();
    AppearanceType criminal = white;
    criminal.isCriminal = true;
    // No criminal set was added, so the lookup falls back to the same appearance without the flag
    // and finds the two merged addresses.
    ASSERT_NE(faces.GetSetAddresses(criminal), nullptr);
    EXPECT_EQ(faces.GetSetAddresses(criminal)->size(), 2u);
    // Ranks outside the list are clamped to its ends: -1 gives index 0, and 9 gives index 2, the
    // last of three.
    EXPECT_EQ(faces.GetRankSprite(-1), "r0");
    EXPECT_EQ(faces.GetRankSprite(9), "r2");
    {
        LogCapture log;
        AppearanceType other;
        EXPECT_EQ(faces.RandomizeFaceAddress(other), PersonDetails::DEFAULT_PHOTO);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing faces set for: NONE, NONE, NONE. Using default"));
    }
    ScriptedRandomSource rnd;
    // One index for each of the three "any" picks below; the "none" and empty names are settled
    // without a draw.
    rnd.PushInts({0, 0, 0});
    ScopedSharedRandom scoped(rnd);
    PersonDetails p;
    p.maskName = "none";
    EXPECT_EQ(faces.masksSprites.GetMaskName(p), "none");
    p.maskName = "";
    p.hatType = HatType::NONE;
    EXPECT_EQ(faces.masksSprites.GetMaskName(p), "none");
    p.maskName = "any";
    p.hatType = HatType::POLICE;
    // GetMaskName returns its pick without storing it, so maskName is still "any" for the next two
    // checks.
    EXPECT_EQ(faces.masksSprites.GetMaskName(p), "tm");
    p.hatType = HatType::CIVIL;
    EXPECT_EQ(faces.masksSprites.GetMaskName(p), "civ");
    p.appearance.age = Age::CHILD;
    // The hat is still CIVIL here, so the child's age is what decides for the child list over the
    // civil one.
    EXPECT_EQ(faces.masksSprites.GetMaskName(p), "kid");
    // The "(Clone)" ending is cut off before the name is used, and "none" turns into an empty
    // name.
    EXPECT_EQ(faces.GetMaskFromName("civ(Clone)"), "civ");
    EXPECT_EQ(faces.GetMaskFromName("none"), "");
}

}  // namespace

namespace {

// The packaged faces: a portrait set for every appearance the generator can
// draw, and a picture file behind every address and name.
TEST(PackagedFaces, EveryAppearanceHasPortraitsAndEveryPictureExists) {
    engine::LogCapture log;
    FacesDatabase faces = FacesDatabase::LoadPackaged(CONTROLROOM_DATA_DIR);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // PictureFile gives an empty string for an address it refuses, so that is tested before a file
    // is opened.
    auto exists = [](const std::string& address) {
        std::string file = FacesDatabase::PictureFile(CONTROLROOM_DATA_DIR, address);
        return !file.empty() && std::ifstream(file).good();
    };
    // Three races, two sexes, four ages and the criminal flag make 48 appearances. Each must find
    // a set, be it its own or one reached by the criminal fallback.
    for (Race race : {Race::WHITE, Race::AFAM, Race::ASIAN})
        for (Sex sex : {Sex::MALE, Sex::FEMALE})
            for (Age age : {Age::ADULT, Age::CHILD, Age::OLD, Age::TEEN})
                for (bool criminal : {false, true}) {
                    AppearanceType a;
                    a.race = race;
                    a.sex = sex;
                    a.age = age;
                    a.isCriminal = criminal;
                    const auto* set = faces.GetSetAddresses(a);
                    ASSERT_TRUE(set && !set->empty()) << a.ToString();
                    for (const auto& address : *set) EXPECT_TRUE(exists(address)) << address;
                }
    for (const char* id : {"dog", "robot"}) EXPECT_NE(faces.RandomizeFaceById(id), PersonDetails::DEFAULT_PHOTO);
    EXPECT_FALSE(faces.civilHatsSpritesReferencesAddresses.empty());
    for (const auto& a : faces.civilHatsSpritesReferencesAddresses) EXPECT_TRUE(exists(a)) << a;
    EXPECT_EQ(faces.rankSprites.size(), 7u);
    for (const auto& a : faces.rankSprites) EXPECT_TRUE(exists(a)) << a;
    const MasksSprites& m = faces.masksSprites;
    EXPECT_FALSE(m.teamMemberMasks.empty() || m.civilMasks.empty() || m.childMasks.empty());
    for (const auto* list : {&m.masks, &m.teamMemberMasks, &m.civilMasks, &m.childMasks})
        for (const auto& n : *list) EXPECT_TRUE(exists(n)) << n;
    // An address that climbs out of the faces folder gets no path at all, rather than a path that
    // merely fails to open.
    EXPECT_EQ(FacesDatabase::PictureFile(CONTROLROOM_DATA_DIR, "Faces[../../etc/passwd]"), "");
}

}  // namespace
