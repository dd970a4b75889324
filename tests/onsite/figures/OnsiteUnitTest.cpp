// The person displays: the damage blink, the contact nudge, the killed
// zombie and the member's status line.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/render/Texture.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/RenderComponents.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/interaction/SceneMovement.h"
#include "onsite/items/OnsiteInjured.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/figures/OnsiteSuspect.h"
#include "onsite/figures/OnsiteTeamMember.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "onsite/sideview/OnsiteContacts.h"
#include "tests/onsite/OnsiteFixture.h"

namespace {

// With a step of 1, each frame counts as one unit of game time, so the frame counts in the tests
// can be compared directly with a configured delay.
struct FakeClock : IGameplayClock {
    float step = 1;
    bool duty = true;
    float GameTimeDelta() const override { return step; }
    bool IsDutyMode() const override { return duty; }
};

class OnsiteUnitTest : public engine::testing::EngineFixture {
protected:
    // Tests point these globals at their own local objects, which are already gone when this runs.
    // They are cleared before the engine fixture tears down, so nothing there can reach them.
    void TearDown() override {
        GameRandom::SetShared(nullptr);
        Utils::SetGameplayClock(nullptr);
        EngineFixture::TearDown();
    }
    // Builds the object a person view expects: a tooltip on the object itself and a child named
    // Sprite with a renderer. Both are in place before the view is added, as the tests reach them
    // through it. The three colour channels differ, so a change to one of them would show.
    template <class View>
    View& Person(const std::string& name, engine::Vector3 at = {}) {
        engine::GameObject* go = engine::GameObject::Create(name).Get();
        go->transform()->SetPosition(at);
        go->AddComponent<OnsiteTooltip>();
        engine::GameObject* sprite = engine::GameObject::Create("Sprite", go->transform()).Get();
        sprite->AddComponent<engine::SpriteRendererComponent>()->renderer->color = {0.2f, 0.4f, 0.6f, 1};
        return *go->AddComponent<View>();
    }
    // The alpha after the hit and after each following frame, until it rests.
    static std::vector<float> Alphas(OnsiteUnit& view, int frames) {
        // The first value is read before a frame runs, so the result holds frames + 1 entries.
        std::vector<float> out{view.Sprite()->color.a};
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            out.push_back(view.Sprite()->color.a);
        }
        return out;
    }
};

// The alpha after the hit and after each following frame of one blink. It falls from 1 by 0.4 to
// 0.6 and 0.2, stops at 0 instead of -0.2, rises to 0.4 and 0.8, stops at 1 instead of 1.2, and
// stays there one frame more. The first step is already taken when the hit is reported.
const std::vector<float> kOneBlink{0.6f, 0.2f, 0, 0.4f, 0.8f, 1, 1};

TEST_F(OnsiteUnitTest, AHitBlinksThreeTimesInStepsOfPointFourAndKeepsTheColour) {
    auto& view = Person<OnsiteTeamMember>("member");
    TeamMemberObject member;
    view.SetTeamMemberObject(&member);
    member.DamageTaken.Invoke();
    // This gives 25 values: three blinks of seven make 21, and the last four, padded with 1 below,
    // check that the sprite then rests at full alpha.
    const std::vector<float> alphas = Alphas(view, 24);
    std::vector<float> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), kOneBlink.begin(), kOneBlink.end());
    expected.resize(alphas.size(), 1);
    ASSERT_EQ(alphas.size(), expected.size());
    for (std::size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << "frame " << i;
    const engine::Color c = view.Sprite()->color;
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
}

