#pragma once
// The windows the escape menu and the main menu open over the game: the
// options window and the save and load lists, each built once on the scene
// loader's canvas (rebuilt when a new scene loader comes), and the privacy
// page. The game's one IEscapeMenuWindows object: the error reporter and the
// exit screen live in a library above and are reached through its seams.
#include <memory>

#include "app/state/GameStateServices.h"
#include "engine/core/Seam.h"

class OptionsPanel;
class PlayMenuPanelLoadGame;
class SceneLoader;

// The error reporter's part of the escape menu.
class IEscapeErrorReport {
public:
    virtual ~IEscapeErrorReport() = default;
    virtual bool HasErrorReporter() const {
        SeamBase::DefaultReached("IEscapeErrorReport::HasErrorReporter");
        return false;
    }
    virtual bool IsErrorReportShowing() const {
        SeamBase::DefaultReached("IEscapeErrorReport::IsErrorReportShowing");
        return false;
    }
    virtual void ShowErrorReport() { SeamBase::DefaultReached("IEscapeErrorReport::ShowErrorReport"); }
};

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
    bool HasErrorReporter() const override;
    bool IsErrorReportShowing() const override;
    void ShowErrorReport() override;
    // The exit screen when one is installed, else the game ends.
    void InitLauncherOnExit() override;

    static Seam<IEscapeErrorReport> errorReport;
    static SeamFn<void()> exitScreen;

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
