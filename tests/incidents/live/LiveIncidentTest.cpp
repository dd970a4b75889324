// A live incident built frame by frame from a fixture type: its element map,
// script failures that the build survives, a build that stops at a scene it
// cannot place, the call's emergency number, script actions and opinions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/LEManager.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/live/IncidentScene.h"
#include "tests/incidents/IncidentsTestSupport.h"

namespace {

using engine::LogLevel;

// A call line as scripts see it.
class FakeLine {
public:
    // Lists the fields a script may reach by name. This is how "isActive = 0;" on a dialog option
    // ends up on its line. greeting911 is not listed, so it changes only through SetGreetingVoice.
    static void Describe(engine::ClassBuilder<FakeLine>& c) {
        c.field("isActive", &FakeLine::isActive);
        c.field("text", &FakeLine::text);
    }
    bool isActive = true;
    std::string text;
    // Three states: empty means the greeting voice was never set, true means the 911 voice, false
    // the 112 voice.
    std::optional<bool> greeting911;
};

// Records what the build asks of the call graph.
class RecordingConversation : public IIncidentConversation {
public:
    std::string Id() const override { return "fx_call"; }
    // The line is made on the first request and handed out again on later ones, so lines.size()
    // tells how many different ids were asked for, not how many requests came in.
    engine::ObjectRef Line(const std::string& lineId) override {
        auto& line = lines[lineId];
        if (!line) line = std::make_shared<FakeLine>();
        return engine::ObjectRef::Of(line);
    }
    // An id without a line reads as empty text. The look-up itself leaves an empty pointer under
    // that id, which a later Line() call fills.
    std::string LineText(const std::string& lineId) override { return lines[lineId] ? lines[lineId]->text : ""; }
    // Needs a line made by Line() first, since the pointer is used without a check. The same goes
    // for SetGreetingVoice.
    void SetLineText(const std::string& lineId, const std::string& text) override { lines[lineId]->text = text; }
    void SetGreetingVoice(const std::string& lineId, bool use911) override { lines[lineId]->greeting911 = use911; }
    void SetCallerScene(std::shared_ptr<IncidentScene> scene) override { callerScene = std::move(scene); }
    // Handed out by reference, so timers the build adds here are the ones the tests read from the
    // field.
    std::vector<std::shared_ptr<DialogTimer>>& DialogTimers() override { return timers; }
    engine::Routine LoadFrom(std::shared_ptr<IncidentDialogTemplate> dialog) override {
        loaded = dialog != nullptr;
        co_yield nullptr;
    }

    std::map<std::string, std::shared_ptr<FakeLine>> lines;
    std::shared_ptr<IncidentScene> callerScene;
    std::vector<std::shared_ptr<DialogTimer>> timers;
    bool loaded = false;
};

class RecordingCallWindow : public IIncidentCallWindow {
public:
    // The window keeps a share of the conversation, so a test can still inspect it once the build
    // is over. A pointer that is still null means the build never asked for a call.
    std::shared_ptr<IIncidentConversation> NewConversation(const IncidentType&) override {
        conversation = std::make_shared<RecordingConversation>();
        return conversation;
    }
    void HangUp() override { calls.push_back("hangup"); }
    void HangUpWithSetLocation() override { calls.push_back("hangupwithsetlocation"); }
    void SetLocation() override { calls.push_back("setlocation"); }
    void SetBackgroundSound(const std::string& lineId, const std::string& sound) override {
        calls.push_back("bgsound " + lineId + " " + sound);
    }
    std::shared_ptr<RecordingConversation> conversation;
    // One entry per request, in the order of arrival. A refused request shows up as a size that
    // did not grow.
    std::vector<std::string> calls;
};

// Places every kind but HOSPITAL, each at its own spot.
class FixtureProvider : public ILocationProvider {
public:
    // The request is noted before it is refused, so asked also holds the kinds that got no place.
    // The kind's own number becomes x, which lets a test tell from a position alone which kind was
    // asked for.
    std::optional<Location> GetPOI(PoiType type) override {
        asked.push_back(type);
        if (type == PoiType::HOSPITAL) return std::nullopt;
        return Location(nullptr, engine::Vector3{static_cast<float>(type), 0, 0}, nullptr);
    }
    std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3) override { return nullptr; }
    std::vector<PoiType> asked;
};