TEST_F(OnsiteUnitTest, ASecondHitRestartsTheBlinkAtFullAlpha) {
    auto& view = Person<OnsiteTeamMember>("member");
    TeamMemberObject member;
    view.SetTeamMemberObject(&member);
    member.DamageTaken.Invoke();
    // Two frames after the hit the alpha is at the blink's lowest point, kOneBlink[2]. If the
    // second hit went on from there, the next value would not be 0.6.
    RunFrames(2);
    EXPECT_NEAR(view.Sprite()->color.a, 0, 1e-5f);
    member.DamageTaken.Invoke();
    const std::vector<float> alphas = Alphas(view, 21);
    // Three whole blinks follow the second hit, so the hit also starts the count again.
    for (std::size_t i = 0; i < 21; ++i) EXPECT_NEAR(alphas[i], kOneBlink[i % 7], 1e-5f) << "frame " << i;
}

TEST_F(OnsiteUnitTest, ASuspectBlinksOnlyWhileAliveAndAZombieOnlyUnhurt) {
    struct Case {
        float hp;
        bool zombie, injured, blinks;
    };
    // For an ordinary suspect the hit points decide, and 0 already counts as dead. For a zombie
    // the injured flag decides: both zombies here have 50 hit points, and only the unhurt one
    // blinks.
    for (const Case c : {Case{50, false, false, true}, Case{0, false, false, false}, Case{-3, false, false, false},
                         Case{50, true, false, true}, Case{50, true, true, false}}) {
        auto& view = Person<OnsiteSuspect>("suspect");
        Stage stage;
        SuspectObject& suspect = stage.AddSuspect("s", OnsiteItemType::SUSPECT);
        suspect.suspect->zombie = c.zombie;
        view.SetSuspectObject(&suspect);
        // Set after the view is attached, so the blink has to go by the state at the moment of the
        // hit.
        suspect.suspect->hp = c.hp;
        suspect.injured = c.injured;
        suspect.DamageTaken.Invoke();
        // No frame has run yet; a blink shows at once because its first step is taken on the hit.
        EXPECT_EQ(view.Sprite()->color.a < 1, c.blinks) << c.hp << " zombie " << c.zombie;
        // The stage and its suspect end with this pass of the loop while the view lives on, so the
        // view is detached first.
        view.SetSuspectObject(nullptr);
    }
}

TEST_F(OnsiteUnitTest, AnInjuredPersonHitByABlastBlinksLikeAMember) {
    auto& view = Person<OnsiteInjured>("injured");
    auto record = std::make_shared<InjuredRecord>();
    record->id = "i1";
    record->onsiteItemType = OnsiteItemType::INJURED;
    StageScene scene;
    InjuredObject injured(record, &scene);
    view.SetInjuredObject(&injured);
    injured.TakeHit(10);
    // The record's hit points were not set here, so this also rests on its starting value: 100
    // less 10.
    EXPECT_FLOAT_EQ(record->hp, 90);
    // Six frames give seven values, exactly one blink, so the index below stays inside kOneBlink.
    const std::vector<float> alphas = Alphas(view, 6);
    for (std::size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], kOneBlink[i], 1e-5f) << "frame " << i;
    view.SetInjuredObject(nullptr);
}

// An injured person's tooltip: their name as the title over the scene's text
// for them (what they are, where the scene has none) in green, centred; one
// without a name is called by that text.
TEST_F(OnsiteUnitTest, AnInjuredPersonsTooltipNamesThemOverWhatTheyAre) {
    for (const std::string name : {"Louis Robert", ""}) {
        SCOPED_TRACE(name);
        auto& view = Person<OnsiteInjured>("injured");
        auto record = std::make_shared<InjuredRecord>();
        record->id = "i1";
        record->fullName = name;
        record->onsiteItemType = OnsiteItemType::INJURED;
        StageScene scene;
        InjuredObject injured(record, &scene);
        view.SetInjuredObject(&injured);
        ASSERT_NE(view.tooltipTrigger, nullptr);
        OnsiteTooltip* tooltip = view.DisplayInfo();
        ASSERT_EQ(tooltip, view.tooltipTrigger);
        // The stage's scene has no text for this person, so the general text for an injured person
        // is expected.
        EXPECT_EQ(tooltip->text, LEManager::Get("text.descriptions.Injured"));
        EXPECT_EQ(tooltip->name, name.empty() ? tooltip->text : name);
        EXPECT_EQ(tooltip->textColor, "#0feabb");
        EXPECT_EQ(tooltip->textSize, 16);
        EXPECT_EQ(tooltip->textAlignment, engine::TextAnchor::MiddleCenter);
        tooltip->HideToolTip();
        view.SetInjuredObject(nullptr);
    }
}

