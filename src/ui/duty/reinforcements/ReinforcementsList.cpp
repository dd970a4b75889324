/*
 * Offers the reinforcement squads as rows that show name, price and vehicle, and that can be
 * pressed only while nothing blocks them. Init filters the catalogue's bundles and passes them to
 * UpdateList; UpdateElementData then fills a row, its tooltip and its state. While set up, a row
 * listens for money, weather and the panel's opening, and each of these sets or clears its own bit
 * in blockedBy. Rows also enter themselves in a static list, which serves the shared update and
 * lets other code check that a row still exists.
 */
#include "ui/duty/reinforcements/ReinforcementsList.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "app/state/LEManager.h"
#include "city/area/CityArea.h"
#include "city/weather/UnitsWeatherPenalty.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/text/CurrencyCharacters.h"
#include "foundation/random/ScopedRandom.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"
#include "ui/duty/root/DutyWidgets.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"

using engine::Color;
using DutyWidgets::Put;
using ObjectType = ManagementObject::ObjectType;

// ---- rows ---------------------------------------------------------------------------------------

ReinforcementsLabel::ReinforcementsLabel() : ClickableListElement<BundleRef>("ReinforcementsLabel") {
    // Entered at construction, so the row made by BuildTemplate is in the list as well.
    list().push_back(this);
}

// Keeps the list free of dangling pointers; StaticCustomUpdate and the cursor's cancel button rely
// on this before they touch a row.
ReinforcementsLabel::~ReinforcementsLabel() { std::erase(list(), this); }

std::vector<ReinforcementsLabel*>& ReinforcementsLabel::list() {
    static std::vector<ReinforcementsLabel*> rows;
    return rows;
}

SquadFactory& ReinforcementsLabel::Factory() {
    static SquadFactory factory;
    return factory;
}

// Only forgets the pointers; the rows themselves are not destroyed. A row still alive gets no more
// shared updates, and its destructor later finds nothing to erase.
void ReinforcementsLabel::CleanStatic() { list().clear(); }

void ReinforcementsLabel::StaticCustomUpdate() {
    // A copy: a row's update may spawn or destroy rows.
    const std::vector<ReinforcementsLabel*> rows = list();
    // A row destroyed earlier in the pass is still in the copy but no longer in list(), so it is
    // looked up before use. Rows created during the pass wait for the next call.
    for (ReinforcementsLabel* row : rows)
        if (std::find(list().begin(), list().end(), row) != list().end()) row->CustomUpdate();
}

void ReinforcementsLabel::OnSetupElementData() {
    // Each event refreshes only its own reason for blocking, while opening the panel refreshes
    // both, so the buttons are up to date when the player sees them.
    money_ = LevelDataHelper::MoneyUpdated.Subscribe([this](int32_t money) { UpdateMoneyAmount(money); });
    weather_ = LevelDataHelper::WeatherTimeChanged.Subscribe([this](int32_t step) { UpdateWeatherCondition(step); });
    panelOpen_ = UnitsReinforcementsPanel::OnReinforcementsPanelOpen.Subscribe([this] { UpdateState(); });
}

// Ends what OnSetupElementData began: a row out of use must not react to events, nor come back
// selected.
void ReinforcementsLabel::OnDespawnElementData() {
    money_.Disconnect();
    weather_.Disconnect();
    panelOpen_.Disconnect();
    selected = false;
}

std::string ReinforcementsLabel::GetName(const PredefinedSquad& bundle) {
    return LEManager::Get("text.names." + bundle.id);
}

std::string ReinforcementsLabel::GetTooltipText(const PredefinedSquad& bundle) {
    return LEManager::Get("text.descriptions." + bundle.id);
}

const VehicleType* ReinforcementsLabel::GetVehicleType(const PredefinedSquad& bundle) {
    return GameContent::instance().GetVehicleTypeById(bundle.vehicleType);
}

// An army row passes whatever the money, but the money block can still disable its button. With a
// price of 300 and 200 in hand this returns true while the button is off.
bool ReinforcementsLabel::CanBuyVehicle() const {
    if (!Element) return false;
    return Element->type == ObjectType::ARMY || LevelDataHelper::CanBuy(*Element);
}

// An army's price is shown as a loss: 15 gives "-15 " and the word for public order or reputation,
// as the level's flag decides, with reputation when there is no level data. If building the text
// throws, the bare number is returned, so the row still shows a price.
std::string ReinforcementsLabel::PriceLine(const PredefinedSquad& bundle) {
    try {
        if (bundle.type == ObjectType::ARMY) {
            std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
            const bool publicOrder = game && game->publicOrder;
            return "-" + std::to_string(bundle.Price) + " " +
                   LEManager::Get(publicOrder ? "text.descriptions.PublicOrder" : "text.descriptions.Reputation");
        }
        return LEManager::Get("text.descriptions.CALLSpecial") +
               CurrencyCharacters::GetFormattedAmountWithSpace(bundle.Price);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("LEManager.Get string.Format ") + e.what());
        return std::to_string(bundle.Price);
    }
}

