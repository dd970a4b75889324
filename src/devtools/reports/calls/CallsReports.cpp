/*
 * Adds four developer console commands: three log the call window, the audio and the working
 * dispatchers for scripts, and one hires a dispatcher for a named district. Registering only hands
 * the console a description and a lambda; each lambda looks up the live game objects when its
 * command runs and keeps nothing between calls. ShowCallWindow, ShowAudio and HireDispatcher throw
 * a runtime_error when the window, manager, game or district they need is absent, so a script gets
 * an error instead of a half-filled line.
 */
#include "devtools/reports/calls/CallsReports.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calls/audio/AudioManager.h"
#include "calls/audio/WeatherSound.h"
#include "calls/conversation/Conversation.h"
#include "calls/dispatchers/DispatcherController.h"
#include "calls/radio/RadioTooltip.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "calls/window/DialogueOption.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "devtools/DevCommandSupport.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "incidents/live/Scene.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"

namespace {

// For scripts: the audio manager's mute reasons, its channels and the
// weather ambience, and every bubble shown now.
void RegisterShowAudio() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowAudio", "Logs the audio manager's mute reasons, channels and weather ambience, and the shown bubbles",
        [](const std::vector<engine::ConsoleValue>&) {
            AudioManager* audio = AudioManager::instance();
            if (!audio) throw std::runtime_error("no audio manager in this scene");
            // Each word brings its own trailing space and appears only when it applies: a playing,
            // muted source at half volume reads "playing muted 0.50", an idle unmuted one just
            // "0.50".
            auto channel = [](const engine::AudioSource& s) {
                return fmt::format("{}{}{:.2f}", s.isPlaying() ? "playing " : "", s.mute() ? "muted " : "", s.volume());
            };
            // Both the weather sound and its label can be absent, so each is checked before the
            // label is dereferenced; a dash fills the field otherwise.
            const std::string weather =
                audio->weatherSound && audio->weatherSound->currentWeatherClipsLabel ? *audio->weatherSound->currentWeatherClipsLabel : "-";
            // Some labels differ from the fields behind them: ringing is callAudio, voice is
            // rvoice, and weather is background, followed by the clips' label in brackets.
            engine::Log::Info(fmt::format("Audio muted={} ringing={} voice={} chatter={} weather={} ({}) management={}",
                                          AudioManager::ReasonName(audio->muted), channel(audio->callAudio),
                                          channel(audio->rvoice), channel(audio->chatterAudioSource),
                                          channel(audio->background), weather, channel(audio->managementAudioSource)));
            // Bubbles are gathered from the active scene's root objects downwards, so one under
            // another scene's root is not reported.
            for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
                for (RadioTooltip* bubble : root->GetComponentsInChildren<RadioTooltip>())
                    if (bubble->partsOn) {
                        engine::GameObject* owner = bubble->Owner();
                        // Stays "no" for a bubble whose parts are on but whose panel is missing or
                        // inactive in the hierarchy; otherwise it becomes the panel's anchored
                        // position in whole units, such as "120,-45".
                        std::string drawn = "no";
                        if (bubble->drawn.panel && bubble->drawn.panel->activeInHierarchy())
                            drawn = fmt::format("{:.0f},{:.0f}", bubble->drawn.panel->anchoredPosition.x,
                                                bubble->drawn.panel->anchoredPosition.y);
                        engine::Log::Info(fmt::format("Radio bubble over {} \"{}\" width={:.2f} {} drawn={}",
                                                      owner ? owner->name : std::string("-"), bubble->message,
                                                      bubble->bubbleSize.x,
                                                      bubble->WaitUntilAndSetAnimatorCanHideRoutine.IsRunning() ? "staying" : "going",
                                                      drawn));
                    }
        }));
}