// The final chase learns of the president's death: only the configured
// person's death counts, also where the scene has gone already.
TEST_F(OnsiteUnitTest, OnlyThePresidentsDeathIsReportedToTheFinalChase) {
    struct Chase : IFinalChase {
        void PresidentDied() override { ++deaths; }
        int deaths = 0;
    } chase;
    // Declared after the chase, so the slot gets its former value back before the chase is
    // destroyed.
    SeamSwap chaseSwap(SceneMovement::finalChase, &chase);
    const std::pair<const char*, int> people[] = {{"i1", 0}, {"injured_president", 1}};
    for (const auto& [id, deaths] : people) {
        SCOPED_TRACE(id);
        // One chase serves both people, so its count starts again for each.
        chase.deaths = 0;
        auto& view = Person<OnsiteInjured>(id);
        auto record = std::make_shared<InjuredRecord>();
        record->id = id;
        record->onsiteItemType = OnsiteItemType::INJURED;
        StageScene scene;
        InjuredObject injured(record, &scene);
        view.SetInjuredObject(&injured);
        view.Die();
        // Dying twice must still report one death: the expected count for the president is 1, not
        // 2.
        view.Die();
        EXPECT_EQ(chase.deaths, deaths);
        view.SetInjuredObject(nullptr);
    }
}

