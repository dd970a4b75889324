#include "ui/management/ManagementWiring.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "app/GameState.h"
#include "engine/ui/RichText.h"
#include "engine/ui/LayoutGroup.h"
#include "app/GameStateServices.h"
#include "citybuilder/loading/POIObject.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/cursors/PlacementServices.h"
#include "incidents/facilities/StationMarkers.h"
#include "ui/toolkit/facilities/FacilityLabels.h"
#include "ui/toolkit/services/ToolkitServices.h"
#include "city/view/ViewData.h"
#include "city/view/ViewportCamera.h"
#include "engine/console/Console.h"
#include "engine/core/ComponentSearch.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include <fmt/format.h>
#include <stdexcept>
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "mapdata/districts/DistrictTag.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "start/StartServices.h"
#include "story/modules/StoryModuleServices.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/screens/ManagementDutyScreens.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/duty/viewonly/IManagementViewOnly.h"
#include "ui/duty/unitrow/UnitRows.h"
#include "ui/management/skills/TeamMemberSkillTooltip.h"
#include "onsite/rules/OnsiteLogic.h"
#include "ui/management/membertags/TeamMemberTag.h"
#include "ui/management/districts/DistrictSelector.h"
#include "ui/management/districts/DistrictsPanel.h"
#include "ui/management/gear/GearPanel.h"
#include "ui/management/geareditor/GearEditor.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/objectives/ObjectivesPanel.h"
#include "ui/management/statistics/GeneralStatsPanel.h"
#include "ui/management/statistics/IncidentStatsPanel.h"
#include "ui/management/statistics/StatisticsDropDown.h"
#include "ui/management/predefined/PredefinedSquadsPanel.h"
#include "ui/management/shell/ManagementScreen.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/management/vehicles/VehiclePanel.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/shell/ShellPieces.h"
#include "ui/management/mail/MailPanel.h"
#include "ui/management/members/HospitalLists.h"
#include "ui/management/notifications/ManagementBadges.h"
#include "ui/management/summary/DistrictsAddView.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryScreen.h"
#include "ui/management/weather/WeatherTab.h"
#include "ui/toolkit/templates/UiTemplateDatabase.h"
#include "engine/ui/Image.h"
#include "ui/toolkit/gestures/SwipeManager.h"
#include "units/transport/UnitsPoiMarkerActions.h"
#include "units/unit/Unit.h"
#include "app/scenes/SceneAssembly.h"

