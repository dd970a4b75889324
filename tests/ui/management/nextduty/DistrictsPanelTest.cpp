// The districts tab: name order among districts without a dispatcher, the
// units per service on a row, a row's tap selecting its district, and a
// dispatcher hired for a district by its portrait or by a drop on its row.
#include <gtest/gtest.h>

#include <optional>

#include "city/area/CityModelServices.h"
#include "city/area/District.h"
#include "city/area/DistrictParticipants.h"
#include "city/view/ViewData.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/duty/GameManager.h"
#include "model/game/ModelServicesSwap.h"
#include "model/game/ProgressData.h"
#include "model/people/Dispatcher.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/management/nextduty/DistrictsPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "model/people/PersonDetails.h"

namespace {
using O = ManagementObject::ObjectType;

class FakeUnit : public IDistrictUnit {
public:
    explicit FakeUnit(O service) : service_(service) {}
    std::int32_t SquadType() const override { return static_cast<std::int32_t>(service_); }

private:
    O service_;
};

class DistrictsTab : public SquadsFixture {
protected:
    void SetUp() override {
        SquadsFixture::SetUp();
        tab = DistrictsPanel::Build(*controller->gameObject(), *ui->districtsPanel);
    }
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

// Two districts, the member shop built beside the tab, the management phase
// past its start slide; the selected district answers the model's question.
class DispatcherHiring : public DistrictsTab {
protected:
    void SetUp() override {
        DistrictsTab::SetUp();
        previous.emplace(std::make_shared<CityModelServices>([] { return nullptr; }));
        game->progressData = std::make_shared<ProgressData>();
        game->progressData->dispatchersUnlocked = true;
        members = TeamMemberPanel::Build(*controller->gameObject(), *ui->teamMemberShopPanel);
        alpha = MakeDistrict("Alpha", 1);
        beta = MakeDistrict("Beta", 2);
        managerObject = engine::GameObject::Create("GameManager");
        managerObject->AddComponent<GameManager>()->SetGameMode(GameManager::GameMode::MANAGEMENT);
        ui->ToggleManagementUI(true);
        engine::UiSystem::Main().SetScreenSize({1600, 900});
        RunSeconds(0.4f);
    }
    void TearDown() override {
        previous.reset();
        ViewData::SetSelectedDistrict(nullptr);
        DistrictsTab::TearDown();
    }
    void Show(std::vector<std::shared_ptr<PersonResource>> onSale) {
        game->buyableMembers = std::move(onSale);
        tab->UpdateList({alpha, beta});
        members->UpdateShop(game->buyableMembers);
        ui->districtsPanel->SetActive(true);
        ui->teamMemberShopPanel->SetActive(true);
        RunFrames(2);
    }
    static engine::Vector2 Centre(const engine::Widget& w) {
        engine::UiSystem::Main().Layout();
        return w.screenRect().center();
    }
    static engine::PointerEventData At(engine::Vector2 p) {
        engine::PointerEventData d;
        d.position = p;
        return d;
    }
    std::optional<ModelServicesSwap<CityModelServices>> previous;
    TeamMemberPanel* members = nullptr;
    District *alpha = nullptr, *beta = nullptr;
    engine::Handle<engine::GameObject> managerObject;
};

TEST_F(DistrictsTab, RowsInNameOrderWithTheirUnitsAndATapSelectsTheDistrict) {
    District* beta = MakeDistrict("Beta", 2);
    District* alpha = MakeDistrict("Alpha", 1);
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
    managerObject->AddComponent<GameManager>()->SetGameMode(GameManager::GameMode::MANAGEMENT);
    RunSeconds(0.4f);  // the start's slide has ended
    row->button->onClick.Invoke();
    EXPECT_EQ(ViewData::SelectedDistrict(), beta);
}

TEST_F(DispatcherHiring, APortraitOrADropOnTheRowHiresForThatDistrictAndTheHandleDismisses) {
    auto first = std::make_shared<Dispatcher>();
    auto second = std::make_shared<Dispatcher>();
    Show({first, second});
    const int32_t money = game->Money();

    // The portrait selects its district and opens the shop on the dispatchers.
    tab->GetLabel(beta)->photoProxyButton->onClick.Invoke();
    EXPECT_EQ(ViewData::SelectedDistrict(), beta);
    ASSERT_FALSE(shopLog.empty());
    EXPECT_EQ(shopLog.back(), ShopType::TEAMMEMBERS);
    EXPECT_EQ(members->teamMemberShop.FilterMode, O::DISPATCHER);
    RunFrames(1);
    TeamMemberShopLabel* firstRow = members->teamMemberShop.RowOf(first);
    ASSERT_TRUE(firstRow);
    firstRow->button->onClick.Invoke();
    EXPECT_TRUE(first->HoldsDistrict(*beta));
    EXPECT_EQ(game->Money(), money - first->Price);
    DistrictLabel* betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    EXPECT_EQ(betaRow->dispatcher, first);
    EXPECT_TRUE(betaRow->personImage->activeSelf());
    EXPECT_TRUE(betaRow->removeDispatcherButton->activeSelf());

    // A second dispatcher's row let go over Alpha's row is hired for Alpha, not
    // the selected Beta; while the panels still slide (the shop has just
    // opened) Alpha cannot be selected, and nobody is hired into Beta instead.
    auto dropOnAlpha = [&] {
        TeamMemberShopLabel* secondRow = members->teamMemberShop.RowOf(second);
        DistrictLabel* alphaRow = tab->GetLabel(alpha);
        ASSERT_TRUE(secondRow && alphaRow);
        secondRow->drag->OnBeginDrag(At(Centre(*secondRow)));
        RunFrames(1);
        secondRow->drag->OnDrag(At(Centre(*alphaRow)));
        secondRow->drag->OnEndDrag(At(Centre(*alphaRow)));
    };
    ASSERT_TRUE(controller->leftRightMove()) << "the shop's opening slides the panels";
    dropOnAlpha();
    EXPECT_FALSE(second->HoldsDistrict(*alpha));
    EXPECT_FALSE(second->HoldsDistrict(*beta));
    RunSeconds(0.4f);
    dropOnAlpha();
    EXPECT_TRUE(second->HoldsDistrict(*alpha));
    EXPECT_FALSE(second->HoldsDistrict(*beta));
    EXPECT_EQ(ViewData::SelectedDistrict(), alpha);

    // The handle lets Beta's dispatcher go and hides the portrait.
    betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    betaRow->removeDispatcherButton->onClick.Invoke();
    EXPECT_FALSE(first->HoldsDistrict(*beta));
    betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    EXPECT_EQ(betaRow->dispatcher, nullptr);
    EXPECT_FALSE(betaRow->personImage->activeSelf());
    EXPECT_FALSE(betaRow->removeDispatcherButton->activeSelf());
    EXPECT_EQ(tab->GetLabel(alpha)->dispatcher, second);
}

TEST_F(DispatcherHiring, ThePortraitTakesNoPressWithNothingToHireAndHidesWhileDispatchersAreLocked) {
    struct Case {
        const char* name;
        bool onSale, unlocked;
        bool frameShown, interactable;
    } kCases[] = {{"a dispatcher on sale", true, true, true, true},
                  {"none on sale and none hired", false, true, true, false},
                  {"dispatchers locked", true, false, false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        game->progressData->dispatchersUnlocked = c.unlocked;
        ProgressData::UnlockedFeatures.Invoke(*game->progressData);
        std::vector<std::shared_ptr<PersonResource>> onSale;
        if (c.onSale) onSale.push_back(std::make_shared<Dispatcher>());
        Show(onSale);
        DistrictLabel* row = tab->GetLabel(alpha);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->photoProxyButton->activeSelf(), c.frameShown);
        EXPECT_EQ(row->photoProxyButton->interactable, c.interactable);
        EXPECT_EQ(row->tooltipTrigger.enabled, !c.interactable);
        if (!c.interactable) { EXPECT_EQ(row->tooltipTrigger.text, GameStateServices::Text("text.descriptions.NoDispatcher")); }
    }
    // Unlocking shows the frame of a row already made.
    game->progressData->Unlock(ProgressUnlocks::Dispatchers);
    EXPECT_TRUE(tab->GetLabel(alpha)->photoProxyButton->activeSelf());
}

}  // namespace

// The member shop's dismissal acts on the selected district's row only; with
// no district selected nobody is dismissed.
TEST_F(DispatcherHiring, TheShopsDismissalLetsTheSelectedDistrictsDispatcherGo) {
    auto first = std::make_shared<Dispatcher>();
    auto second = std::make_shared<Dispatcher>();
    Show({first, second});
    auto hireFor = [&](District* district, const std::shared_ptr<Dispatcher>& who) {
        tab->GetLabel(district)->photoProxyButton->onClick.Invoke();
        RunFrames(1);
        TeamMemberShopLabel* offer = members->teamMemberShop.RowOf(who);
        ASSERT_TRUE(offer);
        offer->button->onClick.Invoke();
        RunSeconds(0.4f);
    };
    hireFor(beta, first);
    hireFor(alpha, second);
    ASSERT_TRUE(first->HoldsDistrict(*beta));
    ASSERT_TRUE(second->HoldsDistrict(*alpha));

    {
        ViewData::SetSelectedDistrict(nullptr);
        engine::LogCapture log;
        tab->DeleteDispatcherFromCurentSelectDistrict();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "shoud not hapend fix me"));
        EXPECT_TRUE(first->HoldsDistrict(*beta));
        EXPECT_TRUE(second->HoldsDistrict(*alpha));
    }

    ViewData::SetSelectedDistrict(beta);
    tab->DeleteDispatcherFromCurentSelectDistrict();
    EXPECT_FALSE(first->HoldsDistrict(*beta));
    EXPECT_TRUE(second->HoldsDistrict(*alpha)) << "the other district keeps its dispatcher";
    DistrictLabel* betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    EXPECT_EQ(betaRow->dispatcher, nullptr);
    EXPECT_FALSE(betaRow->personImage->activeSelf());
    EXPECT_EQ(tab->GetLabel(alpha)->dispatcher, second);
}

