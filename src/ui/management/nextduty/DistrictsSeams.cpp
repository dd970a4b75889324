/*
 * Connects the map's district tags and the management controller to the districts tab through two
 * service objects. Tag clicks go on to the duty's map input or to the controller, while the
 * controller's calls go on to the districts panel and the two selectors. The objects keep no
 * state: they look their targets up at each call and do without one that is absent, so they can be
 * installed before the panel, the controller or the duty exists.
 */
#include "ui/management/nextduty/DistrictsSeams.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "mapdata/districts/DistrictTag.h"
#include "model/duty/GameManager.h"
#include "model/input/IMapInput.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/nextduty/DistrictSelector.h"
#include "ui/management/nextduty/DistrictsPanel.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/shell/ShellWidgets.h"

namespace {

ManagementController* Controller() { return ManagementController::instance(); }

class ManagementDistrictTags : public DistrictTagServices {
public:
    // A click on a label is a click on the map as well.
    void MapLmbClick() override {
        if (IMapInput* input = Input()) input->MapLmbClick();
    }
    void MapRmbClick() override {
        if (IMapInput* input = Input()) input->MapRmbClick();
    }
    // Leaves the wait to a routine on the duty. With no duty or no input there is nothing to wait
    // on, so the action runs at once instead of being lost.
    void WaitForSingleClick(std::function<void()> then) override {
        GameManager* duty = GameManager::instance();
        if (!duty || !duty->userInput()) {
            then();
            return;
        }
        duty->StartRoutine(duty->userInput()->WaitForSingleClick(0, std::move(then)));
    }
    InfoPanel CurrentInfo() const override {
        ManagementUI* ui = ManagementUI::instance();
        if (!ui) return InfoPanel::NONE;
        // The tags tell only these panels apart, so any other open panel is reported as OTHER.
        switch (ui->CurrentInfo) {
            case InfoType::NONE: return InfoPanel::NONE;
            case InfoType::INCIDENTS_STATS: return InfoPanel::INCIDENTS_STATS;
            case InfoType::DISTRICTS: return InfoPanel::DISTRICTS;
            default: return InfoPanel::OTHER;
        }
    }
    void SelectDistrictStatistic(IMapDistrict* district) override {
        // The cast gives null for a null district or one that is not a District, and the
        // controller is called with that null.
        if (ManagementController* c = Controller()) c->SelectDistrictStatistic(dynamic_cast<District*>(district));
    }
    void SelectDistrict(IMapDistrict* district, bool wasClicked) override {
        if (ManagementController* c = Controller()) c->SelectDistrict(dynamic_cast<District*>(district), wasClicked);
    }

private:
    static IMapInput* Input() {
        GameManager* duty = GameManager::instance();
        return duty ? duty->userInput() : nullptr;
    }
};

// The controller's calls reach the districts tab and the two district
// choosers it holds.
class TabDistricts : public IDistrictsTab {
public:
    bool HasDistrictsPanel() const override { return DistrictsPanel::instance() != nullptr; }
    void Init() override {
        if (DistrictsPanel* tab = DistrictsPanel::instance()) tab->Init();
    }
    void DestroyPanel() override {
        if (DistrictsPanel* tab = DistrictsPanel::instance()) tab->DestroyPanel();
    }
    void HideDispatcherFaces() override {
        if (DistrictsPanel* tab = DistrictsPanel::instance()) tab->HideDispatcherFaces();
    }
    void SetStartPositionLocal() override {
        if (DistrictsPanel* tab = DistrictsPanel::instance()) tab->SetStartPositionLocal();
    }
    void DistrictsLoaded(const std::shared_ptr<CityArea>& area) override {
        // An entry is null when its selector is gone or was never set, so each is checked before
        // use.
        for (const auto& selector : Selectors())
            if (selector) selector->DistrictsLoaded(area);
        if (DistrictsPanel* tab = DistrictsPanel::instance()) tab->MapLoaded(area.get());
    }
    // The rows hold raw districts of the city going away; at the scene's
    // teardown the list may already be gone with it.
    void DistrictsUnloaded() override {
        for (const auto& selector : Selectors())
            if (selector) selector->DistrictsUnloaded();
        if (DistrictsPanel* tab = DistrictsPanel::instance(); tab && tab->ContentRoot.lock()) tab->MapLoaded(nullptr);
    }
    void SelectorSelectDistrict(bool statistic, std::optional<int64_t> districtId) override {
        ManagementController* c = Controller();
        if (!c) return;
        // Only the selector asked for is told, never both. A missing id is passed on as 0.
        if (auto selector = (statistic ? c->districtSelectorStatistic : c->districtSelector).lock())
            selector->SelectDistrict(districtId.value_or(0));
    }

private:
    // Returns shared pointers, so a selector stays alive while a caller goes through the list.
    // Without a controller the list is empty and the loops do nothing.
    static std::vector<std::shared_ptr<DistrictSelector>> Selectors() {
        ManagementController* c = Controller();
        if (!c) return {};
        return {c->districtSelector.lock(), c->districtSelectorStatistic.lock()};
    }
};

}  // namespace

void DistrictsSeams::InstallTags() {
    // A function static lives until the program ends, so the raw pointer published below does not
    // dangle, and a repeated call publishes the same object again.
    static ManagementDistrictTags tags;
    DistrictTagServices::services = &tags;
}

void DistrictsSeams::InstallTab() {
    // Static for the same reason as the tags' object: only a plain pointer to it is handed out.
    static TabDistricts districts;
    ManagementSeams::districts = &districts;
}
