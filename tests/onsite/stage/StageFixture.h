/*
 * Lets a test run a stage step by step: MakeStage builds an OnsiteScene that talks to a recording
 * incident, DriveIn sends a unit's squad onto it, and Drive steps the runners of the squads
 * entered so far until a condition holds. The incident answers the stage from plain fields a test
 * can set, and keeps what the stage tells it as counters and lines. MakeStage has to come before
 * DriveIn, which works on the stage it left behind.
 */
#pragma once
// A stage made on a recording incident scene, with map units whose squads
// drive in and out when the test steps their runners.
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/OnsiteTaskMakers.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsFixture.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Unit.h"

namespace stagetest {

// The packaged English texts: every report line the stage writes must have one.
inline bool EnglishHas(const std::string& key) {
    // Filled on the first call; later calls only look up. If the file can't be read, parse throws,
    // the set stays uninitialised and the next call tries again.
    static const std::set<std::string> keys = [] {
        std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
        std::set<std::string> out;
        const nlohmann::json table = nlohmann::json::parse(in);
        for (auto it = table.begin(); it != table.end(); ++it) out.insert(it.key());
        return out;
    }();
    return keys.count(key) > 0;
}

struct RecordingIncident : IStageIncident {
    std::string id = "scene_a";
    bool inProgress = true, scenario = false, scenarioAllows = false, search = false, searchArea = false;
    // Appended on every visit without a check, so a squad that visits twice is listed twice.
    std::vector<Squad*> visited;
    int solved = 0, ignored = 0, sceneTypeUpdates = 0;
    float opinionOnIgnore = -1;
    std::vector<std::pair<std::string, std::vector<std::string>>> lines;

    // The scene's elements as they stand now (the stage copies them when made).
    std::vector<std::shared_ptr<OnsiteItemRecord>> elements;

    std::string Id() const override { return id; }
    std::string Name() const override { return "Scene A"; }
    std::vector<std::shared_ptr<OnsiteItemRecord>> Items() const override { return elements; }
    bool InProgress() const override { return inProgress; }
    bool IsScenario() const override { return scenario; }
    bool ScenarioEnableToSolveFromUpdateOnsiteItems() const override { return scenarioAllows; }
    bool IsSearchType() const override { return search; }
    bool HasSearchArea() const override { return searchArea; }
    void AddSquadWhichVisitedOnSite(Squad& squad) override { visited.push_back(&squad); }
    bool AnySquadVisitedOnSite() const override { return !visited.empty(); }
    void Solve() override {
        ++solved;
        inProgress = false;
    }
    void Ignore(float opinion) override {
        ++ignored;
        opinionOnIgnore = opinion;
        inProgress = false;
        // Runs last, after the counters and inProgress are set, because the hook may tear down the
        // stage that made this call.
        if (onIgnore) onIgnore();
    }
    // What the map scene's end does to the stage (tears it down at once).
    std::function<void()> onIgnore;
    void UpdateSceneType() override { ++sceneTypeUpdates; }
    int barricadesLost = 0;
    void BarricadesLost() override { ++barricadesLost; }
    int diedOnsite = 0, deathsAtOnsite = 0, deathsDuringTransport = 0;
    std::vector<std::string> bodies;
    void DiedOnsite() override { ++diedOnsite; }
    void InjuredDeathAtOnsite() override { ++deathsAtOnsite; }
    void InjuredDeathDuringTransport() override { ++deathsDuringTransport; }
    void AddDeadItem(const OnsiteItemRecord& body, const std::shared_ptr<PersonDetails>&) override {
        bodies.push_back(body.id);
    }
    void AddAarFormat(const std::string& key, const std::vector<std::string>& args) override {
        // The prefix is added to the whole key, so aar_first_aid needs a text named
        // text.aar.aar_first_aid. A missing text fails the test but the line is still recorded.
        EXPECT_TRUE(EnglishHas("text.aar." + key)) << key;
        lines.emplace_back(key, args);
    }
    bool HasLine(const std::string& key) const {
        for (auto& l : lines)
            if (l.first == key) return true;
        return false;
    }
};

class StageTest : public unitstest::UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        // Emptied here and again in TearDown, so that makers set by one test don't reach the next.
        OnsiteTaskMakers::Current() = {};
        OnsiteLogic::Initialize();
        OnsiteScene::backToStation = [this](Unit& u) { backHome.push_back(&u); };
    }
    void TearDown() override {
        OnsiteTaskMakers::Current() = {};
        UnitsTest::TearDown();
    }
    // Constructed with the fixture, so it is given the hook as it was before SetUp puts the
    // recording one in.
    SeamSwap<decltype(OnsiteScene::backToStation)> keptBackToStation_{OnsiteScene::backToStation};

    OnsiteScene* MakeStage(std::vector<std::shared_ptr<OnsiteItemRecord>> items = {}) {
        // A second call replaces holder and stage but leaves entered alone. A test that drives
        // units onto several stages must clear entered itself, or Drive goes on stepping the
        // squads of the earlier stage.
        holder = engine::GameObject::Create("holder");
        stage = OnsiteScene::NewScene(nullptr, &incident, items, holder->transform());
        return stage;
    }
    static std::shared_ptr<OnsiteItemRecord> Work(const std::string& id, bool active = true) {
        auto r = std::make_shared<WorkRecord>();
        r->id = id;
        r->onsiteItemType = OnsiteItemType::TECH;
        r->isActive = active;
        return r;
    }
    static std::shared_ptr<InjuredRecord> Injured(const std::string& id) {
        auto r = std::make_shared<InjuredRecord>();
        r->id = id;
        return r;
    }
    Unit* MakeUnit(const std::string& vehicle = "tv_pol") { return maker.Make(vehicle); }
    // Steps every vehicle's runner until pred holds (at most 600 frames).
    template <class Pred>
    bool Drive(Pred pred) {
        // The condition is tested before each round, so one that already holds costs no step; the
        // check after the loop catches one met by the 600th round.
        for (int i = 0; i < 600; ++i) {
            if (pred()) return true;
            for (SquadObject* s : AllSquadObjects())
                if (TaskExecuter* r = s->Runner()) r->CustomUpdate();
        }
        return pred();
    }
    bool DriveIn(Unit* unit) {
        // A null squad object gives false at once. Otherwise it must be in entered before Drive
        // starts, since only listed squads are stepped and the entry would never finish.
        SquadObject* so = stage->SquadEnterObject(*unit->squad, *unit);
        if (so) entered.push_back(so);
        return so && Drive([&] { return !unit->squad->isEnteringOnSite; });
    }
    // Returns a copy, so a squad added to entered during a round doesn't disturb the loop in
    // Drive.
    std::vector<SquadObject*> AllSquadObjects() const { return entered; }

    // Declared before holder and so destroyed after it: the stage keeps company with this object's
    // address from MakeStage on.
    RecordingIncident incident;
    engine::Handle<engine::GameObject> holder;
    OnsiteScene* stage = nullptr;
    std::vector<SquadObject*> entered;
    std::vector<Unit*> backHome;
};

}  // namespace stagetest
