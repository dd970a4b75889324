/*
 * Sets up the squads tab, the vehicle and bundle shops and the member views for tests that work on
 * the game's model and read the rows. NewSquad and Member change the model without raising an
 * event; ShowSquads then sends the list to the tab, and Row and Rows read what it shows. Squads
 * selected through the duty screens end up in recording. The catalogue, the view filters and the
 * management seams are global, so SetUp fills what the tests need and TearDown puts them back to
 * empty.
 */
#pragma once
// The management screen with the squads tab and the shops built into its
// frames, over a small catalogue of our own vehicles, and a duty-screen
// answer that records the squads selected through it.
#include <memory>
#include <string>
#include <vector>

#include "city/view/ViewData.h"
#include "model/catalogue/GameContent.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "tests/ui/management/ManagementFixture.h"
#include "ui/management/members/TeamMemberTag.h"
#include "ui/management/shops/PredefinedSquadsPanel.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/management/shops/VehiclePanel.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

// Notes the squad and then passes the call on, so the ordinary selection still takes place. The
// list holds shared pointers, so a squad removed from the game can still be compared.
class RecordingSelectionScreens : public ManagementDutyScreens {
public:
    void SelectSquadLabel(const std::shared_ptr<Squad>& squad, bool multiSelect, bool wasClicked) override {
        selected.push_back(squad);
        ManagementDutyScreens::SelectSquadLabel(squad, multiSelect, wasClicked);
    }
    std::vector<std::shared_ptr<Squad>> selected;
};

