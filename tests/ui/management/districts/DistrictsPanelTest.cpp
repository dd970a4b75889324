// The districts tab: name order among districts without a dispatcher, the
// units per service on a row, and a row's tap selecting its district.
#include <gtest/gtest.h>

#include "city/area/DistrictParticipants.h"
#include "city/view/ViewData.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/duty/GameManager.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/management/districts/DistrictsPanel.h"

namespace {
using O = ManagementObject::ObjectType;

// The smallest unit a district can count: it reports nothing but its service, as the integer the
// interface asks for.
class FakeUnit : public IDistrictUnit {
public:
    explicit FakeUnit(O service) : service_(service) {}
    std::int32_t SquadType() const override { return static_cast<std::int32_t>(service_); }

private:
    O service_;
};

// Builds the districts tab on the management screen, after the base fixture has created the
// controller and the panel it is attached to.
class DistrictsTab : public SquadsFixture {
protected:
    void SetUp() override {
        SquadsFixture::SetUp();
        tab = DistrictsPanel::Build(*controller->gameObject(), *ui->districtsPanel);
    }
    // Gives the district its bounds with id and name. The name set on the bounds is the one the
    // row is expected to show.
    District* MakeDistrict(const std::string& name, int64_t id) {
        auto object = engine::GameObject::Create(name);
        District* d = object->AddComponent<District>();
        d->DistrictBounds = std::make_shared<DistrictBounds>();
        d->DistrictBounds->id = id;
        d->DistrictBounds->SetName(name);
        objects.push_back(object);
        return d;
    }
    DistrictsPanel* tab = nullptr;
    std::vector<engine::Handle<engine::GameObject>> objects;
};

// Beta is created first and also passed first, so the expected order can only come from sorting.
// The null entry between the two must be dropped, not shown as a row.
TEST_F(DistrictsTab, RowsInNameOrderWithTheirUnitsAndATapSelectsTheDistrict) {
    District* beta = MakeDistrict("Beta", 2);
    District* alpha = MakeDistrict("Alpha", 1);
    // Two police units and one fire unit give the texts "2" and "1". No medical unit is
    // registered, which checks that a missing service reads "0" and is not blank.
    FakeUnit police(O::POLICE), police2(O::POLICE), fire(O::FIRE);
    for (IDistrictUnit* u : std::initializer_list<IDistrictUnit*>{&police, &police2, &fire}) beta->RegisterUnit(u);
    const std::vector<District*> ordered = DistrictsPanel::Ordered({beta, nullptr, alpha});
    ASSERT_EQ(ordered, (std::vector<District*>{alpha, beta})) << "no dispatcher on either: by name, none left out";
    tab->UpdateList(ordered);
    DistrictLabel* row = tab->GetLabel(beta);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->districtName->text, "Beta");
    EXPECT_EQ(row->policeNumber->text, "2");
    EXPECT_EQ(row->fireNumber->text, "1");
    EXPECT_EQ(row->medicalNumber->text, "0");

    auto managerObject = engine::GameObject::Create("GameManager");
    // A tap selects a district only while the game is in management mode, so the mode is set
    // before the button is invoked.
    managerObject->AddComponent<GameManager>()->SetGameMode(GameManager::GameMode::MANAGEMENT);
    RunSeconds(0.4f);  // the start's slide has ended
    row->button->onClick.Invoke();
    EXPECT_EQ(ViewData::SelectedDistrict(), beta);
}

}  // namespace
