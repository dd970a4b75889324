/*
 * Turns mouse input on a district's label into panel selections and border highlights. Hovering
 * goes through one shared event: each label subscribed in Awake compares the hovered district with
 * its own and colours or restores its border.
 */
#include "mapdata/districts/DistrictTag.h"

Seam<DistrictTagServices> DistrictTagServices::services{"DistrictTagServices::services"};

void DistrictTag::Awake() {
    DistrictTagMouseOverEvent.Subscribe(this, [this](IMapDistrict* hovered, bool clicked) {
        ChangeBorderColor(hovered, clicked);
    });
}

void DistrictTag::Init(IMapDistrict* d) {
    district = d;
    order = d && d->IsWaterDistrict() ? 1001 : 1000;
}

void DistrictTag::LeftMouseButtonClick() {
    auto& services = DistrictTagServices::Current();
    services.MapLmbClick();
    // The wait may outlast the label, so the callback holds a handle and does nothing once the
    // label is gone.
    engine::Handle<DistrictTag> self(this);
    services.WaitForSingleClick([self] {
        if (DistrictTag* tag = self.Get()) tag->SelectDistrict();
    });
}

void DistrictTag::RightMouseButtonClick() { DistrictTagServices::Current().MapRmbClick(); }

void DistrictTag::MouseOver() {
    const auto info = DistrictTagServices::Current().CurrentInfo();
    if (info == DistrictTagServices::InfoPanel::INCIDENTS_STATS || info == DistrictTagServices::InfoPanel::DISTRICTS)
        DistrictTagMouseOverEvent.Invoke(district, false);
}

// Sent whichever panel is open, so a highlight is still removed if the panel changed during the
// hover.
void DistrictTag::MouseOut() { DistrictTagMouseOverEvent.Invoke(nullptr, false); }

void DistrictTag::SelectDistrict() {
    auto& services = DistrictTagServices::Current();
    switch (services.CurrentInfo()) {
        case DistrictTagServices::InfoPanel::INCIDENTS_STATS: services.SelectDistrictStatistic(district); break;
        case DistrictTagServices::InfoPanel::DISTRICTS: services.SelectDistrict(district, true); break;
        default: break;
    }
}

void DistrictTag::ChangeBorderColor(IMapDistrict* hovered, bool) {
    if (!district) return;
    if (hovered == district) {
        district->ChangeBorderColor(district->SelectedBorderColor());
        districtSelectedOnce = true;
    } else if (districtSelectedOnce) {
        // Reached for a null hovered district too. Only labels highlighted before are reset; the
        // others keep the border they have.
        district->ChangeBorderColor(std::nullopt);
    }
}
