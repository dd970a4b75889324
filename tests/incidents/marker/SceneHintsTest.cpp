// Scene hints from a scene's items: counts of suspects, the weapon guess from
// the suspects' scripts, work sizes, urgency, re-checks and the horde hint.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/live/IncidentScene.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"

namespace {

// Texts are their keys, so a description shows which keys made it.
class SceneHintsTest : public ::testing::Test {
protected:
    // debugShowKey is static and outlasts a test, so TearDown sets it back to false. Otherwise
    // tests run later in the same process would get keys where they expect texts.
    void SetUp() override { LEManager::debugShowKey = true; }
    void TearDown() override {
        LEManager::debugShowKey = false;
    }
    // One test points this static seam at an object on its own stack. The swap lives as long as
    // the fixture so that the pointer does not outlast that test.
    SeamSwap<decltype(LiveIncidentServices::fireFuel)> keptFireFuel_{LiveIncidentServices::fireFuel};

    static std::shared_ptr<IncidentSuspect> Suspect(bool prison = true) {
        auto s = std::make_shared<IncidentSuspect>();
        s->prison = prison;
        return s;
    }
    // A negative index means the hint is absent and gives null. The pointer leads into the list
    // held by the hints, so look it up again after any call that can change that list.
    static const HintDetails* Find(const SceneHints& hints, HintType type) {
        const int at = hints.IndexOfHint(type);
        return at < 0 ? nullptr : &hints.Hints()[at];
    }
    static std::string Key(const std::string& key) { return "text.descriptions.sceneHints_" + key; }
};

TEST_F(SceneHintsTest, SuspectCountsAndTheWeaponGuess) {
    // The suspect count and the scripts are independent: the count text follows the scene's
    // suspects, while the weapon guess reads the template's scripts. Four suspects can therefore
    // go with a single script.
    struct Case {
        int suspects;
        std::vector<const char*> scripts;
        const char* countKey;
        WeaponPossiblity weapon;
    };
    // Two and four suspects are "few", and five is the first "group". A certain knife or pistol
    // means ARMED, and a draw between fist and knife only POSSIBLE. In the fourth row the fist is
    // no weapon, and the draw on bill must not be taken for one on the weapon. In the last row one
    // certain knife outweighs another suspect's draw.
    const Case cases[] = {
        {1, {"bill = 3;"}, "oneSuspect", WeaponPossiblity::NO_WEAPON},
        {4, {"weapon = [0.5:'e_fist' | 0.5:'e_knife'];"}, "fewSuspects", WeaponPossiblity::POSSIBLE},
        {5, {"weapon = 'e_pistol';"}, "groupSuspects", WeaponPossiblity::ARMED},
        {1, {"Weapon = 'e_fist'; bill = [0.5:1 | 0.5:2];"}, "oneSuspect", WeaponPossiblity::NO_WEAPON},
        {2, {"weapon = 'e_knife';", "weapon = [0.5:'e_fist' | 0.5:'e_knife'];"}, "fewSuspects", WeaponPossiblity::ARMED},
    };
    for (const Case& c : cases) {
        IncidentScene scene;
        for (int i = 0; i < c.suspects; ++i) scene.suspects.push_back(Suspect());
        auto t = std::make_shared<IncidentSceneTemplate>();
        for (const char* script : c.scripts) t->suspects.push_back(std::make_shared<GenericIncidentElementTemplate>("s", script));
        SceneHints hints(scene, t);
        hints.Evaluate();
        const HintDetails* police = Find(hints, HintType::POLICE);
        // The assertion stops the test before the next line reads through a null pointer.
        ASSERT_TRUE(police) << c.countKey;
        EXPECT_NE(police->description.find(Key(c.countKey)), std::string::npos) << police->description;
        EXPECT_EQ(hints.WeaponPossiblity(), c.weapon) << c.scripts.front();
    }

    // Only police work: the bare text, no weapon guess.
    IncidentScene scene;
    // Police work without any suspect is enough for a POLICE hint. The description is compared
    // whole here, so a suspect count added to it would fail the test.
    scene.policeWork.push_back(std::make_shared<IncidentPoliceWork>());
    SceneHints hints(scene, std::make_shared<IncidentSceneTemplate>());
    hints.Evaluate();
    ASSERT_TRUE(Find(hints, HintType::POLICE));
    EXPECT_EQ(Find(hints, HintType::POLICE)->description, Key("policeIntervention"));
    EXPECT_EQ(hints.WeaponPossiblity(), WeaponPossiblity::NO_WEAPON);
}

TEST_F(SceneHintsTest, WorkSizesUrgencyAndOrder) {
    struct Case {
        float fire, tech, timeToReact;
        const char* fireKey;
        const char* techKey;
        bool urgent;
    };
    // Each value sits on a limit or just beside it: fire is large from 100 (99.9 is not), tech
    // work from 120 (119.9 is not), and a scene is urgent up to and including 550 (550.5 is not).
    for (const Case c : {Case{100, 119.9f, 550, "largeFire", "tech", true}, Case{99.9f, 120, 550.5f, "fire", "largeTech", false}}) {
        IncidentScene scene;
        auto fire = std::make_shared<IncidentFireWork>();
        fire->workAmount = c.fire;
        auto tech = std::make_shared<IncidentTechWork>();
        tech->workAmount = c.tech;
        scene.fireWork = {fire};
        scene.techWork = {tech};
        scene.timeToReact = c.timeToReact;
        // There is no template here, so Evaluate has to build these hints from the scene alone.
        SceneHints hints(scene, nullptr);
        hints.Evaluate();
        ASSERT_TRUE(Find(hints, HintType::FIRE_UNIT));
        EXPECT_EQ(Find(hints, HintType::FIRE_UNIT)->description, Key("fireIntervention") + Key(c.fireKey));
        EXPECT_EQ(Find(hints, HintType::TECH)->description, Key("fireIntervention") + Key(c.techKey));
        EXPECT_EQ(Find(hints, HintType::URGENT) != nullptr, c.urgent) << c.timeToReact;
        // Starting at 1 lets each hint be compared with the one before it. Equal priorities may
        // stand in either order.
        for (std::size_t i = 1; i < hints.Hints().size(); ++i)
            EXPECT_GE(hints.Hints()[i - 1].priority, hints.Hints()[i].priority) << "highest priority first";
    }
}

TEST_F(SceneHintsTest, ReChecksKeepOneDeadHintAndFollowTheArrestAndTheFire) {
    IncidentScene scene;
    auto dead = std::make_shared<IncidentDead>();
    dead->onsiteItemType = OnsiteItemType::DEAD;
    scene.dead = {dead};
    scene.onsiteItems = {dead};
    auto suspect = Suspect(true);
    scene.suspects = {suspect};
    auto fire = std::make_shared<IncidentFireWork>();
    // A positive change makes the fire a growing one, which is half of the big fire risk. The
    // other half, fuel, is added further down, so the first evaluation must not report the risk.
    fire->workChange = 1;
    scene.fireWork = {fire};
    SceneHints hints(scene, nullptr);
    hints.Evaluate();
    ASSERT_TRUE(Find(hints, HintType::BIG_FIRE) == nullptr) << "no fire grid, no risk";
    ASSERT_TRUE(Find(hints, HintType::ARREST));

    class Fuel : public IFireFuel {
    public:
        float FuelAt(engine::Vector3) override { return 1; }
    } fuel;
    // The seam is set only after the first evaluation, so the same scene is seen first without
    // fuel and then with it.
    LiveIncidentServices::fireFuel = &fuel;
    int updates = 0;
    engine::Subscription counted = hints.updateShowInfo.Subscribe([&updates] { ++updates; });
    // The scene shares ownership of this suspect, so the change reaches the hints without touching
    // the scene.
    suspect->prison = false;
    // Repeating the re-check shows that it does not pile up hints: the body still has one DEAD
    // hint after three rounds. The event is raised on every round, even when a round changes
    // nothing, hence three updates.
    for (int i = 0; i < 3; ++i) hints.UpdateShowInHint();
    int deadHints = 0;
    for (const HintDetails& h : hints.Hints()) deadHints += h.type == HintType::DEAD;
    EXPECT_EQ(deadHints, 1);
    EXPECT_FALSE(Find(hints, HintType::ARREST)) << "the suspect no longer goes to prison";
    EXPECT_EQ(updates, 3);

    // A growing fire over fuel is a risk from the first evaluation on, shown after the re-check.
    SceneHints fresh(scene, nullptr);
    // Evaluate records the risk but leaves showInHint false. The separate check afterwards is what
    // reports that it may be shown.
    fresh.Evaluate();
    ASSERT_TRUE(Find(fresh, HintType::BIG_FIRE));
    EXPECT_FALSE(Find(fresh, HintType::BIG_FIRE)->showInHint);
    EXPECT_TRUE(fresh.CheckBigFireRiskShowInHint());

    // The horde replaces every hint by one; the re-check adds the dead hint back.
    class Horde : public IHord {
    public:
        int ApproximateZombieCount() const override { return 12; }
    } horde;
    hints.CheckHorde(&horde);
    ASSERT_EQ(hints.Hints().size(), 1u);
    EXPECT_EQ(hints.Hints()[0].type, HintType::INFECTED);
    EXPECT_EQ(hints.Hints()[0].priority, 10);
    // The scene still holds the body after the horde has cleared the list, so the next re-check
    // finds it and adds its hint again.
    hints.UpdateShowInHint();
    EXPECT_TRUE(Find(hints, HintType::DEAD));
}

// Every text key the hints and the report overview use has its English text.
TEST(SceneHintTexts, EveryKeyHasItsEnglishText) {
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // assertion catches before any key is looked up.
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json texts = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(texts.is_discarded());
    std::vector<std::string> keys;
    for (const char* hint : {"policeIntervention", "oneSuspect", "fewSuspects", "groupSuspects", "armed", "possiblyArmed",
                             "medicalInvervention", "oneInjured", "fewInjured", "groupInjured", "fireIntervention", "fire",
                             "largeFire", "tech", "largeTech", "bomb", "heavyInjured", "search", "roadBlock", "deceased",
                             "fireSpreading", "arrest", "chase", "urgent", "infected", "armed2", "horde"})
        keys.push_back(std::string("text.descriptions.sceneHints_") + hint);
    // The numbers are listed by hand and leave out 3. A new text has to be added here to be
    // checked.
    for (int n : {1, 2, 4, 5, 6, 7, 8}) keys.push_back("text.descriptions.IncidentWork" + std::to_string(n));
    for (const char* key : {"text.aar.aar_ignore_scene", "text.aar.aar_timeout_scene", "text.aar.aar_infecteds_killed",
                            "text.aar.aar_big_fire_spread",
                            "incident.rep_horde.aar.aar_horde_zone", "text.descriptions.Confirm Exit Duty"})
        keys.push_back(key);
    // The dotted names are looked up as whole keys at the top level, not as paths into nested
    // objects. EXPECT carries on after a failure, so one run names every missing text.
    for (const std::string& key : keys) EXPECT_TRUE(texts.contains(key)) << key;
}

}  // namespace