namespace {

ManagementController* Controller() { return ManagementController::instance(); }

class ManagementScreenStart : public IManagementScreen {
public:
    void ShowManagementUI() override {
        if (ManagementController* c = Controller()) c->ShowManagementUI();
    }
};

// The city area's duty questions, with the view-only state of the screen.
class ManagementCityDuty : public ICityDuty {
public:
    bool ManagementViewOnly() override {
        ManagementController* c = Controller();
        return c && c->ViewOnlny();
    }
};

class ManagementModelServices : public IModelScreens {
public:
    void ShowIncidentStats(std::optional<int64_t> districtId, bool withoutSelectingDistrict) override {
        if (ManagementController* c = Controller()) c->ShowIncidentStats(districtId, withoutSelectingDistrict);
    }
};

class ManagementDistrictTags : public DistrictTagServices {
public:
    InfoPanel CurrentInfo() const override {
        ManagementUI* ui = ManagementUI::instance();
        if (!ui) return InfoPanel::NONE;
        switch (ui->CurrentInfo) {
            case InfoType::NONE: return InfoPanel::NONE;
            case InfoType::INCIDENTS_STATS: return InfoPanel::INCIDENTS_STATS;
            case InfoType::DISTRICTS: return InfoPanel::DISTRICTS;
            default: return InfoPanel::OTHER;
        }
    }
    void SelectDistrictStatistic(IMapDistrict* district) override {
        if (ManagementController* c = Controller()) c->SelectDistrictStatistic(dynamic_cast<District*>(district));
    }
    void SelectDistrict(IMapDistrict* district, bool wasClicked) override {
        if (ManagementController* c = Controller()) c->SelectDistrict(dynamic_cast<District*>(district), wasClicked);
    }
};

// The map markers in management: the screen is shown (also in view-only
// mode). The units' answers (trips, the field station's report) stay theirs.
class ManagementPoiActions : public UnitsPoiMarkerActions {
public:
    bool InManagement() override {
        ManagementController* c = Controller();
        return c && c->showManagementUI;
    }
    void FacilitySelected(POIObject& marker, const std::string& nameKey) override {
        StationMarkers::Selected(marker, nameKey);
    }
};

void WireMapPicks() {
    ManagementViewportCamera::hooks().selectSquad = [](engine::GameObject* unitLabel) {
        Unit* unit = engine::GetComponentInParents<Unit>(unitLabel);
        if (ManagementController* c = Controller(); c && unit && unit->GetSquad())
            c->SelectSquad(unit->GetSquad(), ShopType::NONE, true);
    };
    ManagementViewportCamera::hooks().selectDistrict = [](engine::GameObject* district) {
        if (ManagementController* c = Controller()) c->SelectDistrict(engine::GetComponentInParents<District>(district), true);
    };
    ManagementViewportCamera::hooks().isDistrict = [](engine::GameObject* go) {
        return go && go->GetComponent<District>() != nullptr;
    };
    // A held right button orders the selected units to the pointer's map point.
    ManagementViewportCamera::hooks().selectedUnitsMove = [](engine::Vector3 point) {
        if (GameManager* manager = GameManager::instance()) manager->SelectedUnitsMove(point);
    };
    ViewData::hideAllShops = [](bool hideRightPanel) {
        if (ManagementUI* ui = ManagementUI::instance()) ui->HideAllShops(hideRightPanel);
    };
}

// The swipe detector lives across scenes and reads the pointer every frame.
void WireSwipes() {
    static SwipeManager swipes;
    ManagementController::swipeDetector = &swipes;
    static engine::Subscription frames = engine::Engine::onFrameEnd.Subscribe([] { swipes.Update(); });
}

// The screen calls of story scripts: the start-duty button, the date
// panel's weather picture and the credits after leaving the game.
class StoryScreens : public IStoryModuleScreens {
public:
    void StartDuty() override {
        if (ManagementController* c = Controller()) c->StartDuty();
    }
    void ChangeWeatherImage() override { ManagementSeams::DatePanel().ChangeWeatherImage(); }
    void ShowCredits() override {
        if (DutySummary::Credits().Exists()) DutySummary::Credits().ShowCreditsOnMenuLoaded();
        if (GameManager* manager = GameManager::instance()) manager->ExitToMainMenu();
    }
};

// The member and vehicle information views of the shops, as the controller
// and the shell reach them.
class ShopInfoViews : public IMemberViews {
public:
    void SetBlockByOnlyViewMode(bool viewOnly) override {
        if (TeamMemberPanel* members = TeamMemberPanel::instance()) members->SetBlockByOnlyViewMode(viewOnly);
    }
    bool BlockLeftRight() const override { return TeamMemberTagShow::blockLeftRight; }
    void ShowMember(const std::shared_ptr<TeamMember>& member, bool gearShopOnly) override {
        MemberInfoViews* views = MemberInfoViews::instance();
        if (!views) return;
        if (!gearShopOnly && views->teamMemberTagShow) views->teamMemberTagShow->UpdateView(member);
        if (views->gearTeamMemberTagShow) views->gearTeamMemberTagShow->UpdateView(member);
    }
    void ShowVehicleOfSquad(const std::shared_ptr<Squad>& squad) override {
        if (VehiclePanel* panel = VehiclePanel::instance(); panel && panel->vehicleTagShow)
            panel->vehicleTagShow->UpdateView(squad);
    }
    void UnmarkMemberTag(const std::shared_ptr<TeamMember>& member) override {
        SquadsPanel* panel = SquadsPanel::instance();
        if (!panel || !member) return;
        for (const auto& squad : panel->Items())
            if (NewSquadLabel* row = panel->RowOfSquad(squad))
                for (TeamMemberTag* tag : row->MemberTags())
                    if (tag->Element == member) {
                        tag->ToggleSelectMember(false);
                        tag->ToggleSelectGear(false);
                    }
    }
};

// The squads tab's service filter buttons, along the top of its list.
void BuildSquadFilterButtons(SquadsPanel& panel, engine::Widget& frame) {
    using O = ManagementObject::ObjectType;
    auto bar = frame.AddChild<engine::Widget>("SquadFilterButtons");
    bar->raycastTarget = false;
    bar->SetAnchors({0, 1}, {1, 1});
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {-8, 22};
    bar->anchoredPosition = {0, -36};
    auto& row = bar->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    row.spacing = 2;
    row.childControlWidth = row.childControlHeight = true;
    row.childForceExpandWidth = row.childForceExpandHeight = true;
    const std::pair<O, const char*> modes[] = {{O::NONE, "text.descriptions.All"},
                                               {O::POLICE, "text.descriptions.POLICE"},
                                               {O::MEDICAL, "text.descriptions.MEDICAL"},
                                               {O::FIRE, "text.descriptions.FIRE"},
                                               {O::ARMY, "text.descriptions.ARMY"}};
    for (const auto& [mode, key] : modes) {
        auto button = bar->AddChild<engine::Button>(std::string("Filter") + ObjectTypeName(mode));
        button->color = {0.16f, 0.22f, 0.32f, 1};
        auto label = button->AddChild<engine::Text>("Text");
        GameStateServices::Localize(label, key);
        label->fontSize = 11;
        label->color = {0.92f, 0.94f, 0.97f, 1};
        label->raycastTarget = false;
        label->alignment = engine::TextAnchor::MiddleCenter;
        label->Stretch();
        auto dot = button->AddChild<engine::Panel>("SelectionDot");
        dot->color = {0.98f, 0.80f, 0.25f, 1};
        dot->raycastTarget = false;
        dot->SetAnchors({0.5f, 0}, {0.5f, 0});
        dot->sizeDelta = {6, 3};
        dot->SetActive(mode == O::NONE);
        auto filter = std::make_unique<SquadFilterButton>(mode);
        filter->SelectionDot = dot;
        filter->Start(button);
        panel.filterButtons.push_back(std::move(filter));
    }
    // The list starts below the buttons.
    if (panel.scrollRect) panel.scrollRect->Stretch(4, 130, 4, 62);
}

// The squads panel's district chooser under its filter buttons and the
// incident statistics' under its title; both learn the districts when the
// city has loaded (the area held then may be the last scene's).
void BuildDistrictSelectors(ManagementUI& ui) {
    ManagementController* c = Controller();
    if (!c) return;
    if (ui.squadsPanel) {
        c->districtSelector = DistrictSelector::Build(*ui.squadsPanel, false, {4, -62}, {200, 24});
        // The squad rows start below it.
        if (SquadsPanel* squads = SquadsPanel::instance(); squads && squads->scrollRect)
            squads->scrollRect->Stretch(4, 130, 4, 90);
    }
    if (ui.incidentStatsPanel)
        c->districtSelectorStatistic = DistrictSelector::Build(*ui.incidentStatsPanel, true, {8, -36}, {200, 24});
}

// The squads, districts, objectives, general statistics, weather and mail tabs and the vehicle, predefined-squad,
// member and gear shops' contents, in the shell's frames, on the shell's object.
void BuildSquadsAndShops(engine::GameObject& host) {
    ManagementUI* ui = ManagementUI::instance();
    if (!ui || !ui->squadsPanel || !ui->vehicleShopPanel || !ui->predefinedSquadsPanel) return;
    SquadsPanel* squads = SquadsPanel::Build(host, *ui->squadsPanel);
    BuildSquadFilterButtons(*squads, *ui->squadsPanel);
    ManagementSeams::squadsPanel = squads;
    VehiclePanel::Build(host, *ui->vehicleShopPanel);
    PredefinedSquadsPanel::Build(host, *ui->predefinedSquadsPanel);
    if (ui->teamMemberShopPanel && ui->gearShopPanel)
        MemberInfoViews::Build(host, *ui->teamMemberShopPanel, *ui->gearShopPanel);
    if (ui->teamMemberShopPanel) TeamMemberPanel::Build(host, *ui->teamMemberShopPanel);
    if (ui->gearShopPanel) GearPanel::Build(host, *ui->gearShopPanel);
    if (ui->districtsPanel) DistrictsPanel::Build(host, *ui->districtsPanel);
    if (ui->objectivesPanel) ObjectivesPanel::Build(host, *ui->objectivesPanel);
    if (ui->generalStatsPanel) GeneralStatsPanel::Build(host, *ui->generalStatsPanel);
    if (ui->weatherPanel) WeatherTab::Build(host, *ui->weatherPanel);
    if (ui->mailPanel) MailPanel::Build(host, *ui->mailPanel);
    if (ManagementController* c = Controller(); c && c->mailPanelButton && c->objectivesPanelButton)
        ManagementBadges::Build(host, *c->mailPanelButton, *c->objectivesPanelButton, c->weatherPanelButton.get(),
                                ui->managementGroup.get());
    if (ui->incidentStatsPanel) IncidentsPanel::Build(host, *ui->incidentStatsPanel);
    if (ManagementController* c = Controller()) ui->statisticsMenu = StatisticsDropDown::Build(*ui, *c);
    if (ui->customGearShopPanel) GearEditor::Build(host, *ui->customGearShopPanel);
    BuildDistrictSelectors(*ui);
}

void WireGameplayScene() {
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Screens, "management and summary",
                       [](engine::Scene& scene) {
                           if (engine::GameObject* host = ManagementScreen::Build(scene)) BuildSquadsAndShops(*host);
                           SummaryScreen::Build(scene);
                       });
    // The city area of a loaded city answers the view-only question, and the
    // district choosers learn the city's districts.
    static engine::Subscription areas =
        LevelDataHelper::CityAreaChanged.Subscribe([](const std::shared_ptr<CityArea>& area) {
            if (area && !area->duty) area->duty = std::make_shared<ManagementCityDuty>();
            if (ManagementController* c = Controller()) c->FinishLoadingCityData(area);
        });
}