TEST_F(OnsiteUnitTest, ASuspectTakesItsColourAZombieItsPictureAndAKilledZombieGoesLater) {
    FakeClock clock;
    Utils::SetGameplayClock(&clock);
    auto& view = Person<OnsiteSuspect>("suspect");
    view.civilSprite = std::make_shared<engine::Sprite>();
    view.zombieSprite = std::make_shared<engine::Sprite>();
    Stage stage;
    SuspectObject& suspect = stage.AddSuspect("s", OnsiteItemType::SUSPECT);
    view.SetSuspectObject(&suspect);
    // Setting the object replaces the colour the sprite was made with.
    EXPECT_EQ(view.Sprite()->color, OnsiteSuspect::SUSPECT_COLOR);
    EXPECT_EQ(OnsiteSuspect::SUSPECT_COLOR, (engine::Color{0, 192.0f / 255, 250.0f / 255, 1}));
    EXPECT_EQ(view.Sprite()->sprite, view.civilSprite);

    suspect.suspect->zombie = true;
    // The look is chosen when the object is set, so it is set again after the flag changes.
    view.SetSuspectObject(&suspect);
    EXPECT_EQ(view.Sprite()->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(view.Sprite()->sprite, view.zombieSprite);

    // The killed zombie turns into a black civilian figure and stays visible for the delay.
    view.KillZombie();
    EXPECT_EQ(view.Sprite()->color, engine::Color::Black());
    EXPECT_EQ(view.Sprite()->sprite, view.civilSprite);
    const float delay = DevSection<EventConfig>().hordeEventConfig.defaultHorde.fightScene.destroyDelayGTS;
    // Asserted because the frame counts below depend on it: at one unit a frame, 128 frames fall
    // short of 130 and 132 are past it.
    ASSERT_FLOAT_EQ(delay, 130);
    RunFrames(128);
    EXPECT_TRUE(view.gameObject()->activeSelf());
    RunFrames(4);
    EXPECT_FALSE(view.gameObject()->activeSelf());

    // The duty ends first: hidden at once.
    auto& other = Person<OnsiteSuspect>("zombie2");
    other.SetSuspectObject(&suspect);
    other.KillZombie();
    RunFrames(5);
    EXPECT_TRUE(other.gameObject()->activeSelf());
    // Only 5 units of the delay have passed, so it is the end of duty that hides this one.
    clock.duty = false;
    RunFrames(3);
    EXPECT_FALSE(other.gameObject()->activeSelf());
}

// Hands out the listed values in turn and starts over at the end. The list must not be empty, or
// the modulo divides by zero.
struct FixedRandom : IRandomSource {
    std::vector<float> values;
    std::size_t next = 0;
    float Value() override { return 0.5f; }
    int Range(int lo, int) override { return lo; }
    float Range(float, float) override { return values[next++ % values.size()]; }
};

TEST_F(OnsiteUnitTest, PeopleTooCloseArePushedApartForOneFrame) {
    FixedRandom random;
    random.values = {0.8f, -0.6f, -0.3f, 0.9f};
    GameRandom::SetShared(&random);
    // On one spot there is no direction: each goes its own random way.
    auto& a = Person<OnsiteTeamMember>("a");
    auto& b = Person<OnsiteTeamMember>("b");
    // Each person draws twice, first x and then z, and the first in the list draws first: a gets
    // 0.8 and -0.6, b gets -0.3 and 0.9. The height stays 0.
    OnsiteUnit::ContactPass({&a, &b});
    ASSERT_TRUE(a.move && b.move);
    EXPECT_EQ(*a.move, (engine::Vector3{0.8f, 0, -0.6f}));
    EXPECT_EQ(*b.move, (engine::Vector3{-0.3f, 0, 0.9f}));

    // Closer than 0.5: pushed apart along the ground at 10 units a real second,
    // for one frame (drawn together, two people passing would stick for good).
    auto& c = Person<OnsiteTeamMember>("c", {10, 0, 0});
    auto& d = Person<OnsiteTeamMember>("d", {10.3f, 0.2f, 0});
    // It stands 0.6 from c and about 0.67 from d, so it is out of reach of both.
    auto& far = Person<OnsiteTeamMember>("far", {10, 0, 0.6f});
    OnsiteUnit::ContactPass({&c, &d, &far});
    EXPECT_FALSE(far.move);
    ASSERT_TRUE(c.move && d.move);
    // The two are 0.3 apart on the ground. Their height difference of 0.2 is left out, which makes
    // the push a pure unit step along x.
    EXPECT_EQ(*c.move, (engine::Vector3{-1, 0, 0}));
    EXPECT_EQ(*d.move, (engine::Vector3{1, 0, 0}));
    engine::Time::SetTimeScale(0.25f);  // game speed does not matter: real time
    c.CustomUpdate();
    d.CustomUpdate();
    const float step = 10 * engine::Time::unscaledDeltaTime();
    EXPECT_NEAR(c.transform()->position().x, 10 - step, 1e-4f);
    EXPECT_NEAR(d.transform()->position().x, 10.3f + step, 1e-4f);
    EXPECT_FLOAT_EQ(d.transform()->position().y, 0.2f);
    const engine::Vector3 rest = c.transform()->position();
    // The first update used up the push, so a second one without a new contact pass must leave the
    // person in place.
    c.CustomUpdate();
    EXPECT_EQ(c.transform()->position(), rest);
}

// The pass gives every person the push that touching every other present
// person in list order gives (the last touch wins), with the same random
// draws in the same order, over crowds on one spot, near pairs, people just
// outside the reach, someone switched off and an empty entry.
TEST_F(OnsiteUnitTest, TheContactPassPushesAsEveryPairTouchingInTurnWould) {
    // The draws run -0.9, -0.53, -0.16, 0.21, 0.58 and then repeat. Neighbouring draws differ, so
    // a changed order shows in the pushes, and the counter shows how many were taken.
    struct Counting : IRandomSource {
        int draws = 0;
        float Value() override { return 0.5f; }
        int Range(int lo, int) override { return lo; }
        float Range(float, float) override { return -0.9f + 0.37f * static_cast<float>(draws++ % 5); }
    };
    // The first layout is a crowd on one spot. The second holds a near group, with p0 and p2 about
    // 0.42 apart, and a separate pair. The third tests the limit: from (1, 0, 1), one person
    // stands exactly 0.5 away and another 0.49, among several on the same spot.
    const std::vector<std::vector<engine::Vector3>> layouts = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0.3f, 0, 0}, {0.3f, 0, 0.3f}, {5, 0, 5}, {5.2f, 1, 5}},
        {{1, 0, 1}, {1.5f, 0, 1}, {1, 0, 1.49f}, {1, 0, 1}, {0.7f, 0, 0.8f}, {1, 0, 1}},
    };
    for (std::size_t layout = 0; layout < layouts.size(); ++layout) {
        SCOPED_TRACE(layout);
        std::vector<OnsiteUnit*> people;
        for (std::size_t i = 0; i < layouts[layout].size(); ++i)
            people.push_back(&Person<OnsiteTeamMember>("p" + std::to_string(i), layouts[layout][i]));
        // The empty entry goes second, so the last entry is still the last person, who is then
        // switched off.
        people.insert(people.begin() + 1, nullptr);
        people.back()->gameObject()->SetActive(false);
        // Reads the pushes and clears them in one go. The second run then starts with none, so a
        // push it fails to give cannot be hidden by one left from the first.
        const auto moves = [&] {
            std::vector<std::optional<engine::Vector3>> out;
            for (OnsiteUnit* p : people)
                if (p) out.push_back(std::exchange(p->move, std::nullopt));
            return out;
        };
        Counting pass;
        GameRandom::SetShared(&pass);
        OnsiteUnit::ContactPass(people);
        const auto passed = moves();
        // A second counter starting at zero, so both runs see the same sequence of draws.
        Counting each;
        GameRandom::SetShared(&each);
        // The plain form of the rule: each person in list order touches each other one in list
        // order, and a touch pushes only p. Empty entries and people switched off are skipped on
        // both sides.
        for (OnsiteUnit* p : people)
            for (OnsiteUnit* q : people)
                if (p && q && p != q && p->gameObject()->activeInHierarchy() && q->gameObject()->activeInHierarchy())
                    p->Touch(q->transform()->position());
        EXPECT_EQ(passed, moves());
        EXPECT_EQ(pass.draws, each.draws);
        // At least two people must have been pushed, so that two empty results cannot pass as
        // equal.
        EXPECT_GT(std::count_if(passed.begin(), passed.end(), [](const auto& m) { return m.has_value(); }), 1);
        GameRandom::SetShared(nullptr);
    }
}

