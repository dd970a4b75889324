#include "app/state/GameStateServices.h"

#include <utility>
#include <vector>

#include "app/state/LEManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

Seam<IDutyController> GameStateServices::dutyController{"GameStateServices::dutyController"};
Seam<IGameStateFacade> GameStateServices::game{"GameStateServices::game"};
Seam<IGameplayScene> GameStateServices::gameplay{"GameStateServices::gameplay"};
Seam<IMenuAudio> GameStateServices::menuAudio{"GameStateServices::menuAudio"};
Seam<ITipsPanel> GameStateServices::tips{"GameStateServices::tips"};
Seam<IDialog> GameStateServices::dialog{"GameStateServices::dialog"};
Seam<IEscapeMenuWindows> GameStateServices::windows{"GameStateServices::windows"};
Seam<IVideoPlayer> GameStateServices::introVideo{"GameStateServices::introVideo"};
Seam<IExpansionFiles> GameStateServices::expansionFiles{"GameStateServices::expansionFiles"};
SeamFn<void()> GameStateServices::ensureConfiguration{"GameStateServices::ensureConfiguration"};
SeamFn<void()> GameStateServices::reloadConfiguration{"GameStateServices::reloadConfiguration"};
SeamFn<void(bool)> GameStateServices::muteForEscMenu{"GameStateServices::muteForEscMenu"};
SeamFn<void()> GameStateServices::restartInitializedScenarioDictionary{
    "GameStateServices::restartInitializedScenarioDictionary"};
SeamFn<bool()> GameStateServices::runCutscenesLoadUnloadScene{"GameStateServices::runCutscenesLoadUnloadScene"};

void IEscapeMenuWindows::InitLauncherOnExit() { engine::Engine::RequestQuit(0); }

std::string GameStateServices::Text(std::string_view key) { return LEManager::Get(key); }

namespace {
// Labels that follow the language. One standing subscription serves them all:
// a one-shot callback of Get would wait for a change that is raised only when
// the change event has a subscriber, and would refresh a label only once, so
// labels made before the first language had loaded stayed blank.
struct LocalizedLabels {
    std::vector<std::pair<std::weak_ptr<engine::Text>, std::string>> labels;
    engine::Subscription changed;

    void Refresh() {
        std::erase_if(labels, [](const auto& l) { return l.first.expired(); });
        for (auto& [weak, key] : labels)
            if (auto label = weak.lock()) label->SetText(LEManager::Get(key));
    }
};

LocalizedLabels& Labels() {
    static LocalizedLabels labels;
    return labels;
}
}  // namespace

void GameStateServices::Localize(const std::shared_ptr<engine::Text>& label, std::string key) {
    if (!label) return;
    LocalizedLabels& all = Labels();
    label->SetText(LEManager::Get(key));
    std::erase_if(all.labels, [&](const auto& l) { return l.first.expired() || l.first.lock() == label; });
    all.labels.emplace_back(label, std::move(key));
    // A reset of the language manager drops its subscribers.
    if (!all.changed.Connected()) all.changed = LEManager::OnLanguageChanged.Subscribe([] { Labels().Refresh(); });
}