// For scripts that drive a call: the window's state, call, current line, the
// answers offered and the located scene's address.
void RegisterShowCallWindow() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowCallWindow", "Logs the call window's state, call, current line, offered answers and located address",
        [](const std::vector<engine::ConsoleValue>&) {
            CallWindow* window = CallWindow::instance();
            if (!window) throw std::runtime_error("no call window in this scene");
            std::string answers;
            // Children that are not a DialogueOption, or that carry no conversation element, are
            // passed over. The separator goes before each id except the first, so two answers read
            // "a, b".
            for (const auto& child : window->dialogueOptions->children())
                if (auto* option = dynamic_cast<DialogueOption*>(child.get()); option && option->GetConversationElement())
                    answers += (answers.empty() ? "" : ", ") + option->GetConversationElement()->id;
            // A dash marks an absent call, line or scene, while a window without offered answers
            // logs empty brackets.
            const std::string call = window->CurrentConversation() ? window->CurrentConversation()->id : "-";
            const std::string line = window->currentConvEle ? window->currentConvEle->id : "-";
            std::string located = "-";
            if (window->currentConversationScene) located = window->currentConversationScene->Address();
            engine::Log::Info(fmt::format("Call window state={} call={} line={} answers=[{}] located={}", window->StateName(),
                                          call, line, answers, located));
        }));
}

// For scripts: each working dispatcher's districts, pool, timer and last order.
void RegisterShowDispatchers() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowDispatchers", "Logs each working dispatcher's districts, pool counts, timer and last order",
        [](const std::vector<engine::ConsoleValue>&) {
            // Taken once into a local, so the count logged first and the dispatchers listed after
            // it come from the same result.
            const auto working = DispatchersManager::Current().Working();
            engine::Log::Info(fmt::format("Dispatchers working={}", working.size()));
            for (const auto& controller : working) {
                std::string districts;
                for (District* d : controller->Districts()) districts += (districts.empty() ? "" : ", ") + d->DistrictName();
                const DispatcherResources& pool = *controller->Resources();
                const DispatcherController::LastOrder& last = controller->lastOrder;
                // An empty order text is logged as a dash. Otherwise unit, scene, order and score
                // follow one another, with "not given" added at the end when last.given is false.
                const std::string order = last.order.empty() ? std::string("-")
                                                             : fmt::format("{} {} {} score={:.2f}{}", last.unit, last.scene,
                                                                           last.order, last.score, last.given ? "" : " not given");
                // The timer field pairs the current timer with the cooldown, as in "1.50/4.00".
                engine::Log::Info(fmt::format("Dispatcher {} apm={} districts=[{}] units={} scenes={} timer={:.2f}/{:.2f} last={}",
                                              controller->DispatcherPerson().OrderInList,
                                              controller->DispatcherPerson().ActionsPerMinute, districts, pool.units.size(),
                                              pool.scenes.size(), controller->Timer(), controller->Cooldown(), order));
            }
        }));
}

// For developers and scripts: a new dispatcher joins the roster and takes
// the district of that name.
void RegisterHireDispatcher() {
    engine::ConsoleParam where = engine::MakeParam("district", engine::ConsoleParamKind::Text);
    // Unlike the three reports, this command changes the running game, and it is wrapped in
    // DevCommands::Marking as StartAreaFire and StartFlood are.
    engine::Console::Instance().RegisterDeveloper(DevCommands::Marking(engine::MakeCommand(
        "HireDispatcher", "A new dispatcher joins the roster and takes the named district",
        {where},
        [](const std::vector<engine::ConsoleValue>& args) {
            // The parameter is declared as Text, so the value has to hold a string; at throws when
            // the argument is missing and std::get when it has another type.
            const std::string name = std::get<std::string>(args.at(0));
            GameManager* duty = GameManager::instance();
            std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
            // Stays null without a game manager or a city as well as for an unknown name, so the
            // one check below covers all of these.
            District* district = duty && duty->cityArea ? duty->cityArea->GetAreaByName(name) : nullptr;
            // Checked before a dispatcher is made, so a failed call leaves the roster as it was.
            if (!game || !district) throw std::runtime_error("no district " + name + " in a running game");
            std::shared_ptr<Dispatcher> dispatcher = Dispatcher::RandomDispatcher();
            game->dispatchers.push_back(dispatcher);
            dispatcher->AssignToArea(district->SharedHandle());
            engine::Log::Info(fmt::format("Dispatcher {} hired for {}", dispatcher->OrderInList, district->DistrictName()));
        })));
}

}  // namespace

namespace CallsReports {

// The commands look for windows, managers and districts only when they run, so registering them
// needs the console but no loaded scene.
void Register() {
    RegisterShowCallWindow();
    RegisterShowAudio();
    RegisterShowDispatchers();
    RegisterHireDispatcher();
}

}  // namespace CallsReports