// The squads tab's rows and the vehicle and bundle shops, for scripts.
void LogSquadsAndShops(ManagementUI& ui) {
    auto shown = [](const std::shared_ptr<engine::Widget>& w) { return w && w->activeInHierarchy() ? "shown" : "hidden"; };
    if (SquadsPanel* squads = SquadsPanel::instance()) {
        // The shown rows, and the top and bottom ones as the list shows them.
        std::vector<std::string> rows;
        if (auto root = squads->ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i)
                if (auto* row = dynamic_cast<NewSquadLabel*>(root->GetChild(i)); row && row->activeSelf() && row->Element)
                    rows.push_back(row->GetIndex() + ":" + row->Element->Name);
        engine::Log::Info(fmt::format("Squads panel {} rows={} top={} bottom={}", shown(ui.squadsPanel), rows.size(),
                                      rows.empty() ? "-" : rows.front(), rows.empty() ? "-" : rows.back()));
    }
    // Both district choosers' shown choice and the map view's selected district.
    if (ManagementController* c = Controller()) {
        auto choice = [](const std::weak_ptr<DistrictSelector>& held) -> std::string {
            std::shared_ptr<DistrictSelector> s = held.lock();
            if (!s || s->dropdown->options.empty()) return "-";
            return s->dropdown->options[static_cast<std::size_t>(s->dropdown->value())].text;
        };
        District* selected = ViewData::SelectedDistrict();
        engine::Log::Info(fmt::format("District choosers squads={} statistics={} selected={}", choice(c->districtSelector),
                                      choice(c->districtSelectorStatistic),
                                      selected ? selected->DistrictName() : std::string("-")));
    }
    if (VehiclePanel* vehicles = VehiclePanel::instance())
        engine::Log::Info(fmt::format("Vehicle shop {} offers={} reserve={}", shown(ui.vehicleShopPanel),
                                      vehicles->vehicleShop.HowMuchElemnts(), vehicles->vehicleReserve.HowMuchElemnts()));
    if (TeamMemberPanel* members = TeamMemberPanel::instance())
        engine::Log::Info(fmt::format("Team member shop {} offers={} reserve={} shop={} layout={} hospital={}",
                                      shown(ui.teamMemberShopPanel), members->teamMemberShop.HowMuchElemnts(),
                                      members->teamMemberReserve.HowMuchElemnts(),
                                      members->ShopBlocked() ? "blocked" : "open",
                                      members->dispatcherLayout ? "dispatchers" : "members",
                                      members->teamMemberHospital.HowMuchElemnts()));
    if (TeamMemberPanel* members = TeamMemberPanel::instance()) {
        // The layers each shown shop row's portrait draws.
        std::string faces;
        for (const auto& person : members->teamMemberShop.Items()) {
            TeamMemberShopLabel* row = members->teamMemberShop.RowOf(person);
            if (!row || !row->activeInHierarchy() || !row->portrait || !row->portrait->personImage) continue;
            const PersonImage& face = *row->portrait->personImage;
            std::string layers;
            for (const auto& [layer, part] : {std::pair{face.HeadImage.get(), "photo"}, std::pair{face.HatImage.get(), "hat"},
                                              std::pair{face.MaskImage.get(), "mask"}})
                if (layer->activeSelf() && layer->sprite) layers += (layers.empty() ? "" : "+") + std::string(part);
            faces += (faces.empty() ? "" : ", ") + (layers.empty() ? std::string("none") : layers);
        }
        engine::Log::Info("Member portraits: shop=[" + faces + "]");
    }
    if (GearPanel* gear = GearPanel::instance())
        engine::Log::Info(fmt::format("Gear shop {} offers={} reserve={}", shown(ui.gearShopPanel),
                                      gear->gearShop.HowMuchElemnts(), gear->gearReserve.HowMuchElemnts()));
    if (ObjectivesPanel* objectives = ObjectivesPanel::instance()) {
        // The cards, those the tab shows and the objectives marked seen.
        const std::vector<std::shared_ptr<GenericObjective>> listed = objectives->Listed();
        const auto shownCards = std::count_if(listed.begin(), listed.end(),
                                              [objectives](const auto& o) { return !objectives->IsFiltered(o); });
        const auto seen = std::count_if(listed.begin(), listed.end(), [](const auto& o) { return o->seen; });
        engine::Log::Info(fmt::format("Objectives tab {} cards={} shown={} seen={} filter={}", shown(ui.objectivesPanel),
                                      listed.size(), shownCards, seen, objectives->filter));
    }
    if (ManagementBadges* badges = ManagementBadges::instance()) {
        auto count = [](bool shown, const std::shared_ptr<engine::Text>& text) {
            return shown ? text->text : std::string("hidden");
        };
        engine::Log::Info(fmt::format("Badges mails={} objectives={}",
                                      count(badges->messages.Shown(), badges->messages.text),
                                      count(badges->objectives.Shown(), badges->objectives.text)));
        engine::Log::Info(fmt::format("Badges weather={} careerPoints={}", badges->weather.Shown() ? "shown" : "hidden",
                                      count(badges->careerPoints.Shown(), badges->careerPoints.careerPointsText)));
    }
    if (MailPanel* mails = MailPanel::instance())
    {
        engine::Log::Info(fmt::format("Mail tab {} {}", shown(ui.mailPanel), mails->Describe()));
        engine::Log::Info(fmt::format("Mail headlines {}", mails->DescribeHeadlines()));
        engine::Log::Info(fmt::format("Open mail {}", mails->DescribeOpen()));
    }
    if (WeatherTab* weather = WeatherTab::instance())
        engine::Log::Info(fmt::format("Weather tab {} {}", shown(ui.weatherPanel), weather->Describe()));
    if (GeneralStatsPanel* stats = GeneralStatsPanel::instance()) {
        auto rows = [](const StatsRows& list) {
            std::string out;
            if (auto root = list.ContentRoot.lock())
                for (int i = 0; i < root->childCount(); ++i)
                    if (auto* row = dynamic_cast<GeneralStatLabel*>(root->GetChild(i)); row && row->Element)
                        out += (out.empty() ? "" : ", ") + row->Element->id + "=" + row->value->text;
            return out;
        };
        engine::Log::Info(fmt::format("General statistics {} reputation={} resolved={} efficiency={} duty={} details=[{}] "
                                      "finances=[{}]",
                                      shown(ui.generalStatsPanel), stats->reputationValue->text,
                                      stats->caseResolvedValue->text, stats->efficiencyValue->text,
                                      stats->dutiesValue->text, rows(*stats), rows(stats->finances)));
    }
    if (IncidentsPanel* incidents = IncidentsPanel::instance()) {
        // Each category as category:popularity/occurred/resolved/efficiency,
        // its types in brackets while its row is open.
        std::string out;
        if (auto root = incidents->ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i) {
                auto* row = dynamic_cast<IncidentsTypeCategoryLabel*>(root->GetChild(i));
                if (!row || !row->Element) continue;
                out += fmt::format("{}{}:{}/{}/{}/{}", out.empty() ? "" : ", ", row->incidentsCategory->text,
                                   row->popularity->text, row->occurences->text, row->resolved->text,
                                   row->efficiency->text);
                if (!row->TypesShown()) continue;
                std::string types;
                if (auto typeRoot = row->incidentsTypeContainer.ContentRoot.lock())
                    for (int j = 0; j < typeRoot->childCount(); ++j)
                        if (auto* type = dynamic_cast<IncidentStatsLabel*>(typeRoot->GetChild(j)); type && type->Element)
                            types += fmt::format("{}{}:{}/{}/{}/{}", types.empty() ? "" : ", ", type->id->text,
                                                 type->popularity->text, type->occurrences->text, type->resolved->text,
                                                 type->efficiency->text);
                out += "[" + types + "]";
            }
        engine::Log::Info(fmt::format("Incident statistics {} district={} categories=[{}]", shown(ui.incidentStatsPanel),
                                      incidents->shownDistrict ? std::to_string(*incidents->shownDistrict) : "all", out));
    }
    if (GearEditor* editor = GearEditor::instance()) {
        // Each shown slot as kind:chosen (or -)/options offered.
        std::string slots;
        for (const auto& slot : editor->equipmentSlots) {
            if (!slot->row->activeSelf()) continue;
            slots += fmt::format("{}{}:{}/{}", slots.empty() ? "" : ", ", slot->row->name,
                                 slot->equipmentType ? slot->equipmentType->Id : "-", slot->offered.size());
        }
        engine::Log::Info(fmt::format("Gear editor {} service={} name={} slots=[{}] {} save={}",
                                      shown(ui.customGearShopPanel), ObjectTypeName(editor->gearType),
                                      editor->gearNameInputField->text(), slots, editor->gearPriceText->text,
                                      editor->saveGearButton->interactable ? "usable" : "blocked"));
    }
    if (ui.statisticsMenu)
        engine::Log::Info(fmt::format("Statistics menu {}", shown(ui.statisticsMenu->content)));
    if (PredefinedSquadsPanel* bundles = PredefinedSquadsPanel::instance())
        engine::Log::Info(fmt::format("Predefined squads shop {} offers={}", shown(ui.predefinedSquadsPanel),
                                      bundles->HowMuchElemnts()));
}