// SetupTooltip and UpdateState read Element and not the argument, so Element must already hold
// this bundle. A null bundle leaves the row as it was.
void ReinforcementsLabel::UpdateElementData(const BundleRef& bundle) {
    if (!bundle) return;
    name = "Row " + bundle->id;
    if (nameField) nameField->SetText(GetName(*bundle));
    if (priceField) priceField->SetText(PriceLine(*bundle));
    if (const VehicleType* type = GetVehicleType(*bundle)) vehicleIcon.SetVehicle(*type);
    vehicleIcon.SetBackground(bundle->type);
    SetupTooltip();
    UpdateState();
}

void ReinforcementsLabel::SetupTooltip() {
    if (!Element) return;
    const PredefinedSquad& bundle = *Element;
    const VehicleType* type = GetVehicleType(bundle);
    tooltip.icon = vehicleBackground;
    tooltip.secondIcon = type ? type->LoadIcon() : nullptr;
    switch (bundle.type) {
        case ObjectType::POLICE: tooltip.color = unitColors->policeColor; break;
        case ObjectType::MEDICAL: tooltip.color = unitColors->medicalColor; break;
        case ObjectType::FIRE: tooltip.color = unitColors->fireColor; break;
        case ObjectType::ARMY: tooltip.color = unitColors->armyColor; break;
        // Each service needs its case above. Another type throws here, which also ends
        // UpdateElementData before the row's state is refreshed.
        default: throw std::out_of_range("reinforcement " + bundle.id + " of no service");
    }
    tooltip.title = GetName(bundle);
    // Skills are appended below, so those of the row's previous bundle have to go first.
    tooltip.skills.clear();
    if (type) {
        tooltip.skills.emplace_back(LEManager::Get("text.descriptions.Top speed"), type->MaxSpeed, 300.0f);
        // Seats and water appear only for vehicles that have them; top speed is listed for each
        // known type.
        if (type->TransportSeats > 0)
            tooltip.skills.emplace_back(LEManager::Get("text.descriptions.Transport seats"),
                                        static_cast<float>(type->TransportSeats), 6.0f);
        if (type->WaterCapacity > 0)
            tooltip.skills.emplace_back(LEManager::Get("text.descriptions.Water capacity"), type->WaterCapacity, 40.0f);
    }
    tooltip.showStatus = false;
    tooltip.status = "hide";
    nextSquadMembers.clear();
    {
        // The crews on offer come from a stream of their own: listing them at
        // the duty's start must not change what the duty itself draws.
        static const std::unique_ptr<IRandomSource> crews = GameRandom::Seeded(0x5eed);
        GameRandom::ScopedSource scoped(*crews);
        for (const PredefinedSquadMember& member : bundle.members)
            nextSquadMembers.push_back(SquadFactory::RandomizeTeamMember(member.memberType, member.gearType));
    }
    // The tooltip shows the very members kept in nextSquadMembers, so both must be filled from the
    // same draw.
    tooltip.crew = nextSquadMembers;
    tooltip.transported.clear();
}

// ---- buyability ---------------------------------------------------------------------------------

void ReinforcementsLabel::UpdateState() {
    // Sets or clears both reasons afresh, so nothing stays from the row's earlier use. Without a
    // duty the weather time counts as 0, and without level data so does the money, which blocks a
    // row with a price above 0.
    GameManager* duty = GameManager::instance();
    UpdateWeatherCondition(duty ? duty->CurrentWeatherTime() : 0);
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    UpdateMoneyAmount(game ? game->Money() : 0);
}

void ReinforcementsLabel::UpdateWeatherCondition(int32_t weatherTime) {
    const VehicleType* type = Element ? GetVehicleType(*Element) : nullptr;
    // A bundle whose vehicle type is unknown is not blocked by weather.
    Block(ReinforcementBlockReason::Weather, type && UnitsWeatherPenalty::WillBeImmobilized(weatherTime, *type));
}

void ReinforcementsLabel::UpdateMoneyAmount(int32_t money) {
    // The army costs reputation but still needs the money to be sent.
    Block(ReinforcementBlockReason::Money, Element && money < Element->Price);
}