// A stage's pass keeps its list of people between frames: after each change
// to who stands on the stage and in what order (someone arriving, leaving,
// carried under another, destroyed, switched off), it pushes as a pass over
// a fresh walk of the stage does, with the same random draws.
TEST_F(OnsiteUnitTest, AStagesPassFollowsEveryChangeToWhoStandsOnIt) {
    struct Counting : IRandomSource {
        int draws = 0;
        float Value() override { return 0.5f; }
        int Range(int lo, int) override { return lo; }
        float Range(float, float) override { return -0.9f + 0.37f * static_cast<float>(draws++ % 5); }
    };
    engine::GameObject* stage = engine::GameObject::Create("stage").Get();
    auto* contacts = stage->AddComponent<OnsiteContacts>();
    std::vector<OnsiteUnit*> all;
    for (int i = 0; i < 4; ++i) {
        // The four stand 0.1 apart, at most 0.3 from first to last, so all are within reach of
        // each other and a person missed, added or moved in the list affects the pushes.
        all.push_back(&Person<OnsiteTeamMember>("p" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0}));
        all.back()->transform()->SetParent(stage->transform());
    }
    OnsiteUnit& newcomer = Person<OnsiteTeamMember>("newcomer", {0.2f, 0, 0.1f});
    // Listed from the start although it is not yet on the stage, so a push given to it too early
    // would be seen.
    all.push_back(&newcomer);
    const auto moves = [&] {
        std::vector<std::optional<engine::Vector3>> out;
        for (OnsiteUnit* p : all)
            if (p) out.push_back(std::exchange(p->move, std::nullopt));
        return out;
    };
    // The changes build on each other and must run in this order: the one destroyed at the end is
    // the one that has carried the first person since the third step.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"none", [] {}},
        {"one arrives", [&] { newcomer.transform()->SetParent(stage->transform()); }},
        {"one carried under another", [&] { all[0]->transform()->SetParent(all[3]->transform()); }},
        {"one leaves", [&] { all[1]->transform()->SetParent(nullptr); }},
        {"one switched off", [&] { all[2]->gameObject()->SetActive(false); }},
        {"one destroyed", [&] {
             // The entries are emptied at once, so neither moves() nor the reset at the end of the
             // loop touches a destroyed person.
             engine::Destroy(all[3]->gameObject());
             all[3] = nullptr;
             all[0] = nullptr;  // it stood below the destroyed one
         }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        make();
        Counting kept;
        GameRandom::SetShared(&kept);
        // The stage's own pass runs first, with whatever list it has kept; the pass below gets a
        // list gathered on the spot.
        contacts->CustomUpdate();
        const auto passed = moves();
        Counting fresh;
        GameRandom::SetShared(&fresh);
        OnsiteUnit::ContactPass(stage->GetComponentsInChildren<OnsiteUnit>());
        EXPECT_EQ(passed, moves());
        EXPECT_EQ(kept.draws, fresh.draws);
        // The counters end with this pass of the loop, so the shared source is cleared before the
        // frame runs.
        GameRandom::SetShared(nullptr);
        // A frame passes between changes, which also completes a destruction. Any push left after
        // it is dropped, so the next comparison starts with none.
        RunFrames(1);
        for (OnsiteUnit* p : all)
            if (p) p->move.reset();
    }
}