// Several tests cut pieces out of this text with find and a fixed length, for example 18
// characters for "timeToReact = 400;". A change to such a piece here needs the same change in the
// search text and the length there, or the cut hits the wrong place.
const char* kFixture = R"(<?xml version="1.0" encoding="utf-8"?>
<data>
  <incident id="fx_robbery" properties="popularity = 1;">
    <scene id="street" poi="ROAD" properties="timeToReact = 400; opinionOnSuccess = 10; opinionOnIgnore = -3;">
      <suspect id="s1" properties="aggressiveness = 0.5; prison = 1;"/>
      <injured id="v1" properties="hp = 50; hpchange = -1;"/>
      <policeWork id="w1" properties="workAmount = 20;"/>
      <timer id="t1" properties="time = 30;"/>
    </scene>
    <scene id="shop" poi="BUILDING" properties="timeToReact = 600;">
      <dead id="d1"/>
      <fireWork id="f1" properties="workAmount = 50;"/>
    </scene>
    <dialog>
      <dialogOption id="1" texten="Call 112 now" properties="text = 'Call 112 now';" possibilityToUse911="true"/>
      <dialogOption id="2" texten="Where?" properties="isActive = 1;"/>
      <dialogOption id="3" texten="Bye" properties="isActive = 0;"/>
      <dialogTimer id="timer1" properties="time = 30;"/>
    </dialog>
  </incident>
</data>)";

// The text is parsed anew on each call, so a test may alter the type it gets without touching
// another test's. The list has to hold exactly one incident, because only the first is returned.
std::shared_ptr<IncidentType> FixtureType(const std::string& text = kFixture) {
    auto list = IncidentListData::FromString(text, "fixture.xml");
    EXPECT_TRUE(list && list->items.size() == 1u);
    return list->items.front();
}

class LiveIncidentTest : public ::testing::Test {
protected:
    void SetUp() override {
        incidentstest::InstallNames();
        // The first text look-up reports the test's missing language list; not the build's lines.
        LEManager::Get("text.descriptions.Loading");
        IncidentsServices::callWindow = &window;
    }
    // Taken when the test object is constructed, before SetUp points the global at window, so what
    // it holds is the earlier value.
    SeamSwap<decltype(IncidentsServices::callWindow)> keptCallWindow_{IncidentsServices::callWindow};

    // Runs the build to its end; answers the number of steps (frames) it took.
    int Build(const std::shared_ptr<IncidentType>& type, bool breakOnFail) {
        // Each run gets a new response and lets go of the one before. A reference from Instance()
        // therefore belongs to the latest build and should be fetched again after the next one.
        response = std::make_shared<IncidentInstance::Response>();
        IncidentInstance::Builder builder(type, std::make_shared<QuorvaneExpressions>());
        builder.SetLocationProvider(provider);
        engine::Routine build = builder.Build(response, breakOnFail);
        int steps = 0;
        // Step() answers true as long as the build has more to do, so the check inside runs after
        // each unfinished step, and the step that ends the build is not counted.
        while (build.Step()) {
            ++steps;
            EXPECT_TRUE(response->responseObject) << "the instance is there from the first step on";
        }
        return steps;
    }
    // Only valid after Build(), which fills response. Before that the pointer is null.
    IncidentInstance& Instance() { return *response->responseObject; }

    RecordingCallWindow window;
    std::shared_ptr<FixtureProvider> provider = std::make_shared<FixtureProvider>();
    std::shared_ptr<IncidentInstance::Response> response;
};

