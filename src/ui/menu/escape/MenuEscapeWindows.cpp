/*
 * Creates the options, save and load windows on demand and passes error report and exit requests
 * on to whatever is installed in the seams. Calls that open a window go through Ensure, which
 * builds all three together for the current scene loader. Calls that close or query one build
 * nothing and act only while the loader the windows were built for is still current.
 */
#include "ui/menu/escape/MenuEscapeWindows.h"

#include "app/loading/SceneLoader.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "ui/menu/escape/OptionsPanel.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/scene/MenuServices.h"

Seam<IEscapeErrorReport> MenuEscapeWindows::errorReport{"MenuEscapeWindows::errorReport"};
SeamFn<void()> MenuEscapeWindows::exitScreen{"MenuEscapeWindows::exitScreen"};

namespace {
// Steps the options window each frame (its key buttons wait for keys); it
// lives on the scene loader's object, so it goes with the windows' canvas.
class EscapeWindowsFrame : public engine::Component {
public:
    // Not owned: it points at the window held by MenuEscapeWindows, and Ensure sets it after each
    // build.
    OptionsPanel* options = nullptr;
    void Update() override {
        if (options) options->Update();
    }
};
}  // namespace

// Defined here because the header only forward-declares the window classes, and unique_ptr needs
// the complete types to delete them.
MenuEscapeWindows::MenuEscapeWindows() = default;
MenuEscapeWindows::~MenuEscapeWindows() = default;

bool MenuEscapeWindows::Ensure() {
    SceneLoader* loader = SceneLoader::instance();
    // Without a loader or its canvas nothing is built, and the accessors return null.
    if (!loader || !loader->SceneLoaderCanvas()) return false;
    if (loader == builtFor_ && options_) return true;
    builtFor_ = loader;
    engine::Widget& canvas = *loader->SceneLoaderCanvas();
    options_ = std::make_unique<OptionsPanel>();
    options_->Build(canvas);
    options_->Start();
    saveList_ = std::make_unique<PlayMenuPanelLoadGame>();
    // Both lists are the same class; this flag makes this one save, while the load list keeps the
    // default.
    saveList_->isSaveNotLoad = true;
    saveList_->sceneLoader = loader;
    saveList_->Build(canvas);
    // The panel object is named after Build, and the differing names tell the two lists apart in
    // the object tree.
    saveList_->panelObject->name = "SaveWindow";
    saveList_->Init(nullptr);
    loadList_ = std::make_unique<PlayMenuPanelLoadGame>();
    loadList_->sceneLoader = loader;
    loadList_->Build(canvas);
    loadList_->panelObject->name = "LoadWindow";
    loadList_->Init(nullptr);
    if (engine::GameObject* object = loader->gameObject()) {
        // An existing component is reused, so the options window is not stepped twice in a frame.
        auto* frame = object->GetComponent<EscapeWindowsFrame>();
        if (!frame) frame = object->AddComponent<EscapeWindowsFrame>();
        frame->options = options_.get();
    }
    return true;
}

OptionsPanel* MenuEscapeWindows::Options() { return Ensure() ? options_.get() : nullptr; }
PlayMenuPanelLoadGame* MenuEscapeWindows::SaveList() { return Ensure() ? saveList_.get() : nullptr; }
PlayMenuPanelLoadGame* MenuEscapeWindows::LoadList() { return Ensure() ? loadList_.get() : nullptr; }

void MenuEscapeWindows::ActivateOptions() {
    if (OptionsPanel* options = Options())
        options->Activate();
    else
        engine::Log::Error("No scene loader to show the options window on");
}

bool MenuEscapeWindows::IsOptionsActive() const {
    // The loader comparison comes before the window is touched, because a window built for an
    // earlier loader sat on that loader's canvas.
    return options_ && SceneLoader::instance() == builtFor_ && options_->IsActive();
}

void MenuEscapeWindows::ActivateSaveList() {
    if (PlayMenuPanelLoadGame* list = SaveList()) list->Activate(nullptr);
}

void MenuEscapeWindows::DeactivateSaveList() {
    if (saveList_ && SceneLoader::instance() == builtFor_) saveList_->Deactivate();
}

void MenuEscapeWindows::ActivateLoadList() {
    if (PlayMenuPanelLoadGame* list = LoadList()) list->Activate(nullptr);
}

void MenuEscapeWindows::DeactivateLoadList() {
    if (loadList_ && SceneLoader::instance() == builtFor_) loadList_->Deactivate();
}

void MenuEscapeWindows::OpenPrivacyPolicy() { MenuServices::OpenPrivacyPolicy(); }

bool MenuEscapeWindows::HasErrorReporter() const { return errorReport.Get().HasErrorReporter(); }

bool MenuEscapeWindows::IsErrorReportShowing() const { return errorReport.Get().IsErrorReportShowing(); }

void MenuEscapeWindows::ShowErrorReport() { errorReport.Get().ShowErrorReport(); }

void MenuEscapeWindows::InitLauncherOnExit() {
    if (exitScreen)
        exitScreen();
    else
        IEscapeMenuWindows::InitLauncherOnExit();
}