// For scripts that click through the screen: whether the side panels are
// out of view, the info panel shown and the start button's caption.
void RegisterShowManagementScreen() {
    engine::ConsoleCommand show;
    show.name = "ShowManagementScreen";
    show.description = "Logs the management screen's side panels, info panel and start caption";
    show.invoke = [](const std::vector<engine::ConsoleValue>&) {
        ManagementController* c = Controller();
        ManagementUI* ui = ManagementUI::instance();
        if (!c || !ui) throw std::runtime_error("no management screen");
        engine::Log::Info(fmt::format("Management screen panels={} info={} caption={}",
                                      c->ArePanelsHidden() ? "hidden" : "shown", Name(ui->CurrentInfo),
                                      c->startDeploymentButtonText ? c->startDeploymentButtonText->text : ""));
        LogSquadsAndShops(*ui);
    };
    engine::Console::Instance().RegisterDeveloper(std::move(show));
}

// The duty screen's and the toolkit's view of the controller (they live below
// this library); the toolkit's togglers close when the mode changes.
class ControllerViewOnly : public IManagementViewOnly, public IToolkitManagement {
public:
    bool IsViewOnly() const override {
        ManagementController* c = Controller();
        return c && c->ViewOnlny();
    }
    void ChangeViewOnlny(bool viewOnly) override {
        if (ManagementController* c = Controller()) c->ChangeViewOnlny(viewOnly);
    }
    ChangeEvent<bool>& viewOnlyChange() override { return ManagementController::viewOnlyChange; }
    ChangeEvent<bool>& ViewOnlyChange() override { return ManagementController::viewOnlyChange; }
};

