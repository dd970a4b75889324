/*
 * Builds the districts list and its rows and turns row taps into selections and statistics. Build
 * registers the row template, creates the panel and fits its scroll list into the frame; MapLoaded
 * later fills the list with the sorted districts of a city. Each row shows the unit counts per
 * service, passes a tap to ManagementController and sends its statistics button to
 * LevelDataHelper.
 */
#include "ui/management/districts/DistrictsPanel.h"

#include <algorithm>

#include "app/GameStateServices.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/ScrollView.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/catalogue/ManagementObject.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/helpers/RowWidgets.h"
#include "ui/toolkit/templates/UiTemplateDatabase.h"

namespace {
using ObjectType = ManagementObject::ObjectType;
using RowWidgets::Place;
using RowWidgets::RowText;

// The service's enumeration number is the key under which the district counts its units.
int Units(const District& district, ObjectType service) {
    return district.GetNumberOfUnits(static_cast<std::int32_t>(service));
}
}  // namespace

DistrictLabel::DistrictLabel() : ClickableListElement("DistrictLabel") {
    color = {0.12f, 0.15f, 0.22f, 1};
    sizeDelta = {280, 48};
    layoutElement.preferredHeight = 48;
    auto rowButton = Place<engine::Button>(*this, "RowButton", {200, 48}, {0, 0});
    // Fully transparent: the button only catches taps, and the row's own colour shows through.
    rowButton->color = {0, 0, 0, 0};
    SetButton(rowButton);
    districtName = RowText(*rowButton, "DistrictName", 14, {190, 20}, {8, -4});
    policeNumber = RowText(*rowButton, "PoliceNumber", 12, {50, 16}, {8, -26});
    medicalNumber = RowText(*rowButton, "MedicalNumber", 12, {50, 16}, {60, -26});
    fireNumber = RowText(*rowButton, "FireNumber", 12, {50, 16}, {112, -26});
    policeNumber->color = {0.35f, 0.55f, 1, 1};
    medicalNumber->color = {0.35f, 0.85f, 0.45f, 1};
    fireNumber->color = {1, 0.45f, 0.35f, 1};
    // Starts at x 206, right of the 200 wide row button, and ends at 274 within the 280 wide row,
    // so the two tap areas do not overlap.
    statisticsButton = Place<engine::Button>(*this, "StatisticsButton", {68, 28}, {206, -10});
    statisticsButton->color = {0.16f, 0.22f, 0.32f, 1};
    auto caption = RowText(*statisticsButton, "Text", 11, {68, 28}, {0, 0});
    GameStateServices::Localize(caption, "text.descriptions.Statistics");
    caption->alignment = engine::TextAnchor::MiddleCenter;
    // The handler captures this, so it must not run once the row is gone.
    ButtonAssignment::Assign(*statisticsButton, [this] { ShowDistrictStatistics(); }, ClickType::NORMAL);
}

void DistrictLabel::UpdateElementData(District* const& district) {
    // A null district leaves the texts of the previous one in place.
    if (!district) return;
    // A water district's name comes with its mark from the district.
    districtName->SetText(district->DistrictName());
    policeNumber->SetText(std::to_string(Units(*district, ObjectType::POLICE)));
    medicalNumber->SetText(std::to_string(Units(*district, ObjectType::MEDICAL)));
    fireNumber->SetText(std::to_string(Units(*district, ObjectType::FIRE)));
}

// Passes wasClicked as false although it is a tap: this stamps the time in SelectDistrict, so an
// empty map click with the same time does not clear the district again.
void DistrictLabel::ButtonAction() {
    if (ManagementController* c = ManagementController::instance(); c && Element) c->SelectDistrict(Element, false);
}

void DistrictLabel::ShowDistrictStatistics() {
    ManagementController* c = ManagementController::instance();
    if (c && c->leftRightMove()) {
        engine::Log::Info("Preventym bad ui hapend");
        return;
    }
    // The incidents are looked up by the id of the district's bounds; a district without bounds
    // does nothing.
    if (Element && Element->DistrictBounds) LevelDataHelper::ShowIncidentsPerDistrict(Element->DistrictBounds->id, false);
}

// Takes the list by value and sorts its own copy. Nulls are removed first so that Compare is never
// given one, and the stable sort keeps the city's order for districts that compare equal.
std::vector<District*> DistrictsPanel::Ordered(std::vector<District*> districts) {
    districts.erase(std::remove(districts.begin(), districts.end(), nullptr), districts.end());
    std::stable_sort(districts.begin(), districts.end(),
                     [](const District* a, const District* b) { return District::Compare(a, b) < 0; });
    return districts;
}

// A null area empties the list.
void DistrictsPanel::MapLoaded(const CityArea* area) {
    UpdateList(area ? Ordered(area->GetAllDistricts()) : std::vector<District*>{});
}

DistrictsPanel* DistrictsPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    UiTemplateDatabase& db = UiTemplateDatabase::Main();
    // The template is added once only; building the panel again reuses it.
    if (!db.Exists(DistrictLabel::kTemplate))
        db.Add(DistrictLabel::kTemplate, [] { return std::make_shared<DistrictLabel>(); });
    auto* panel = host.AddComponent<DistrictsPanel>();
    std::shared_ptr<engine::Widget> content;
    auto scroll = RowWidgets::ListScroll(frame, "DistrictsList", content);
    // Between the frame's title and the add-district button at its foot.
    scroll->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the sizes are relative to the frame, and the pivot at the bottom
    // makes 76 the gap at the foot. In a frame 600 high the list is 484 high, spans 76 to 560 and
    // leaves 40 for the title.
    scroll->pivot = {0.5f, 0};
    scroll->sizeDelta = {-8, -116};
    scroll->anchoredPosition = {0, 76};
    panel->ContentRoot = content;
    panel->listObject = scroll;
    return panel;
}
