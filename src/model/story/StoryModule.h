#pragma once
// Story modules: units of scripted content read from story-module list files
// and kept in the game state. Here are the records, the list files' readers
// and what the game model asks of a module; activating and running a module
// is the story subsystem's, reached through StoryServices.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/story/DutyObjectSpecification.h"
#include "model/story/FreegameSpecification.h"

class GenericObjective;

// Shared by story modules and objectives.
enum class CompletionState : int32_t { UNKNOWN = 0, IN_PROGRESS = 1, COMPLETED = 2, FAILED = 3 };
void Describe(engine::EnumBuilder<CompletionState>& e);

enum class ScriptedEventMode : int32_t { NEXT_DUTY = 0, LOAD_FINISH = 1, MANAGEMENT = 2 };
void Describe(engine::EnumBuilder<ScriptedEventMode>& e);

// Shared, so that its run-time part in the story subsystem can hold it weakly.
class StoryModule : public std::enable_shared_from_this<StoryModule> {
public:
    // An expression a module runs on listed duties (the "exec" entries).
    // Unrelated to the queued ::ScriptedEvent of the game state.
    class ScriptedEvent : public DutyObjectSpecification {
    public:
        static void Describe(engine::ClassBuilder<ScriptedEvent>& c);

        std::string expr;
        ScriptedEventMode mode = ScriptedEventMode::NEXT_DUTY;
    };

    template <class T>
    using List = std::shared_ptr<std::vector<std::shared_ptr<T>>>;

    static void Describe(engine::ClassBuilder<StoryModule>& c);

    // Starts the module through the story subsystem; false when it refuses.
    bool Activate();
    // Calls the module's running scenario events add to the duty.
    int32_t GetCallCount() const;

    ::CompletionState GetCompletionState() const { return completionState; }
    void SetCompletionState(::CompletionState s) { completionState = s; }
    bool IsUserDeactivated() const { return freegameSpecification && freegameSpecification->userHasDeactivated; }

    // Read from the file. An absent list (no such element) differs from an
    // empty one.
    std::string id;
    int32_t priority = 0;  // 1: a main-line module, whose failure loses the game
    bool terminal = false;
    std::string actionOnStart;
    std::string actionOnSuccess;
    std::string actionOnFail;
    List<GenericObjective> objectives;
    List<DutyObjectSpecification> mailSpecification;
    List<DutyObjectSpecification> incidentSpecification;
    List<DutyObjectSpecification> callSpecification;
    List<DutyObjectSpecification> eventSpecification;
    List<DutyWeatherSpecification> weatherSpecification;
    List<ScriptedEvent> execSpecification;
    std::shared_ptr<FreegameSpecification> freegameSpecification;
    List<TimeOfDaySpecification> timeOfDaySpecification;

    // Run-time state, saved with the game.
    int32_t startedOnDutyNumber = 0;
    ::CompletionState completionState = ::CompletionState::UNKNOWN;
};

// One story-module list file: "data" holding "storyModule" elements.
class StoryModuleListData {
public:
    static void Describe(engine::ClassBuilder<StoryModuleListData>& c);

    // Each gives none, with an error logged, when the text is no readable
    // list; `fileName` names the document in the messages.
    static std::shared_ptr<StoryModuleListData> FromXml(const std::string& text, const std::string& fileName);
    static std::shared_ptr<StoryModuleListData> FromText(const std::string& text);
    // A packaged list by its path under the data folder ("Story_Module/x.xml");
    // none, with "56 file=" logged, when it is missing or unreadable.
    static std::shared_ptr<StoryModuleListData> FromStreamingAssets(const std::string& filePath);

    StoryModule::List<StoryModule> storyModules;
};