// The duty interface fades out while view-only management is shown.
class InGameUIFade : public IDutyInterfaceFade {
public:
    void CloseInGameUI() override {
        if (InGameUI* ui = InGameUI::Current()) ui->CloseInGameUI();
    }
    void ShowInGameUI() override {
        if (InGameUI* ui = InGameUI::Current()) ui->ShowInGameUI();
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
        if (auto selector = (statistic ? c->districtSelectorStatistic : c->districtSelector).lock())
            selector->SelectDistrict(districtId.value_or(0));
    }

private:
    static std::vector<std::shared_ptr<DistrictSelector>> Selectors() {
        ManagementController* c = Controller();
        if (!c) return {};
        return {c->districtSelector.lock(), c->districtSelectorStatistic.lock()};
    }
};

// The management controller's district purchase opens the summary's
// add-districts view.
class SummaryAddDistricts : public IAddDistrictsView {
public:
    void ShowAddDistrictPanel() override {
        if (DutySummary* summary = DutySummary::instance()) summary->ShowAddDistrictPanel();
    }
};

// For scripts: what the end-of-duty summary shows.
void RegisterShowDutySummary() {
    engine::ConsoleCommand show;
    show.name = "ShowDutySummary";
    show.description = "Logs the end-of-duty summary's state and buttons";
    show.invoke = [](const std::vector<engine::ConsoleValue>&) {
        DutySummary* s = DutySummary::instance();
        if (!s) throw std::runtime_error("no end-of-duty summary");
        auto shown = [](const auto& w) { return w && w->activeInHierarchy() ? "shown" : "hidden"; };
        bool redo = false;
        for (const auto& b : s->redoButton) redo = redo || (b && b->activeInHierarchy());
        engine::Log::Info(fmt::format("Duty summary {} state={} next={} exit={} redo={}",
                                      s->Visible() ? "shown" : "hidden", Name(s->summaryState),
                                      shown(s->nextDutyButton), shown(s->exitButton), redo ? "shown" : "hidden"));
        // The last duty's figures as the two columns show them, a label and its value per line.
        const auto lines = [](const std::string& text) {
            std::vector<std::string> out;
            std::istringstream plain(engine::StripRichText(text));
            for (std::string line; std::getline(plain, line);) {
                const std::size_t b = line.find_first_not_of(' '), e = line.find_last_not_of(' ');
                out.push_back(b == std::string::npos ? std::string() : line.substr(b, e - b + 1));
            }
            return out;
        };
        const std::vector<std::string> labels = lines(s->lastDuty.details), values = lines(s->lastDuty.statistics);
        for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i)
            if (!labels[i].empty() && !values[i].empty())
                engine::Log::Info(fmt::format("Duty summary figure {} = {}", labels[i], values[i]));
        // Each row of the incident list: the incident's type, its reputation text and outcome colour.
        std::shared_ptr<engine::Widget> rows = s->incidentList ? s->incidentList->ContentRoot.lock() : nullptr;
        if (rows)
            for (const auto& child : rows->children())
                if (auto* row = dynamic_cast<IncidentLabelNew*>(child.get()); row && row->Element)
                    engine::Log::Info(fmt::format("Duty summary incident {} reputation={} failed={}",
                                                  row->Element->TypeId(), row->texts.reputation,
                                                  row->texts.red ? "yes" : "no"));
    };
    engine::Console::Instance().RegisterDeveloper(std::move(show));
}

}  // namespace

