/*
 * Tests how the rows of the summary lists turn an incident or a member event into texts, icons and
 * heights. The IncidentRowTexts tests need no widgets: they build scenes with Scene, wrap them in
 * a FakeIncident and compare what For returns, with Texts in place of the language file. The
 * IncidentLabelNew test feeds the same fakes to UpdateElement and then presses the row's buttons,
 * since height and visible text change with each press. The MemberEventPanel tests also rest on
 * shared state, the configured data folder and LEManager::debugShowKey, which has to be set before
 * a row is filled.
 */
#include "ui/management/summary/SummaryLists.h"

#include <gtest/gtest.h>

#include <map>

#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "tests/model/TemporaryPaths.h"

namespace {

// An incident whose scenes, opinion and call are chosen by the test. Type and name both answer
// "fight" to fit the keys in Texts, "incident.fight.fight" for the incident and
// "incident.fight.s1.s1" for its scene s1, so a change here needs the same change there.
class FakeIncident : public IStatisticsIncident {
public:
    // Leaving out the call gives nullopt, an incident without a conversation, which is not the
    // same as a call with an empty text.
    FakeIncident(std::vector<IncidentSceneOpinion> scenes, float opinion, std::optional<std::string> call = {})
        : scenes_(std::move(scenes)), opinion_(opinion), call_(std::move(call)) {}
    std::string TypeId() const override { return "fight"; }
    std::vector<std::string> TypeCategories() const override { return {}; }
    int64_t DistrictId() const override { return 1; }
    std::string Name() const override { return "fight"; }
    float OpinionEffect() const override { return opinion_; }
    std::vector<IncidentSceneOpinion> SceneOpinions() const override { return scenes_; }
    std::optional<std::string> Conversation() const override { return call_; }
    bool ScenarioIconOff() const override { return scenarioIconOff; }
    // Set after construction, so that just the icon test has to deal with it.
    bool scenarioIconOff = false;

private:
    std::vector<IncidentSceneOpinion> scenes_;
    float opinion_;
    std::optional<std::string> call_;
};

// The report is padded with blanks on both sides, so an expected "report of s1" also proves that
// the row trims it. Big fire, scene types and caller scene keep their defaults here; tests that
// need them set them on the result.
IncidentSceneOpinion Scene(const char* id, const char* solveType, int32_t maximum, float final, bool active = true) {
    IncidentSceneOpinion s;
    s.sceneId = id;
    s.solveType = solveType;
    s.maximumOpinionEffect = maximum;
    s.finalOpinionEffect = final;
    s.active = active;
    s.report = "  report of " + std::string(id) + "  ";
    return s;
}

// An unknown key gives an empty text. The fallback of a nameless scene depends on this: s3 has no
// entry, so its sub-row has to take the incident's name.
std::string Texts(const std::string& key) {
    static const std::map<std::string, std::string> kTexts = {
        {"incident.fight.fight", "Fight"},
        {"incident.fight.s1.s1", "First scene"},
        {"text.descriptions.SolveType_SOLVED", "Solved"},
        {"text.descriptions.SolveType_TIMEOUT", "Timed out"},
        {"text.descriptions.SolveType_BURNED", "Burned"},
        {"text.descriptions.Reputation", "Reputation"},
        {"text.descriptions.PublicOrder", "Public order"},
        {"text.aar.aar_big_fire_damage_meters", "{0} m burned"},
    };
    auto found = kTexts.find(key);
    return found == kTexts.end() ? "" : found->second;
}

TEST(IncidentRowTexts, SingleSceneRows) {
    // The incident's opinion equals the scene's final effect in each case, so these rows don't
    // tell which of the two is printed. The test with several scenes keeps them apart.
    const struct {
        const char* name;
        IncidentSceneOpinion scene;
        float opinion;
        std::optional<std::string> call;
        const char* reputation;
        bool red;
        const char* report;
    } kCases[] = {
        {"solved", Scene("s1", "SOLVED", 10, 4), 4, {}, "Solved (+4/10)", false, "report of s1"},
        {"zero points have a plus", Scene("s1", "SOLVED", 10, 0), 0, {}, "Solved (+0/10)", false, "report of s1"},
        {"below zero is red", Scene("s1", "TIMEOUT", 10, -3), -3, {}, "Timed out (-3/10)", true, "report of s1"},
        {"a call shows its dialogue", Scene("s1", "SOLVED", 10, 2), 2, std::string("  Hello?  "), "Solved (+2/10)",
         false, "report of s1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The temporary incident is gone after this statement, so the row must own its texts and
        // not point into the incident.
        const IncidentRowTexts row = IncidentRowTexts::For(FakeIncident({c.scene}, c.opinion, c.call), false, 20, Texts);
        EXPECT_EQ(row.name, "Fight");
        EXPECT_FALSE(row.complex);
        EXPECT_EQ(row.reputation, c.reputation);
        EXPECT_EQ(row.red, c.red);
        EXPECT_EQ(row.report, c.report);
        // The dialogue is trimmed like the report, "  Hello?  " to "Hello?", and stays without a
        // value when there was no call.
        EXPECT_EQ(row.dialogue, c.call ? std::optional<std::string>("Hello?") : std::nullopt);
    }

    // A big fire: its burned meters rounded down, the big fire's basic
    // opinion as the maximum.
    IncidentSceneOpinion fire = Scene("s1", "BURNED", 10, -5);
    fire.bigFire = true;
    // A fraction of .9 tells rounding down from rounding to the nearest: 1234 is expected, not
    // 1235.
    fire.burnedMeters = 1234.9f;
    // The 20 passed here replaces the scene's own maximum of 10, giving (-5/20). In the cases
    // above the same 20 is passed but has no effect, because their scenes are not big fires.
    const IncidentRowTexts row = IncidentRowTexts::For(FakeIncident({fire}, -5), false, 20, Texts);
    EXPECT_EQ(row.report, "1234 m burned");
    EXPECT_EQ(row.reputation, "Burned (-5/20)");
    EXPECT_TRUE(row.red);
}

TEST(IncidentRowTexts, SeveralScenesGiveSubRowsWithoutTheRunningOne) {
    // Three different maxima show which scenes are added up: s1 alone gives 10, with the running
    // s2 it would be 40, with the inactive s3 15. The incident's opinion of 4 differs from each
    // scene's effect, so the header must take it from the incident.
    const FakeIncident incident({Scene("s1", "SOLVED", 10, 6), Scene("s2", "IN_PROGRESS", 30, 0),
                                 Scene("s3", "TIMEOUT", 5, -2, false)},
                                4);
    // The true selects "Public order" as the header's label; false would ask for the reputation
    // text.
    const IncidentRowTexts row = IncidentRowTexts::For(incident, true, 20, Texts);
    EXPECT_TRUE(row.complex);
    // The inactive s3 still gets a sub-row although the header's maximum leaves it out; just the
    // running s2 is dropped. ASSERT ends the test here if the list is shorter, before the indexes
    // below read past its end.
    ASSERT_EQ(row.scenes.size(), 2u);
    EXPECT_EQ(row.reputation, "Public order (+4/10)") << "only the active scenes not in progress count";
    EXPECT_EQ(row.scenes[0].name, "First scene");
    EXPECT_EQ(row.scenes[0].reputation, "Solved (+6/10)");
    EXPECT_EQ(row.scenes[1].name, "Fight") << "a scene without a name of its own takes the incident's";
    EXPECT_EQ(row.scenes[1].reputation, "Timed out (-2/5)");
    EXPECT_TRUE(row.scenes[1].red);
}

TEST(IncidentRowTexts, TheIconsSceneType) {
    // Solve type, points and maximum are of no interest here. The preset type is how the scene was
    // set up and the final type what it ended as; the cases need both to tell a planned search
    // from a scene that turned into one.
    auto typed = [](const char* id, const char* solveType, int32_t type, int32_t preset = 0, bool caller = false) {
        IncidentSceneOpinion s = Scene(id, solveType, 10, 1);
        s.finalSceneType = type;
        s.presetSceneType = preset;
        s.callerScene = caller;
        return s;
    };
    // The cases also fix the order of the rules: the scenario icon wins over the call's unknown,
    // and the unknown wins over the scene's own type. With several scenes the last usable type
    // counts, so 3 followed by 9 gives 9, while 3 followed by a passed-over 17 and an untyped 0
    // stays 3.
    const struct {
        const char* name;
        std::vector<IncidentSceneOpinion> scenes;
        std::optional<std::string> call;
        bool scenarioIconOff;
        int32_t icon;
    } kCases[] = {
        {"a single scene's own type", {typed("s1", "SOLVED", 5)}, {}, false, 5},
        {"a call's single scene is unknown, whatever it became", {typed("s1", "SOLVED", 5, 1, true)},
         std::string("Hello?"), false, 0},
        {"a scenario without its own icon shows the scenario event's", {typed("s1", "SOLVED", 5)}, {}, true, 8},
        {"... before the call's unknown", {typed("s1", "SOLVED", 5)}, std::string("Hello?"), true, 8},
        {"several: the last typed scene, the running one included", {typed("s1", "SOLVED", 3), typed("s2", "IN_PROGRESS", 9)}, {}, false, 9},
        {"several: searches and untyped scenes are passed over", {typed("s1", "SOLVED", 3), typed("s2", "SOLVED", 17, 16), typed("s3", "SOLVED", 0)}, {}, false, 3},
        {"several: a scene made otherwise that ended as a search counts", {typed("s1", "SOLVED", 3), typed("s2", "SOLVED", 16, 1)}, {}, false, 16},
        {"several searches alone: their combined type", {typed("s1", "SOLVED", 17, 16), typed("s2", "SOLVED", 18, 16)}, {}, false, 19},
        {"... none with a caller's scene", {typed("s1", "SOLVED", 17, 16, true), typed("s2", "SOLVED", 18, 16)}, {}, false, 0},
        {"no scene", {}, {}, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FakeIncident incident(c.scenes, 1, c.call);
        incident.scenarioIconOff = c.scenarioIconOff;
        const IncidentRowTexts row = IncidentRowTexts::For(incident, false, 20, Texts);
        EXPECT_EQ(row.iconType, c.icon);
    }
    // The sub-rows keep their own scene's type.
    const IncidentRowTexts row =
        IncidentRowTexts::For(FakeIncident({typed("s1", "SOLVED", 3), typed("s2", "SOLVED", 16)}, 1), false, 20, Texts);
    ASSERT_EQ(row.scenes.size(), 2u);
    EXPECT_EQ(row.scenes[1].iconType, 16);
}

TEST(IncidentRowTexts, UnfoldedHeights) {
    // Without text the row keeps its closed height of 83. The growth is not proportional: the
    // first 100 add 132, the next 300 add just 90.
    EXPECT_EQ(IncidentRowTexts::UnfoldedHeight(0), 83);
    EXPECT_EQ(IncidentRowTexts::UnfoldedHeight(100), 215);
    EXPECT_EQ(IncidentRowTexts::UnfoldedHeight(400), 305);
}

TEST(IncidentRowTexts, ABadlyFormattedLanguageTextIsLoggedNotThrown) {
    IncidentSceneOpinion fire = Scene("s1", "BURNED", 10, -5);
    fire.bigFire = true;
    // The capture has to exist before For runs, or the error would be logged unseen.
    engine::LogCapture log;
    // Each key returns the same broken pattern with an unclosed brace. The big fire is needed
    // because its report is filled with the burned meters, and so goes through the formatting.
    const IncidentRowTexts row = IncidentRowTexts::For(
        FakeIncident({fire}, -5), false, 20, [](const std::string&) { return std::string("{0} {1} {"); });
    EXPECT_EQ(row.report, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LEManager.Get string.Format"));
}

TEST(IncidentLabelNew, TheHeaderUnfoldsTheReportOrTheSubRows) {
    // A call: the dialogue tab first, the report behind its tab.
    IncidentLabelNew single;
    // A single scene with a call is the case that has two texts to switch between.
    single.UpdateElement(std::make_shared<FakeIncident>(std::vector{Scene("s1", "SOLVED", 10, 4)}, 4,
                                                        std::string("Hello?")));
    EXPECT_EQ(single.Height(), 83);
    EXPECT_FALSE(single.detailsHolder->activeSelf());
    single.button->onClick.Invoke();
    EXPECT_TRUE(single.detailsHolder->activeSelf());
    // The exact height depends on the measured text, so just the bounds are checked: above the
    // closed 83 and at most 305.
    EXPECT_GT(single.Height(), 83);
    EXPECT_LE(single.Height(), 305);
    EXPECT_TRUE(single.dialogueText->activeSelf());
    EXPECT_FALSE(single.aarText->activeSelf());
    single.toggleAAR->onClick.Invoke();
    EXPECT_TRUE(single.aarText->activeSelf());
    EXPECT_FALSE(single.dialogueText->activeSelf());
    // The second press folds the row again, even though the other tab was chosen in between.
    single.button->onClick.Invoke();
    EXPECT_EQ(single.Height(), 83);

    // Without a call: no tabs, the report alone.
    IncidentLabelNew plain;
    // The row is not opened here: which text it shows is already settled when UpdateElement
    // returns.
    plain.UpdateElement(std::make_shared<FakeIncident>(std::vector{Scene("s1", "SOLVED", 10, 4)}, 4));
    EXPECT_FALSE(plain.toggleAAR->activeSelf());
    EXPECT_TRUE(plain.aarText->activeSelf());

    // Three scenes, one running: two sub-rows under the header.
    IncidentLabelNew several;
    several.UpdateElement(std::make_shared<FakeIncident>(
        std::vector{Scene("s1", "SOLVED", 10, 6), Scene("s2", "IN_PROGRESS", 30, 0), Scene("s3", "TIMEOUT", 5, -2)},
        4));
    several.button->onClick.Invoke();
    EXPECT_TRUE(several.sceneList->activeSelf());
    EXPECT_EQ(several.sceneList->childCount(), 2);
    // Header and both sub-rows take 83 each, 249 together; the running scene adds no height.
    EXPECT_EQ(several.Height(), 83 * 3);
    several.button->onClick.Invoke();
    EXPECT_EQ(several.Height(), 83);
}

// Every member event has its packaged picture.
TEST(MemberEventPanel, EveryEventShowsItsPackagedIcon) {
    // The paths object must outlive the loop, as the icons are looked up in the data folder it
    // configures.
    TemporaryPaths paths("member_event_icons", CONTROLROOM_DATA_DIR);
    ASSERT_TRUE(paths.configured);
    using Type = TeamMemberEvent::TeamMemberEventType;
    auto member = std::make_shared<TeamMember>();
    for (Type type : {Type::NEW_LEVEL, Type::INJURED, Type::DEAD, Type::PANDEMIC_ILL, Type::DESTROYED}) {
        // A new row for each type, so an icon left from the type before can't make a missing one
        // pass.
        MemberEventPanel row;
        row.UpdateElementData(std::make_shared<TeamMemberEvent>(member, type));
        EXPECT_TRUE(row.icon->activeSelf()) << static_cast<int>(type);
        // An active icon could still be blank, so the sprite and its texture are checked as well.
        EXPECT_TRUE(row.icon->sprite && row.icon->sprite->texture) << static_cast<int>(type);
    }
}

TEST(MemberEventPanel, ShowsTheEventsTextAndHidesAMissingIcon) {
    // A data folder of its own without the icons, whatever folder the tests
    // before it left configured.
    TemporaryPaths paths("member_event_no_icons");
    ASSERT_TRUE(paths.configured);
    // Makes the row show the key itself, so the expected text doesn't depend on a language file.
    // The flag is static and must be put back at the end, or later tests would see keys too; the
    // ASSERT above runs before it is set.
    LEManager::debugShowKey = true;
    auto member = std::make_shared<TeamMember>();
    MemberEventPanel row;
    row.UpdateElementData(std::make_shared<TeamMemberEvent>(member, TeamMemberEvent::TeamMemberEventType::INJURED));
    EXPECT_EQ(row.eventDesc->text, "text.descriptions.member_INJURED");
    EXPECT_FALSE(row.icon->activeSelf());
    EXPECT_FALSE(row.photo->activeSelf()) << "no photo without the member's details";
    // Giving the member its details and updating the same row shows that a hidden photo comes back
    // on the next update.
    member->appearance = std::make_shared<PersonDetails>();
    member->appearance->photo = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1), engine::Rect(0, 0, 1, 1));
    row.UpdateElementData(std::make_shared<TeamMemberEvent>(member, TeamMemberEvent::TeamMemberEventType::INJURED));
    EXPECT_TRUE(row.photo->activeSelf());
    EXPECT_EQ(row.photo->sprite, member->appearance->photo);
    LEManager::debugShowKey = false;
}

}  // namespace