// Scenes, their elements and the dialog options share one map. An on-site item is found under its
// own id and also under scene id, underscore, item id, as with "s1" and "street_s1". The timer
// "t1" has only the short key.
TEST_F(LiveIncidentTest, ABuildSpreadsOverFramesAndMapsEveryElementByItsKeys) {
    engine::LogCapture log;
    const int steps = Build(FixtureType(), false);
    EXPECT_GE(steps, 5) << "one build step per frame";
    IncidentInstance& incident = Instance();
    EXPECT_FALSE(incident.Failed());
    // The messages are printed on failure, because a bare "not empty" would not show which script
    // or element went wrong.
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << ::testing::PrintToString(log.Messages(LogLevel::Error));

    for (const char* key : {"street", "shop", "s1", "v1", "w1", "t1", "d1", "f1", "street_s1", "street_v1",
                            "street_w1", "shop_d1", "shop_f1", "1", "2", "3"})
        EXPECT_EQ(incident.idToIncidentElement().count(key), 1u) << key;
    EXPECT_EQ(incident.idToIncidentElement().count("street_t1"), 0u) << "timers are no on-site items";

    // The size is asserted, not just expected, because the lines below index into the list and
    // would read past its end if a scene were missing.
    ASSERT_EQ(incident.Scenes.size(), 2u);
    const IncidentScene& street = *incident.Scenes[0];
    EXPECT_EQ(street.timeToReact, 400);
    EXPECT_EQ(street.opinionOnSuccess(), 10);
    ASSERT_EQ(street.suspects.size(), 1u);
    EXPECT_TRUE(street.suspects[0]->prison);
    // The suspect's link back must lead to the very scene object in the list, so addresses are
    // compared and not ids.
    EXPECT_EQ(street.suspects[0]->MyScene().get(), &street);
    EXPECT_TRUE(street.suspects[0]->personDetails) << "persons build their looks after their script";
    ASSERT_EQ(street.timers.size(), 1u);
    EXPECT_EQ(street.timers[0]->time, 30);
    EXPECT_EQ(street.onsiteItems.size(), 3u) << "suspect, injured and police work";
    ASSERT_TRUE(street.location);
    // FixtureProvider writes the kind's number into x, so this shows that the scene's poi
    // attribute reached the provider as ROAD.
    EXPECT_EQ(street.location->position.x, static_cast<float>(PoiType::ROAD));
    ASSERT_TRUE(incident.Scenes[1]->location);
    EXPECT_EQ(incident.Scenes[1]->location->position.x, static_cast<float>(PoiType::BUILDING));
    ASSERT_TRUE(street.sceneHints());

    // The call: three lines, each option's script run on its line, the timer scripted.
    ASSERT_TRUE(window.conversation);
    EXPECT_TRUE(window.conversation->loaded);
    ASSERT_EQ(window.conversation->lines.size(), 3u);
    // A line starts out active, so this is the check that proves an option's script ran on its
    // line. Line "2" would read true even without its script.
    EXPECT_FALSE(window.conversation->lines["3"]->isActive);
    EXPECT_TRUE(window.conversation->lines["2"]->isActive);
    ASSERT_EQ(window.conversation->timers.size(), 1u);
    EXPECT_EQ(window.conversation->timers[0]->time, 30);
    ASSERT_TRUE(incident.Dialog);
    // The dialog begins with the first option in the list.
    EXPECT_EQ(incident.Dialog->Start()->id, "1");
}

// Two scripts are broken in different places: the first scene's own script names a scene "nowhere"
// that the type doesn't have, and the second scene's fire work writes to an object that doesn't
// exist. Each must give its own error line, and neither may end the build.
TEST_F(LiveIncidentTest, FailingScriptsAreLoggedAndTheBuildGoesOn) {
    std::string text = kFixture;
    text.replace(text.find("timeToReact = 400;"), 18, "AddAAR('solved', 'nowhere'); timeToReact = 400;");
    // 16 is the length of the piece cut out, so nothing of the old assignment remains to run in
    // its place.
    text.replace(text.find("workAmount = 50;"), 16, "noSuchField.x = 1;");
    engine::LogCapture log;
    Build(FixtureType(text), false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Script exception at <color=red>fx_robbery</color> incident for object of "
                                              "type <color=red>IncidentScene</color>"));
    // This error comes from an element of the second scene, so it also shows that the build went
    // on past the first scene's failure.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "incident for object of type <color=red>IncidentFireWork</color>"));
    EXPECT_FALSE(Instance().Failed());
    ASSERT_EQ(Instance().Scenes.size(), 2u);
    EXPECT_EQ(Instance().Scenes[1]->dead.size(), 1u) << "the scene after the failure is still set up";
    EXPECT_TRUE(window.conversation) << "and the call still built";
}

