#pragma once
// The main menu's list of the mods found under "MyMods", a toggle per mod to
// switch it off and on (saved to "disabled.json" when the panel closes; the
// content follows at the next start) and, for a refused mod, why.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/mods/ModConfig.h"

namespace engine {
class Button;
class Canvas;
class Text;
class Toggle;
class Widget;
}  // namespace engine

class InstalledModTag {
public:
    std::shared_ptr<engine::Widget> row;
    std::shared_ptr<engine::Toggle> toggle;  // on: the mod is in use
    std::shared_ptr<engine::Text> title;
    ModConfig modConfig;

    void Init(const ModConfig& config);
    void OnToggleChanged(bool on);
};

class InstalledModsPanel : public engine::Component {
public:
    // The panel and its opening button on a canvas of the current scene,
    // when any mod is installed; null otherwise.
    static InstalledModsPanel* Create();

    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Widget> content;
    std::shared_ptr<engine::Button> activateBtn, closeBtn;
    std::shared_ptr<engine::Widget> listParent;
    bool initialized = false;
    std::vector<std::unique_ptr<InstalledModTag>> rows;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Activate();
    void LoadList();
    void Close();
};