class SquadsFixture : public ManagementFixture {
protected:
    // Tests count on these figures. ve_t_van has a value for each optional characteristic,
    // ve_t_plain has none of them, ve_t_k9 is the one with allDrive true, and ve_t_army is the one
    // of the ARMY service. A change of seats, armour or bonuses here changes the results expected
    // in the tests.
    static constexpr const char* kVehicles = R"(<vehicles>
  <vehicle id="ve_t_car" type="POLICE" armour="0" teammembersSeats="2" transportSeats="1" maxSpeed="150" terrain="road" price="4500" bonuses="NONE" acceleration="30" offroadSpeedModif="0.5" trafficSpeedModif="0.7" visibility="1" patrols="NO" immobilizedBy="NONE" upkeep="10" spawnChance="1" chaseProficiency="10" allDrive="false" waterCapacity="0" />
  <vehicle id="ve_t_van" type="POLICE" armour="0.2" teammembersSeats="6" transportSeats="4" maxSpeed="120" terrain="road" price="6500" bonuses="SEARCH=0.1" waterCapacity="100" acceleration="30" offroadSpeedModif="0.5" trafficSpeedModif="0.7" visibility="1" patrols="NO" immobilizedBy="NONE" upkeep="10" spawnChance="1" chaseProficiency="10" allDrive="false" />
  <vehicle id="ve_t_k9" type="POLICE" armour="0" teammembersSeats="3" transportSeats="0" maxSpeed="130" terrain="road" price="5000" bonuses="NONE" allDrive="true" acceleration="30" offroadSpeedModif="0.5" trafficSpeedModif="0.7" visibility="1" patrols="NO" immobilizedBy="NONE" upkeep="10" spawnChance="1" chaseProficiency="10" waterCapacity="0" />
  <vehicle id="ve_t_plain" type="MEDICAL" armour="0" teammembersSeats="2" transportSeats="0" maxSpeed="140" terrain="road" price="3000" bonuses="NONE" acceleration="30" offroadSpeedModif="0.5" trafficSpeedModif="0.7" visibility="1" patrols="NO" immobilizedBy="NONE" upkeep="10" spawnChance="1" chaseProficiency="10" allDrive="false" waterCapacity="0" />
  <vehicle id="ve_t_tank" type="FIRE" armour="0" teammembersSeats="3" transportSeats="0" maxSpeed="90" terrain="road" price="15000" bonuses="FIRE=0.4" waterCapacity="2000" acceleration="30" offroadSpeedModif="0.5" trafficSpeedModif="0.7" visibility="1" patrols="NO" immobilizedBy="NONE" upkeep="10" spawnChance="1" chaseProficiency="10" allDrive="false" />
  <vehicle id="ve_t_army" type="ARMY" armour="0.7" teammembersSeats="8" transportSeats="2" maxSpeed="100" terrain="offroad" price="20000" bonuses="STUN=0.2" acceleration="30" offroadSpeedModif="0.5" trafficSpeedModif="0.7" visibility="1" patrols="NO" immobilizedBy="NONE" upkeep="10" spawnChance="1" chaseProficiency="10" allDrive="false" waterCapacity="0" />
</vehicles>)";

    void SetUp() override {
        // The catalogue is emptied and read before the screen is built, so nothing built below can
        // meet types left by another test.
        GameContent::instance().Clear();
        GameContent::instance().ReadVehicles(kVehicles);
        // The template database is shared between tests, so the pop-up's template is added just
        // where it is not there yet.
        if (!UiTemplateDatabase::Main().Exists(PopUpWindow::kTemplate))
            UiTemplateDatabase::Main().Add(PopUpWindow::kTemplate, &PopUpWindow::BuildTemplate);
        ManagementFixture::SetUp();
        // Follows the base set-up, so nothing set there can replace the recorder. The panels below
        // need the controller and ui, which the base set-up provides.
        DutyServices::managementScreens = &recording;
        engine::GameObject* host = controller->gameObject();
        squads = SquadsPanel::Build(*host, *ui->squadsPanel);
        ManagementSeams::squadsPanel = squads;
        vehicles = VehiclePanel::Build(*host, *ui->vehicleShopPanel);
        bundles = PredefinedSquadsPanel::Build(*host, *ui->predefinedSquadsPanel);
        infoViews = MemberInfoViews::Build(*host, *ui->teamMemberShopPanel, *ui->gearShopPanel);
        RunFrames(1);
    }
    void TearDown() override {
        // The screen goes first and the catalogue and filters after it, so no row is left looking
        // at types already cleared.
        ManagementFixture::TearDown();
        GameContent::instance().Clear();
        ViewData::Clear();
        ViewData::SetFilterModeWithFilterSquad(ManagementObject::ObjectType::NONE);
        ViewData::SetCurrentFilterMode(ManagementObject::ObjectType::NONE);
        // These seams are static: a clicked member or squad, or an open empty tag, would otherwise
        // reach the next test.
        ManagementSeams::lastClickedMember.reset();
        ManagementSeams::lastClickedSquad.reset();
        ManagementSeams::openEmptyTag = false;
    }

    // Appends to the end of the game's list, which the tab shows as its top row. Without a vehicle
    // type the squad gets no vehicle and so belongs to no service.
    std::shared_ptr<Squad> NewSquad(const std::string& name, const std::string& vehicleType = {}) {
        auto squad = std::make_shared<Squad>(name, false);
        squad->Name = name;
        if (!vehicleType.empty()) {
            squad->vehicle = std::make_shared<VehicleInstance>(vehicleType);
            game->vehicles.push_back(squad->vehicle);
            // The vehicle gets a plain pointer back to its squad; the list entry made below keeps
            // that squad alive for as long as the game holds it.
            squad->vehicle->AssignSquad(squad.get());
        }
        game->squads.push_back(squad);
        return squad;
    }
    // Links member and squad in both directions. Seats are not checked and no event is raised, so
    // a row already on screen needs SquadUpdated or ShowSquads afterwards.
    template <class M = Policeman>
    std::shared_ptr<M> Member(const std::shared_ptr<Squad>& squad) {
        auto member = std::make_shared<M>();
        member->assignedSquad = squad;
        squad->members.push_back(member);
        return member;
    }
    // The flag is false because no squad is new. A test that adds one sends true itself, which
    // scrolls the tab to the bottom.
    void ShowSquads() { LevelDataHelper::SquadListUpdate.Invoke(game->squads, false); }
    // The rows top to bottom, as their numbers and names.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        auto root = squads->ContentRoot.lock();
        // Children that are no squad rows, are hidden or carry no squad are skipped, so a filtered
        // list gives just its visible rows. If the content root is gone the result is empty.
        for (int i = 0; root && i < root->childCount(); ++i)
            if (auto* row = dynamic_cast<NewSquadLabel*>(root->GetChild(i)); row && row->activeSelf() && row->Element)
                rows.push_back(row->GetIndex() + " " + row->Element->Name);
        return rows;
    }
    NewSquadLabel* Row(const std::shared_ptr<Squad>& squad) const { return squads->RowOfSquad(squad); }

    RecordingSelectionScreens recording;
    SquadsPanel* squads = nullptr;
    VehiclePanel* vehicles = nullptr;
    PredefinedSquadsPanel* bundles = nullptr;
    MemberInfoViews* infoViews = nullptr;
};