// StatusKey can be called without a view, so this needs no engine fixture.
TEST(OnsiteStatusKeysTest, ThinkingAndWorkingBothReadResolvingAndAValueOutsideTheTypeIsRefused) {
    EXPECT_EQ(OnsiteTeamMember::StatusKey(OnsiteStatusType::THINKING), "text.descriptions.Resolving");
    EXPECT_EQ(OnsiteTeamMember::StatusKey(OnsiteStatusType::WORKING), "text.descriptions.Resolving");
    EXPECT_EQ(OnsiteTeamMember::StatusKey(OnsiteStatusType::REPRIMAND), "text.descriptions.Testifying witness");
    EXPECT_EQ(OnsiteTeamMember::StatusKey(OnsiteStatusType::HANDCUFFING), "text.descriptions.Handcuffing suspect");
    // The cast makes a status that the type does not have; it must throw and not return some other
    // status's key.
    EXPECT_THROW(OnsiteTeamMember::StatusKey(static_cast<OnsiteStatusType>(12)), std::out_of_range);
}

TEST_F(OnsiteUnitTest, TheMembersTooltipFollowsItsStatus) {
    auto& view = Person<OnsiteTeamMember>("member");
    TeamMemberObject member;
    view.SetTeamMemberObject(&member);
    // No frame runs before the check, so the new status must reach the tooltip within this call.
    member.SetStatus(OnsiteStatusType::EXTINGUISHING_FIRE);
    EXPECT_EQ(view.tooltipTrigger->status, LEManager::Get("text.descriptions.Extinguishing fire"));
    EXPECT_EQ(view.DisplayInfo(), view.tooltipTrigger);
    // DisplayInfo hands back the tooltip, but for this member it is not marked as displayed.
    EXPECT_FALSE(view.tooltipTrigger->displayed);
}

}  // namespace