namespace {
// The dispatchers' side of a hire as the radio library gives it: the district
// learns who works it.
class DistrictSideServices : public CityModelServices, public IModelDispatchers {
public:
    using CityModelServices::CityModelServices;
    class Work : public IDistrictDispatcher {
    public:
        explicit Work(const void* who) : who_(who) {}
        const void* Dispatcher() const override { return who_; }
        std::int32_t OrderInList() const override { return 1; }

    private:
        const void* who_;
    };
    void DispatcherTookDistrict(Dispatcher& person, const std::shared_ptr<District>& district) override {
        if (district) district->AssignDispatcher(std::make_shared<Work>(&person));
    }
    void DispatcherLeftDistrict(Dispatcher&, const std::shared_ptr<District>& district, bool) override {
        if (district) district->RemoveDispatcher(false);
    }
};
}  // namespace

// The reserve's remove button under the dispatcher filter: pressable only for
// a selected district with a dispatcher, whom it dismisses.
TEST_F(DispatcherHiring, TheReservesRemoveButtonDismissesTheSelectedDistrictsDispatcher) {
    ModelServicesSwap side(std::make_shared<DistrictSideServices>([] { return nullptr; }));
    auto first = std::make_shared<Dispatcher>();
    Show({first});
    engine::Button& remove = *members->removeDispatcherFromSelectedDistrictBtn;
    const std::string& caption = members->removeDispatcherFromSelectedDistrictText->text;
    EXPECT_FALSE(remove.activeSelf()) << "shown under the dispatcher filter only";

    tab->GetLabel(beta)->photoProxyButton->onClick.Invoke();
    ASSERT_EQ(members->teamMemberReserve.FilterMode, O::DISPATCHER);
    EXPECT_TRUE(remove.activeSelf());
    EXPECT_FALSE(remove.interactable) << "Beta has no dispatcher yet";
    EXPECT_EQ(caption, GameStateServices::Text("text.descriptions.RemoveDispatcherFromDistrict"));
    RunFrames(1);
    TeamMemberShopLabel* offer = members->teamMemberShop.RowOf(first);
    ASSERT_TRUE(offer);
    offer->button->onClick.Invoke();
    ASSERT_TRUE(first->HoldsDistrict(*beta));
    EXPECT_TRUE(remove.interactable);

    remove.onClick.Invoke();
    EXPECT_FALSE(first->HoldsDistrict(*beta));
    EXPECT_EQ(beta->DistrictDispatcher, nullptr);
    EXPECT_FALSE(tab->GetLabel(beta)->personImage->activeSelf());
    EXPECT_FALSE(remove.interactable);

    ViewData::SelectDistrict(nullptr, true);
    EXPECT_EQ(caption, GameStateServices::Text("text.descriptions.Choose an area"));
    EXPECT_FALSE(remove.interactable);
    controller->FilterShops(O::NONE);
    EXPECT_FALSE(remove.activeSelf());
}