// With breakOnFail set, a scene that gets no place ends the build at once. What was set up before
// it stays, and what would come after it, the dialog and the call, is never begun.
TEST_F(LiveIncidentTest, BreakOnFailStopsAtTheFirstSceneWithoutAPlace) {
    struct Case {
        const char* poi;
        // The two cases differ only here. The provider refuses HOSPITAL without a log line, while
        // a name that is no kind is reported once when it is read.
        std::size_t errors;
    };
    // A kind no place can be found for, and a name that is no kind at all (one error line).
    for (const Case c : {Case{"HOSPITAL", 0}, Case{"NOSUCHKIND", 1}}) {
        std::string text = kFixture;
        text.replace(text.find("poi=\"BUILDING\""), 14, std::string("poi=\"") + c.poi + "\"");
        engine::LogCapture log;
        Build(FixtureType(text), true);
        IncidentInstance& incident = Instance();
        EXPECT_TRUE(incident.Failed()) << c.poi;
        // The hints stand for a scene whose set-up ran through: present on the first scene, absent
        // on the one where the build stopped.
        EXPECT_TRUE(incident.Scenes[0]->sceneHints()) << "the first scene is set up";
        EXPECT_FALSE(incident.Scenes[1]->sceneHints()) << "the second is not";
        EXPECT_FALSE(incident.Dialog) << "no dialog after a failed scene";
        EXPECT_FALSE(window.conversation);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors) << c.poi << ::testing::PrintToString(log.Messages(LogLevel::Error));
        // The window outlives the pass, so the pointer is cleared to let the next case start
        // without a conversation.
        window.conversation.reset();
    }
    // Without breakOnFail the scene stays without a place and the build ends.
    Build(FixtureType(), false);
    EXPECT_FALSE(Instance().Failed());
}

// Each row is a country, the line's text and the two permissions. "Call 112" in the US with use911
// becomes "Call 911" and gets the 911 voice; the same row for MC leaves both text and voice alone.
// "Call 911" in MC with use112 becomes "Call 112" with the 112 voice.
TEST_F(LiveIncidentTest, TheEmergencyNumberFollowsTheCountry) {
    struct Case {
        const char* iso;
        const char* text;
        bool use911, use112;
        const char* expected;
        std::optional<bool> greeting911;
    };
    const Case cases[] = {
        {"US", "Call 112", true, false, "Call 911", true},
        {"CA", "Call 112", true, false, "Call 911", true},
        {"MC", "Call 112", true, false, "Call 112", std::nullopt},
        {"MC", "Call 911", false, true, "Call 112", false},
        {"US", "Call 911", false, true, "Call 911", std::nullopt},
    };
    for (const Case& c : cases) {
        // A new conversation for each row, because a voice set by an earlier row would hide that
        // this one left it unset.
        RecordingConversation conversation;
        // Creates the line that SetLineText and both replacements work on; SetLineText would
        // otherwise follow a null pointer.
        conversation.Line("1");
        conversation.SetLineText("1", c.text);
        // Both replacements run on each row although just one flag is set, so the one without
        // permission must not undo or repeat the work of the other.
        IncidentInstance::TryToReplace911Text(conversation, "1", c.use911, c.iso);
        IncidentInstance::TryToReplace112Text(conversation, "1", c.use112, false, c.iso);
        EXPECT_EQ(conversation.lines["1"]->text, c.expected) << c.iso << " " << c.text;
        EXPECT_EQ(conversation.lines["1"]->greeting911, c.greeting911) << c.iso << " " << c.text;
    }
}

TEST_F(LiveIncidentTest, NotifiabilityFollowsTheFirstSceneAndCallIgnoreSumsTheScenes) {
    // An incident without scenes is no failure even with breakOnFail, since there is no scene that
    // could lack a place.
    Build(FixtureType(R"(<data><incident id="fx_empty"/></data>)"), true);
    EXPECT_TRUE(Instance().Scenes.empty());
    EXPECT_TRUE(Instance().IsNotifable()) << "no scenes: notifiable";
    EXPECT_FALSE(Instance().Failed());

    std::string text = kFixture;
    // The flag goes into the script of the first scene only. That is enough to make the whole
    // incident not notifiable.
    text.replace(text.find("timeToReact = 400;"), 18, "timeToReact = 400; dontNotify = 1;");
    Build(FixtureType(text), false);
    IncidentInstance& incident = Instance();
    EXPECT_FALSE(incident.IsNotifable());
    int ignored = 0;
    engine::Subscription counted = incident.Scenes[0]->onCallIgnore.Subscribe([&ignored] { ++ignored; });
    // The fixture gives the second scene no opinion on ignoring, so it is set here to make the sum
    // differ from the first scene's -3 alone.
    incident.Scenes[1]->opinionOnIgnore = -2;
    // The script runs on the first scene, yet CallIgnore reaches all of them: -3 from the street
    // and -2 from the shop make -5, and each scene keeps its own share as its final effect.
    incident.Exec(incident.Scenes[0], ExprParsedOrRaw("CallIgnore();"));
    EXPECT_EQ(incident.opinionEffect, -5) << "-3 and -2, every scene's opinion on ignoring";
    EXPECT_EQ(incident.Scenes[1]->finalOpinionEffect, -2);
    EXPECT_EQ(ignored, 1);
}