// Each reason needs a bit of its own. If weather and money both block a row and the money then
// arrives, only the money bit is cleared; blockedBy is still not 0, so the button stays off until
// the weather bit goes too.
void ReinforcementsLabel::Block(ReinforcementBlockReason reason, bool blocked) {
    const int32_t flag = static_cast<int32_t>(reason);
    if (blocked) {
        blockedBy |= flag;
        Enable(false);
    } else {
        blockedBy &= ~flag;
        if (blockedBy == 0) Enable(true);
    }
}

// Changes the look together with the button, because the button itself is transparent and the
// colour sits on the image behind it.
void ReinforcementsLabel::Enable(bool enabled) {
    if (button) button->interactable = enabled;
    if (buttonImage) buttonImage->color = enabled ? enabledGradient : disabledGradient;
}

// ---- the row's widgets --------------------------------------------------------------------------

std::shared_ptr<engine::Widget> ReinforcementsLabel::BuildTemplate() {
    auto row = std::make_shared<ReinforcementsLabel>();
    row->SetSizeDelta({300, 56});
    row->SetPreferredHeight(56);
    row->SetPreferredWidth(300);
    row->buttonImage = Put<engine::Image>(*row, "Background", 0, 0, 300, 56);
    row->buttonImage->color = row->enabledGradient;
    row->buttonImage->raycastTarget = false;
    auto button = Put<engine::Button>(*row, "Button", 0, 0, 300, 56);
    // Invisible, but it covers the whole row and takes the clicks and the hover. The images have
    // raycastTarget off so that they do not catch the pointer in its place.
    button->color = Color{0, 0, 0, 0};
    row->SetButton(button);
    DutyTooltip::ShowOnHover(*button, row->tooltip);
    auto frame = Put<engine::Panel>(*row, "VehicleFrame", 4, 4, 48, 48);
    frame->color = Color{0.05f, 0.07f, 0.10f, 1};
    frame->raycastTarget = false;
    row->vehicleIcon.Background = Put<engine::Image>(*frame, "Background", 3, 3, 42, 42);
    row->vehicleIcon.Background->raycastTarget = false;
    row->vehicleIcon.Icon = Put<engine::Image>(*frame, "Icon", 5, 5, 38, 38);
    row->vehicleIcon.Icon->preserveAspect = true;
    row->vehicleIcon.Icon->raycastTarget = false;
    // The texts start at 58, right of the frame that ends at 52, and end at 294 of the row's 300.
    // The name fills 4 to 28 and the price follows directly, from 28 to 50.
    row->nameField = DutyWidgets::Label(*row, "Name", 58, 4, 236, 24, 15, engine::TextAnchor::MiddleLeft);
    row->priceField = DutyWidgets::Label(*row, "Price", 58, 28, 236, 22, 13, engine::TextAnchor::MiddleLeft);
    row->priceField->color = Color{0.98f, 0.86f, 0.45f, 1};
    return row;
}

// ---- the list -----------------------------------------------------------------------------------

std::vector<BundleRef> ReinforcementsList::Offered(const std::vector<BundleRef>& bundles, bool cityHasWater) {
    // Keeps the catalogue's order and drops null entries. Without water in the city, vehicles for
    // water go, and so do bundles of unknown type, as they cannot be checked; with water, unknown
    // types stay in.
    std::vector<BundleRef> out;
    for (const BundleRef& bundle : bundles) {
        if (!bundle) continue;
        if (!cityHasWater) {
            const VehicleType* type = ReinforcementsLabel::GetVehicleType(*bundle);
            if (!type || type->IsWaterRoadVehicle()) continue;
        }
        out.push_back(bundle);
    }
    return out;
}

void ReinforcementsList::LoadVehicleIcons() {
    // Called for the loading alone; the icons returned are not used here. A missing catalogue list
    // or a null bundle is passed over.
    if (std::shared_ptr<std::vector<BundleRef>> all = GameContent::instance().reinforcements)
        for (const BundleRef& bundle : *all)
            if (const VehicleType* type = bundle ? ReinforcementsLabel::GetVehicleType(*bundle) : nullptr)
                type->LoadIcon();
}

void ReinforcementsList::Init() {
    std::shared_ptr<std::vector<BundleRef>> all = GameContent::instance().reinforcements;
    GameManager* duty = GameManager::instance();
    // With no duty or no city area the city counts as having no water, so water vehicles are held
    // back.
    const bool water = duty && duty->cityArea && duty->cityArea->HasWater();
    // A missing catalogue list becomes an empty one, so UpdateList still runs and the count logged
    // is 0.
    const std::vector<BundleRef> offered = Offered(all ? *all : std::vector<BundleRef>{}, water);
    UpdateList(offered);
    engine::Log::Info("Reinforcements offered: " + std::to_string(offered.size()));
}
