// The district panel's dispatcher rows: what a row shows of its dispatcher,
// a choice with and without a district shown, and the panel handed to rows.
#include <gtest/gtest.h>

#include <optional>

#include "app/state/LEManager.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "foundation/text/CurrencyCharacters.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"
#include "tests/calls/radio/CallsModelServicesSwap.h"
#include "ui/duty/radio/DispatcherList.h"
#include "ui/duty/incidentpanels/DistrictInfo.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

// Builds a dispatcher in memory with just the values a row shows. The appearance is created first
// because the name is written through it.
std::shared_ptr<Dispatcher> Person(const char* name, int apm, int salary) {
    auto person = std::make_shared<Dispatcher>();
    person->appearance = std::make_shared<PersonDetails>();
    person->appearance->fullName = name;
    person->ActionsPerMinute = apm;
    person->DispatcherSalary = salary;
    return person;
}

// The object's handle goes into the caller's list, and the fixture destroys everything in that
// list in TearDown. The returned pointer is to the component, so it stays usable when the list
// grows, but only until the object is destroyed.
District* NewDistrict(const char* name, std::vector<engine::Handle<engine::GameObject>>& objects) {
    objects.push_back(engine::GameObject::Create(name));
    District* district = objects.back()->AddComponent<District>();
    district->DistrictBounds = std::make_shared<DistrictBounds>();
    district->DistrictBounds->SetName(name);
    return district;
}

class DispatcherListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The model services are swapped first, before any level data or dispatcher exists.
        model.emplace();
        game = std::make_shared<LevelData>();
        // The provider is global and holds its own reference to the level data, so TearDown has to
        // replace it; otherwise the next test would see this one's dispatchers.
        LevelDataHelper::levelDataProvider() = [g = game] { return g; };
        // The panel's widgets are made by hand, just those that the list and the choice of a
        // dispatcher touch, so no duty screen has to be built.
        view.dispatcherList = std::make_shared<engine::Panel>("DispatcherList");
        view.districtInfoGO = std::make_shared<engine::Widget>();
        view.dispatcherListGO = std::make_shared<engine::Widget>();
        view.dispatcherName = std::make_shared<engine::Text>();
        view.removeDispatcher = std::make_shared<engine::Button>();
    }
    void TearDown() override {
        // The districts are destroyed while the level data and the model services are still in
        // place; those go afterwards.
        for (auto& object : objects) engine::Destroy(object.Get());
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        model.reset();
        UiTemplateDatabase::Main().Clear();
    }
    // A missing row or a child of another type throws here, so the test fails at the lookup
    // instead of reading a wrong object.
    DispatcherLabel& Row(std::size_t i) const {
        return dynamic_cast<DispatcherLabel&>(*view.dispatcherList->children().at(i));
    }

    // Optional so that SetUp and TearDown decide when the swap begins and ends, rather than the
    // fixture's construction.
    std::optional<CallsModelServicesSwap> model;
    std::shared_ptr<LevelData> game;
    std::vector<engine::Handle<engine::GameObject>> objects;
    DistrictInfo view;
};

TEST_F(DispatcherListTest, ARowShowsNameOccupationSpeedDistrictsAndSalary) {
    auto ada = Person("Ada Lovelace", 12, 340);
    game->dispatchers = {ada};
    // The three districts are assigned before the list is filled, so the row must count them as it
    // is drawn: 3 assignments give the text "3".
    for (const char* name : {"Larvotto", "Monte-Carlo", "La Condamine"})
        ada->AssignToArea(NewDistrict(name, objects)->SharedHandle());
    view.UpdateDispatcherList();
    ASSERT_EQ(view.dispatcherList->children().size(), 1u);
    const DispatcherLabel& row = Row(0);
    EXPECT_EQ(row.name->text, "Ada Lovelace");
    // A speed of 12 falls in the middle grade. The expected text is looked up the same way as the
    // row's, so the check does not depend on the language loaded.
    EXPECT_EQ(row.occupation->text, LEManager::Get("text.descriptions.DISPATCHER_MID"));
    // The whole number 12 is shown with one decimal.
    EXPECT_EQ(row.skill->text, "12.0");
    EXPECT_EQ(row.districtsCount->text, "3");
    EXPECT_EQ(row.salary->text, CurrencyCharacters::GetFormattedAmount(340));
    // The row keeps the panel's address to report a choice to it, so the panel must outlive its
    // rows.
    EXPECT_EQ(row.districtInfo, &view);
}

TEST_F(DispatcherListTest, AChoiceGivesTheShownDistrictAndNothingWithoutOne) {
    auto ada = Person("Ada Lovelace", 3, 100), grace = Person("Grace Hopper", 4, 120);
    game->dispatchers = {ada, grace};
    view.UpdateDispatcherList();
    ASSERT_EQ(view.dispatcherList->children().size(), 2u);
    // Rows follow the order of the level's dispatchers, so index 1 is the second one. SetDistrict
    // has not been called yet, so the press has no target.
    Row(1).button->Press();
    EXPECT_EQ(grace->DistrictCount(), 0u) << "no district shown: nothing changes";

    District* larvotto = NewDistrict("Larvotto", objects);
    // The district must be set before the press, because the choice goes to whichever district the
    // panel shows at that moment.
    view.SetDistrict(*larvotto);
    view.ShowDispatchers();
    // The row is looked up again instead of being kept from before, so the test holds even if
    // showing the list rebuilds its rows.
    Row(1).button->Press();
    EXPECT_TRUE(grace->HoldsDistrict(*larvotto));
    EXPECT_FALSE(ada->HoldsDistrict(*larvotto));
    EXPECT_FALSE(view.ListShown()) << "a choice returns to the figures";
    EXPECT_EQ(view.dispatcherName->text, "Grace Hopper");
    EXPECT_EQ(Row(1).districtsCount->text, "1") << "the row shows the district it took";
}

}  // namespace