TEST_F(LiveIncidentTest, A911CallMakesItsFirstSceneTheCallersScene) {
    std::string text = kFixture;
    // The incident's id is the only thing that changes. It is ten characters long, and the first
    // match is the id attribute.
    text.replace(text.find("fx_robbery"), 10, "c_911_robbery");
    Build(FixtureType(text), false);
    ASSERT_TRUE(window.conversation);
    EXPECT_TRUE(Instance().Scenes[0]->isCallerScene);
    EXPECT_FALSE(Instance().Scenes[1]->isCallerScene);
    // The scene handed to the call must be the same object that carries the flag, not another
    // scene with equal contents.
    EXPECT_EQ(window.conversation->callerScene, Instance().Scenes[0]);
    // Outside the US and Canada line "1" of a 911 call greets with 112.
    EXPECT_EQ(window.conversation->lines["1"]->greeting911, std::optional<bool>(false));
}

TEST_F(LiveIncidentTest, ScriptsActOnTheCallAndTheScenesOpinions) {
    Build(FixtureType(), false);
    IncidentInstance& incident = Instance();
    IncidentScene& street = *incident.Scenes[0];
    // Raised above the 10 from the script, so the rows below can show both a success opinion that
    // stays under the maximum and one that pushes it up.
    street.maximumOpinionEffect = 20;

    engine::LogCapture log;
    incident.Exec(incident.Scenes[0], ExprParsedOrRaw("Action('HangUp');"));
    EXPECT_EQ(window.calls, std::vector<std::string>{"hangup"}) << "the word is compared in lower case";
    incident.Exec(incident.Scenes[0], ExprParsedOrRaw("Action('dance');"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown action called!"));
    incident.Exec(incident.Scenes[0], ExprParsedOrRaw("SetBackgroundSound('2', '../secret.wav');"));
    // Still only the "hangup" entry: neither the unknown action nor the refused sound reached the
    // window.
    EXPECT_EQ(window.calls.size(), 1u) << "a sound name that leaves its folder is refused";
    incident.Exec(incident.Scenes[0], ExprParsedOrRaw("SetBackgroundSound('2', 'rain.wav');"));
    EXPECT_EQ(window.calls.back(), "bgsound 2 rain.wav");

    // The rows build on each other, so their order matters. From 10 and -3: plus 3 gives 13, "=-4"
    // assigns a negative number to the ignore opinion, minus 1 gives 12, and 40 lifts the maximum
    // from 20 to 40. A name that is neither opinion changes nothing.
    struct Case {
        const char* exp;
        int success, ignore, maximum;
    };
    const Case cases[] = {
        {"opinionOnSuccess+=3", 13, -3, 20},
        {"opinionOnIgnore=-4", 13, -4, 20},
        {"opinionOnSuccess-=1", 12, -4, 20},
        {"opinionOnSuccess=40", 40, -4, 40},
        {"somethingElse=7", 40, -4, 40},
    };
    for (const Case& c : cases) {
        incident.Exec(incident.Scenes[0], ExprParsedOrRaw(std::string("OpinionEffect('") + c.exp + "', 'street');"));
        EXPECT_EQ(street.opinionOnSuccess(), c.success) << c.exp;
        EXPECT_EQ(street.opinionOnIgnore, c.ignore) << c.exp;
        EXPECT_EQ(street.maximumOpinionEffect, c.maximum) << c.exp;
    }
    // Earlier lines are dropped, so the error looked for next can only come from the script below.
    log.Clear();
    incident.Exec(incident.Scenes[0], ExprParsedOrRaw("OpinionEffect('opinionOnSuccess+=x', 'street');"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Script exception at")) << "a value that is no whole number";
    // The value must be read in full before anything is written, so a failed reading leaves the 40
    // of the last rows in place.
    EXPECT_EQ(street.opinionOnSuccess(), 40);
}

// A plain name has no folder part at all. A data folder may have parts, as "Calls/c_fire/" does,
// but no "..", no leading slash, no drive and no backslash. Whatever passes as plain here passes
// as a folder too.
TEST_F(LiveIncidentTest, NamesHandedOverStayInsideTheirFolder) {
    struct Case {
        const char* name;
        bool plain, folder;
    };
    for (const Case c : {Case{"rain.wav", true, true}, Case{"Calls/c_fire/", false, true}, Case{"../secret", false, false},
                         Case{"Calls/../../etc", false, false}, Case{"/etc/passwd", false, false},
                         Case{"C:\\x", false, false}, Case{"a\\b", false, false}, Case{"..", false, false}}) {
        EXPECT_EQ(IncidentInstance::IsPlainName(c.name), c.plain) << c.name;
        EXPECT_EQ(IncidentInstance::IsDataFolder(c.name), c.folder) << c.name;
    }
    // A call type whose folder leaves the data folder is built without it.
    auto type = FixtureType();
    type->loadPath = "../../outside/";
    engine::LogCapture log;
    Build(type, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Call folder refused for fx_robbery"));
    // The build empties the path on the type itself, so code that reads the type later doesn't
    // meet the refused folder again.
    EXPECT_EQ(type->loadPath, "");
    EXPECT_TRUE(window.conversation) << "the call itself is still built";
}

// A place set by the scene's script wins over its poi attribute. The kind is written once in lower
// and once in upper case, and both are understood.
TEST_F(LiveIncidentTest, ScriptsPlaceScenesByPointKind) {
    std::string text = kFixture;
    text.replace(text.find("timeToReact = 600;"), 18, "timeToReact = 600; location = AtPOI('park');");
    engine::LogCapture log;
    Build(FixtureType(text), false);
    IncidentInstance& incident = Instance();
    ASSERT_TRUE(incident.Scenes[1]->location);
    EXPECT_EQ(incident.Scenes[1]->location->poiType, PoiType::NONE) << "the fixture's places carry no kind";
    EXPECT_EQ(incident.Scenes[1]->location->position.x, static_cast<float>(PoiType::PARK)) << "the script's place is kept";
    // The scene still says poi="BUILDING", but the build must not ask for that place once the
    // script has supplied one.
    EXPECT_EQ(std::count(provider->asked.begin(), provider->asked.end(), PoiType::BUILDING), 0);

    std::optional<Location> spawnedAt;
    engine::Subscription spawned = incident.onSceneSpawnAction.Subscribe(
        [&spawnedAt](const std::string&, const std::optional<Location>& at) { spawnedAt = at; });
    // The handler has run by the time Exec returns, so the place can be checked on the next line.
    incident.Exec(incident.Scenes[0], ExprParsedOrRaw("SpawnSceneAtPosition('shop', AtPOI('BANK'));"));
    ASSERT_TRUE(spawnedAt);
    EXPECT_EQ(spawnedAt->position.x, static_cast<float>(PoiType::BANK));
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << ::testing::PrintToString(log.Messages(LogLevel::Error));
}

TEST_F(LiveIncidentTest, ANestedScriptRunKeepsTheScopesOfTheOuterRun) {
    Build(FixtureType(), false);
    IncidentInstance& incident = Instance();
    std::shared_ptr<IncidentScene> street = incident.Scenes[0];
    std::shared_ptr<IncidentScene> shop = incident.Scenes[1];
    // A scene request whose handler runs a script of its own on the other scene.
    engine::Subscription nested = incident.onSceneSolveAction.Subscribe(
        [&](const std::string&) { incident.Exec(shop, ExprParsedOrRaw("timeToReact = 5;")); });
    // SolveScene raises the event in the middle of this script, and the handler's script runs to
    // its end on the shop before the second statement is reached. If the inner run left its own
    // invoker behind, the 77 would land on the shop and replace the 5.
    incident.Exec(street, ExprParsedOrRaw("SolveScene('shop'); timeToReact = 77;"));
    EXPECT_EQ(shop->timeToReact, 5);
    EXPECT_EQ(street->timeToReact, 77) << "the outer run still writes to its own invoker";
}

}  // namespace
