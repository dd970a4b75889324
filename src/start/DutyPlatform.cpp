/*
 * Carries out the duty cycle's requests on saves, progress, videos and states by passing them to
 * GameSaves, the scene's VideoManager, AchievementsGranter and the GameStateManager. Autosaves go
 * through WriteAutosave, which reports refusal by throwing, while the other operations log what
 * went wrong and return.
 */
#include "start/DutyPlatform.h"

#include <stdexcept>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/VideoManager.h"
#include "app/saves/SaveWriter.h"
#include "app/config/ConfigFileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "model/game/LevelData.h"
#include "model/game/ProgressData.h"
#include "model/statistics/AchievementsGranter.h"
#include "start/GameSaves.h"
#include "start/SavesData.h"

Seam<IDutyAnalytics> DutyPlatform::analytics{"DutyPlatform::analytics"};

using engine::Log;

namespace {

constexpr unsigned kFileMode = 0644;

// The summary of the save of that name says the player made it.
bool IsPlayersSave(const std::string& name) {
    // An empty path means the name was refused; SaveInBackground refuses it by the same test, so
    // nothing is overwritten.
    const std::string path = GameSaves::CombinSaveDirectoryAndfieldName(name);
    if (path.empty()) return false;
    // A queued save may still be about to write this summary, so the writer is drained before it
    // is read.
    SaveWriter::Wait();
    std::string text;
    // Without a readable summary the name counts as free.
    if (!ReadWholeFile(path + ".info.json", &text)) return false;
    try {
        std::shared_ptr<SavesData::SaveData> info = Serializer::ParseJsonFast<SavesData::SaveData>(text);
        return info && !info->isAutoSave;
    } catch (const std::exception&) {
        // A summary that cannot be read is rebuilt from its game file; the
        // game file stays the player's until then.
        return true;
    }
}

}  // namespace

void DutyPlatform::WriteAutosave(const LevelData& game) {
    const std::string name = GameSaves::GetAutosaveFieldName(game);
    if (name.empty()) throw std::runtime_error("The game has no autosave name");
    if (IsPlayersSave(name))
        throw std::runtime_error("The autosave " + name + " would overwrite a save of the player's; not written");
    // The name comes from the argument, but the content comes from LevelDataHelper's current game,
    // so both must be the same game.
    if (!GameSaves::SaveInBackground(name, true, ""))
        throw std::runtime_error("The autosave " + name + " could not be written");
}

void DutyPlatform::Autosave(LevelData& game) { WriteAutosave(game); }

void DutyPlatform::BackupAfterContinue() {
    ISaveMenu& menu = GameSaves::Menu();
    if (!menu.FromContinue()) return;
    // Cleared before the copy is tried, so one Continue leads to at most one backup attempt.
    menu.SetFromContinue(false);
    const std::optional<std::string> last = GameSaves::GetLastSavePath();
    if (!last) return;
    std::string text, error;
    if (!ReadWholeFile(*last, &text) || !WriteFileReplacing(GameSaves::GetBacupFilePath(), text, kFileMode, &error))
        Log::Error("Could not copy " + *last + " to the backup: " + error);
}

void DutyPlatform::UnlockPrincipalInGlobalProgress() {
    std::shared_ptr<ProgressData> progress = GameSaves::LoadGlobalProgress();
    if (!progress) {
        Log::Error("The global progress could not be read: the principal stage is not unlocked");
        return;
    }
    progress->Unlock(LevelDataCareerStage::PRINCIPAL);
    // SaveGlobalProgress writes only when this progress has more unlocks than the stored file.
    GameSaves::SaveGlobalProgress(*progress);
}

void DutyPlatform::PlayVideo(const std::string& name, std::function<void()> onEnd) {
    VideoManager* videos = nullptr;
    // The assignment inside the condition ends the search at the first root that has a video
    // manager at or below it; null roots are skipped.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (root && (videos = root->GetComponentInChildren<VideoManager>())) break;
    if (!videos) {
        Log::Warning("No video manager plays " + name);
        // The callback still runs when nothing can be played, so a caller waiting for the video's
        // end is not left hanging.
        if (onEnd) onEnd();
        return;
    }
    videos->PlayVideo(name, std::move(onEnd));
}

void DutyPlatform::GrantAchivHonor() { AchievementsGranter::GrantAchivHonor(); }

void DutyPlatform::ExitToMainMenu() {
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<MainMenuState>());
    else
        Log::Error("ExitToMainMenu without a game-state manager");
}
