#pragma once
// The windows the escape menu and the main menu open over the game: the
// options window and the save and load lists, each built once on the scene
// loader's canvas (rebuilt when a new scene loader comes), and the privacy
// page.
#include <memory>

#include "app/GameStateServices.h"

class OptionsPanel;
class PlayMenuPanelLoadGame;
class SceneLoader;

class MenuEscapeWindows : public IEscapeMenuWindows {
public:
    MenuEscapeWindows();
    ~MenuEscapeWindows() override;

    void ActivateOptions() override;
    bool IsOptionsActive() const override;
    void ActivateSaveList() override;
    void DeactivateSaveList() override;
    void ActivateLoadList() override;
    void DeactivateLoadList() override;
    void OpenPrivacyPolicy() override;

    // The window objects of the current scene loader (built on first use);
    // null without a scene loader.
    OptionsPanel* Options();
    PlayMenuPanelLoadGame* SaveList();
    PlayMenuPanelLoadGame* LoadList();

private:
    bool Ensure();
    SceneLoader* builtFor_ = nullptr;
    std::unique_ptr<OptionsPanel> options_;
    std::unique_ptr<PlayMenuPanelLoadGame> saveList_, loadList_;
};