// The row's slide: onto the trash strip it dismisses the district's
// dispatcher; without a dispatcher the row does not slide. A dismissal by the
// row's handle mid-slide puts the row back at its rest and its gesture's end
// removes nothing; the tab's rest-taking moves the rest to
// where the row stands now, and later slides end there, also after a
// gesture whose end was lost.
TEST_F(DispatcherHiring, SlidingTheRowOntoItsTrashDismissesAndTheRowComesBackToItsRest) {
    // A dismissed dispatcher stays hired, in the reserve: each hire takes the next offer.
    const std::vector<std::shared_ptr<Dispatcher>> offers = {std::make_shared<Dispatcher>(), std::make_shared<Dispatcher>(),
                                                             std::make_shared<Dispatcher>(), std::make_shared<Dispatcher>()};
    Show({offers.begin(), offers.end()});
    std::shared_ptr<Dispatcher> first;
    auto hireForBeta = [&](std::size_t offer) {
        first = offers[offer];
        tab->GetLabel(beta)->photoProxyButton->onClick.Invoke();
        RunFrames(1);
        TeamMemberShopLabel* row = members->teamMemberShop.RowOf(first);
        ASSERT_TRUE(row);
        row->button->onClick.Invoke();
        RunSeconds(0.4f);
        ASSERT_TRUE(first->HoldsDistrict(*beta));
    };
    auto frames = [](int n) {
        for (int frame = 0; frame < n; ++frame) {
            RunFrames(1);
            engine::UiSystem::Main().Update(1.0f / 60);
        }
    };
    // A press on the row's name, a sideways motion that settles the slide, one
    // that grabs the row, then the pointer to `end`; the gesture's end only when asked.
    auto slide = [&](DistrictLabel& row, engine::Vector2 end, bool release) {
        const engine::Vector2 from = Centre(*row.districtName);
        engine::PointerEventData step = At({from.x + 10, from.y});
        step.pressPosition = from;
        step.dragging = true;
        row.deleteLabel->OnBeginDrag(step);
        RunFrames(1);
        step = At({from.x + 30, from.y});
        step.delta = {30, 0};
        row.deleteLabel->OnDrag(step);
        step = At({from.x + 31, from.y});
        step.delta = {1, 0};
        row.deleteLabel->OnDrag(step);
        step = At(end);
        step.delta = {end.x - from.x - 31, end.y - from.y};
        row.deleteLabel->OnDrag(step);
        if (release) row.deleteLabel->OnEndDrag(At(end));
    };

    DistrictLabel* alphaRow = tab->GetLabel(alpha);
    ASSERT_TRUE(alphaRow);
    const engine::Vector2 rest = alphaRow->button->anchoredPosition;
    slide(*alphaRow, Centre(*alphaRow->moveLeftRight->rectTrash), false);
    EXPECT_FALSE(alphaRow->deleteLabel->Sliding()) << "no dispatcher: nothing to slide away";
    EXPECT_EQ(alphaRow->button->anchoredPosition, rest);

    hireForBeta(0);
    DistrictLabel* betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    slide(*betaRow, Centre(*betaRow->moveLeftRight->rectTrash), false);
    ASSERT_TRUE(betaRow->deleteLabel->Sliding());
    EXPECT_NE(betaRow->button->anchoredPosition, rest) << "the row follows the pointer";
    frames(20);
    ASSERT_FLOAT_EQ(betaRow->moveLeftRight->rectTrash->sizeDelta.x, betaRow->moveLeftRight->moveByRectTrash)
        << "the strip is open while sliding";
    // Let go over the strip.
    betaRow->deleteLabel->OnEndDrag(At(Centre(*betaRow->moveLeftRight->rectTrash)));
    EXPECT_FALSE(first->HoldsDistrict(*beta));
    betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    EXPECT_EQ(betaRow->dispatcher, nullptr);
    frames(15);
    EXPECT_EQ(betaRow->button->anchoredPosition, rest) << "sprung back in 0.2 s";

    // Dismissed by the handle while sliding: the slide ends there.
    hireForBeta(1);
    betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    slide(*betaRow, {Centre(*betaRow).x + 60, Centre(*betaRow).y}, false);
    ASSERT_TRUE(betaRow->deleteLabel->Sliding());
    betaRow->removeDispatcherButton->onClick.Invoke();
    betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    EXPECT_FALSE(betaRow->deleteLabel->Sliding());
    EXPECT_EQ(betaRow->button->anchoredPosition, rest) << "not left aside";
    hireForBeta(2);
    betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    frames(20);
    betaRow->deleteLabel->OnEndDrag(At(Centre(*betaRow->moveLeftRight->rectTrash)));
    EXPECT_TRUE(first->HoldsDistrict(*beta)) << "the cut gesture's end dismisses nobody";
    EXPECT_EQ(betaRow->button->anchoredPosition, rest);
    EXPECT_FLOAT_EQ(betaRow->moveLeftRight->rectTrash->sizeDelta.x, 0) << "the strip closed";

    // The rest follows the row when the tab takes it anew; a slide let go
    // off the strip ends on it and dismisses nobody.
    hireForBeta(3);
    betaRow = tab->GetLabel(beta);
    ASSERT_TRUE(betaRow);
    const engine::Vector2 moved{rest.x + 3, rest.y - 2};
    betaRow->button->SetAnchoredPosition(moved);
    tab->SetStartPositionLocal();
    // A gesture whose end was lost leaves the row aside; the next one still
    // starts from the rest and ends on it.
    slide(*betaRow, {Centre(*betaRow).x + 40, Centre(*betaRow).y}, false);
    ASSERT_NE(betaRow->button->anchoredPosition, moved);
    slide(*betaRow, {Centre(*betaRow).x + 40, Centre(*betaRow).y}, true);
    EXPECT_TRUE(first->HoldsDistrict(*beta));
    frames(15);
    EXPECT_EQ(betaRow->button->anchoredPosition, moved);
}