namespace {
// The placing cursors' hint with its cancel button, and the facilities panel
// they open when they place or cancel.
class ManagementPlacementScreens : public IPlacementScreens {
public:
    void ShowPlacingHint(bool shown) override {
        if (std::shared_ptr<FacilityOverlay> overlay = FacilityOverlay::Current().lock()) overlay->SetActive(shown);
    }
    void ShowFacilityPanel() override {
        if (ManagementController* controller = Controller()) controller->ShowFacilityPanel();
    }
};

// A bought facility slides the side panels away for the map.
class ManagementFacilityLabels : public IFacilityLabelsManagement {
public:
    void ToggleManagementPanelsState() override {
        if (ManagementController* controller = Controller()) controller->ToggleManagementPanelsState();
    }
};
}  // namespace

void ManagementWiring::Install() {
    // A squad lost in a duty leaves the roster (its remaining members and its
    // vehicle go to the reserve) and, with it, the map and the unit lists.
    Unit::hooks.removeFromRoster = [](Squad& squad) {
        std::shared_ptr<Squad> lost = squad.shared_from_this();
        if (ManagementController* c = Controller()) c->Remove(lost);
        else LevelDataHelper::RemoveSquad(lost, true);
    };
    static ManagementPlacementScreens placement;
    PlacementServices::screens = &placement;
    static ManagementFacilityLabels facilityLabels;
    FacilityLabel::management = &facilityLabels;
    static ControllerViewOnly viewOnly;
    ManagementViewOnly::installed = &viewOnly;
    ToolkitServices::management = &viewOnly;
    static InGameUIFade fade;
    ManagementSeams::dutyInterface = &fade;

    static ManagementScreenStart start;
    StartServices::management = &start;

    static ManagementDutyScreens screens;
    DutyServices::screens = &screens;

    // Wrapped once: the scene object below lives for the whole run.
    // The management canvas, the summary's and their camera.
    GameplaySceneSlots& gameplay = GameplaySceneSlots::Shared();
    gameplay.managementCanvas = []() -> engine::Widget* {
        ManagementUI* ui = ManagementUI::instance();
        return ui ? ui->managementCanvas.get() : nullptr;
    };
    gameplay.dutySummaryCanvas = []() -> engine::Widget* {
        DutySummary* summary = DutySummary::instance();
        return summary ? summary->dutySummaryCanvas.get() : nullptr;
    };
    gameplay.canvasCameras["ui_management"] = [](engine::Camera* uiCamera) {
        if (ManagementUI* ui = ManagementUI::instance()) ui->SetCamera(uiCamera);
        if (DutySummary* summary = DutySummary::instance()) summary->SetCamera(uiCamera);
    };

    static ManagementModelServices modelScreens;
    ModelSeams::screens = &modelScreens;
    DistrictTagServices::Install(std::make_shared<ManagementDistrictTags>());
    IPoiMarkerActions::Install(std::make_shared<ManagementPoiActions>());

    WireMapPicks();
    WireSwipes();
    WireGameplayScene();
    RegisterShowManagementScreen();
    RegisterShowDutySummary();
    // The row templates of the summary's lists and of the hospital lists.
    SummaryLists::RegisterTemplates();
    HospitalLists::RegisterTemplates();
    static StoryScreens storyScreens;
    StoryModuleServices::screens = &storyScreens;
    static ShopInfoViews infoViews;
    ManagementSeams::memberViews = &infoViews;
    static SummaryAddDistricts addDistricts;
    ManagementSeams::addDistricts = &addDistricts;
    static TabDistricts districts;
    ManagementSeams::districts = &districts;
    ManagementSeams::gearEditor = &GearEditor::Seam();
    // The glow put under a selected row.
    if (!UiTemplateDatabase::Main().Exists(SelectionGlowProxy::kDefaultTemplatePath))
        UiTemplateDatabase::Main().Add(SelectionGlowProxy::kDefaultTemplatePath, [] {
            auto glow = std::make_shared<engine::Panel>("SelectionGlow");
            glow->raycastTarget = false;
            glow->color = engine::Color{1.0f, 0.82f, 0.3f, 0.35f};
            return glow;
        });
    // The duty screen's crew tags show a member's skill lines as these screens build them.
    SelectedUnitTeamMemberTag::memberSkills = [](const TeamMember& member) {
        std::vector<Skill> lines;
        TeamMemberSkillTooltip::SetTooltipDescription(
            member, lines, [](const TeamMember& m, OnsiteItemType t) { return OnsiteLogic::GetWorkReduction(m, t); },
            false);
        return lines;
    };
}
