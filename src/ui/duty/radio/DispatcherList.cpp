/*
 * Builds, fills and wires the rows of the dispatchers' list. BuildTemplate creates a row with its
 * widgets, UpdateElementData writes one dispatcher into them, and SetDistrictInfo ties the row to
 * a district panel. From then on a click runs AssignDispatcherToDistrict, which passes the row's
 * dispatcher to that panel. The row holds the panel as a plain pointer and does not own it.
 */
#include "ui/duty/radio/DispatcherList.h"

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/people/PersonDetails.h"
#include "ui/duty/incidentpanels/DistrictInfo.h"
#include "ui/duty/root/DutyWidgets.h"

using DutyWidgets::Label;
using DutyWidgets::Put;

// A null person leaves the row as it was. Each widget is tested before use, so a row with some of
// them absent can still be filled.
void DispatcherLabel::UpdateElementData(const std::shared_ptr<Dispatcher>& person) {
    if (!person) return;
    if (proxy) {
        proxy->SetSprite(DistrictInfo::PhotoOf(*person));
        // The holder stays active without a photo as long as there is an appearance, because the
        // face built from parts is drawn over it.
        proxy->SetActive(proxy->sprite != nullptr || person->appearance != nullptr);
    }
    if (personImageProxy && person->appearance) personImageProxy->InitChosenParts(person->appearance);
    if (name) name->SetText(person->appearance ? person->appearance->fullName : std::string());
    if (occupation) {
        const std::string kind = person->OccupationName();
        // An empty occupation gives an empty label instead of a lookup of the bare key prefix.
        occupation->SetText(kind.empty() ? std::string() : LEManager::Get("text.descriptions." + kind));
    }
    if (districtsCount) districtsCount->SetText(std::to_string(person->DistrictCount()));
    if (skill) skill->SetText(fmt::format("{:.1f}", static_cast<double>(person->ActionsPerMinute)));
    if (salary) salary->SetText(CurrencyCharacters::GetFormattedAmount(person->GetSalary()));
}

void DispatcherLabel::SetDistrictInfo(DistrictInfo* panel) {
    districtInfo = panel;
    // The handler captures the row and reads districtInfo at the click, so it uses the panel
    // stored last.
    if (button) ButtonAssignment::Assign(*button, [this] { AssignDispatcherToDistrict(); });
}

void DispatcherLabel::UpdateInfo() {
    if (!districtInfo) return;
    districtInfo->UpdateDispatcherList();
    districtInfo->UpdateDistrictDispatcher();
}

void DispatcherLabel::AssignDispatcherToDistrict() {
    // Without a district shown the choice changes nothing.
    if (!districtInfo || !districtInfo->Shown() || !Element) return;
    districtInfo->AssignDispatcherToDistrict(Element);
}

std::shared_ptr<engine::Widget> DispatcherLabel::BuildTemplate() {
    auto row = std::make_shared<DispatcherLabel>();
    row->SetSizeDelta({316, 48});
    row->SetPreferredWidth(316);
    row->SetPreferredHeight(48);
    row->color = engine::Color{0, 0, 0, 0};
    // The row is transparent and ignores the pointer; clicks are taken by the button inside it.
    row->raycastTarget = false;
    row->button = Put<engine::Button>(*row, "Button", 0, 0, 316, 46);
    row->button->color = engine::Color{0.20f, 0.26f, 0.36f, 1};
    row->proxy = Put<engine::Image>(*row->button, "Portrait", 4, 3, 40, 40);
    row->proxy->preserveAspect = true;
    row->proxy->raycastTarget = false;
    // Needs the portrait image made above, since it is constructed on it.
    row->personImageProxy = std::make_unique<PersonImageProxy>(*row->proxy);
    row->name = Label(*row->button, "Name", 50, 2, 180, 22, 14, engine::TextAnchor::MiddleLeft);
    row->occupation = Label(*row->button, "Occupation", 50, 24, 120, 20, 12, engine::TextAnchor::MiddleLeft);
    row->skill = Label(*row->button, "Skill", 172, 24, 58, 20, 12, engine::TextAnchor::MiddleLeft);
    row->districtsCount = Label(*row->button, "DistrictsCount", 232, 24, 30, 20, 12, engine::TextAnchor::MiddleRight);
    row->salary = Label(*row->button, "Salary", 232, 2, 78, 22, 14, engine::TextAnchor::MiddleRight);
    return row;
}

void DispatcherList::SetLabelDistrictInfo() {
    // Dispatchers without a row at this moment are skipped.
    for (const std::shared_ptr<Dispatcher>& person : Items())
        if (DispatcherLabel* row = RowOf(person)) row->SetDistrictInfo(districtInfo);
}