// A row takes the pointer's drags for its slide: a vertical drag on it still
// scrolls the list.
TEST_F(DispatcherHiring, ADragOnARowWithoutASlideScrollsTheList) {
    std::vector<District*> many = {alpha, beta};
    for (int i = 0; i < 14; ++i) many.push_back(MakeDistrict("District " + std::to_string(i), 10 + i));
    Show({});
    tab->UpdateList(many);
    RunFrames(2);
    auto scroll = std::dynamic_pointer_cast<engine::ScrollView>(tab->listObject.lock());
    ASSERT_TRUE(scroll);
    engine::UiSystem::Main().Layout();
    ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "at the top";
    DistrictLabel* row = tab->GetLabel(alpha);
    ASSERT_TRUE(row);
    const engine::Vector2 from = Centre(*row->districtName);
    auto drag = [&](engine::Vector2 step) {
        engine::PointerEventData d = At({from.x + step.x / 3, from.y + step.y / 3});
        d.pressPosition = from;
        d.dragging = true;
        d.delta = {step.x / 3, step.y / 3};
        row->deleteLabel->OnBeginDrag(d);
        RunFrames(1);
        for (int i = 0; i < 3; ++i) row->deleteLabel->OnDrag(d);
        row->deleteLabel->OnEndDrag(d);
        engine::UiSystem::Main().Layout();
    };
    drag({0, 90});
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1) << "dragged up, the list scrolled down";
}
