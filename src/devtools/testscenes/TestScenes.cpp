/*
 * Sets up the three developer scenes and plays the call and radio ones. Each Build creates a game
 * object named after its scene and adds the scene's component; the unit-orders and call scenes
 * then get their fields filled in from outside. The call scene runs as a routine that loads one
 * conversation, waits for it and hands it to the call window. The radio scene puts a command on
 * the developer console and takes it off again when destroyed.
 */
#include "devtools/testscenes/TestScenes.h"

#include <memory>

#include "app/state/LEManager.h"
#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallServices.h"
#include "calls/window/CallWindow.h"
#include "citybuilder/loading/CityTileMap.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "incidents/IncidentsServices.h"
#include "model/people/PersonDetails.h"
#include "model/story/ScenarioConversations.h"

using engine::Log;

// The unit-orders scene plays in TasksTestScene.cpp; each scene's Build is here.

// ---- one call ---------------------------------------------------------------------

void CallTest::Start() { StartRoutine(Play()); }

engine::Routine CallTest::Play() {
    // Both settings are static and are made before the load, so they are in force by the time the
    // conversation arrives.
    LEManager::SetCurrentLocSet("en-US");
    LEManager::ShowMissingKeys = true;
    // The callers' names, as a game would have them.
    PersonDetails::Builder::InitializeNames(std::string("Default"));
    auto scheduler = std::make_shared<ScenarioConversations>(IncidentsServices::CityFunc().Make(nullptr));
    // The routine and the loader share this object: it is passed in empty and read only after the
    // co_yield below resumes.
    auto result = std::make_shared<ScenarioConversations::CallResult>();
    co_yield scheduler->LoadConversationByID(callId, result, {}, false, nullptr);
    // Fetched after the wait, not before it, so the check below sees the window as it is now.
    CallWindow* window = cw.Get();
    const std::shared_ptr<LoadedCall> loaded = result->responseObject;
    // A missing window, no response, a failed load and a response without a conversation all end
    // the same way: one error line and no call.
    if (!window || !loaded || loaded->Failed || !loaded->conversation) {
        Log::Error("CallTest: call " + callId + " cannot be played");
        co_return;
    }
    // Window and conversation must point at each other before StartConversation, which takes no
    // argument and so relies on what is already set.
    window->currentConv = loaded->conversation;
    loaded->conversation->callWindow = window;
    window->StartConversation();
}

// ---- radio ------------------------------------------------------------------------

void RadioTestScene::Awake() {
    auto play = engine::MakeCommand("TestPlayRadio", "The radio test scene's operation (does nothing)",
                                    [this](const std::vector<engine::ConsoleValue>&) { TestPlayRadio(); });
    // Bound to the scene, which takes it away when it goes.
    play.owner = this;
    engine::Console::Instance().RegisterDeveloper(std::move(play));
}

void RadioTestScene::OnDestroy() { engine::Console::Instance().UnregisterObject(this); }

// Map is assigned after AddComponent returns, so code that runs inside AddComponent cannot use it
// yet.
void TasksTestScene::Build() {
    engine::GameObject::Create(TestScenes::kTasksTestScene)->AddComponent<TasksTestScene>()->Map =
        engine::Handle<CityTileMap>(CityTileMap::instance());
}

void CallTest::Build() {
    auto* test = engine::GameObject::Create(TestScenes::kCallTest)->AddComponent<CallTest>();
    test->cw = engine::Handle<CallWindow>(CallWindow::Create());
    // No call 102 is packaged: the scene plays a short one of ours.
    test->callId = "c_bar_brawl";
}

void RadioTestScene::Build() { engine::GameObject::Create(TestScenes::kRadioTestScene)->AddComponent<RadioTestScene>(); }
