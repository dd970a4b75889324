/*
 * Shows one district at a time and keeps it current. SetDistrict fills the figures and subscribes
 * to the district's change event, whose handler calls SetDistrict again, so first display and
 * redraw share one path. The dispatcher part reads the remembered district handle instead of a
 * parameter, which is why that handle must be set first. Assigning or removing a dispatcher
 * changes the district and then redraws from its new state. Figures page and dispatcher list are
 * two widgets shown in turn.
 */
#include "ui/duty/incidentpanels/DistrictInfo.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app/state/GameStateServices.h"
#include "calls/dispatchers/DispatcherController.h"
#include "city/area/District.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "incidents/interaction/SceneInteraction.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/LevelData.h"
#include "model/game/ProgressData.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"
#include "ui/duty/radio/DispatcherList.h"
#include "ui/duty/root/DutyWidgets.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/maths/Polygon.h"

namespace {

// A label the layout does not have is skipped, so callers need no check of their own.
void Put(const std::shared_ptr<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Put(const std::shared_ptr<engine::Text>& label, int value) { Put(label, std::to_string(value)); }

void Show(const std::shared_ptr<engine::Widget>& widget, bool shown) {
    if (widget) widget->SetActive(shown);
}

std::string FullNameOf(const Dispatcher& person) {
    return person.appearance ? person.appearance->fullName : std::string();
}

}  // namespace

// The cast gives null both for a district without a dispatcher and for one worked by another kind
// of controller; UpdateDistrictDispatcher tells the two apart.
const Dispatcher* DistrictInfo::PersonOf(const District& district) {
    const auto* own = dynamic_cast<const DistrictDispatcher*>(district.DistrictDispatcher.get());
    return own ? static_cast<const Dispatcher*>(own->Dispatcher()) : nullptr;
}

// Rasterises the area's outline: its bounding box sets the scale, then each pixel row is filled by
// the even-odd rule. Fewer than three points enclose nothing and give no picture.
std::shared_ptr<engine::Sprite> DistrictInfo::PictureOf(const District& district) {
    if (!district.SelectionArea) return nullptr;
    const std::vector<engine::Vector2>& ring = district.SelectionArea->points();
    if (ring.size() < 3) return nullptr;
    engine::Vector2 low = ring.front(), high = ring.front();
    for (const engine::Vector2& p : ring) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const float span = std::max(high.x - low.x, high.y - low.y);
    // Written as a negation so that a NaN span is refused along with zero.
    if (!(span > 0)) return nullptr;
    // One pixel's margin all round; the shorter side centred.
    constexpr int n = kPictureSize;
    // With x and y both running from 0 to 94 the span is 94, a pixel is 1 unit and the origin is
    // 47 - 48 = -1, which leaves the one-pixel margin on each side.
    const float pixel = span / static_cast<float>(n - 2);
    const engine::Vector2 origin{(low.x + high.x) / 2 - pixel * n / 2, (low.y + high.y) / 2 - pixel * n / 2};
    auto texture = std::make_shared<engine::Texture2D>(n, n);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(n) * n, engine::Color32{0, 0, 0, 0});
    constexpr engine::Color32 fill{120, 170, 220, 255};
    std::vector<float> crossings;
    // Each row is filled between pairs of the ring's crossings of its centre line.
    for (int row = 0; row < n; ++row) {
        // Sampled at the pixel's centre, hence the half; row 0 has the lowest y.
        const float v = origin.y + (static_cast<float>(row) + 0.5f) * pixel;
        crossings.clear();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            // The modulo joins the last point to the first, so the ring need not repeat its
            // starting point.
            const engine::Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
            // Counting an end as below when its y equals the line makes a corner shared by two
            // edges count once where the outline passes through it, which keeps the crossings
            // paired. A level edge fails the test, so the division never meets a zero height.
            if ((a.y <= v) != (b.y <= v)) crossings.push_back(a.x + (v - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        // Crossings arrive in ring order and must be sorted before pairing. For a concave area
        // with crossings at 10, 20, 30 and 40, the spans 10 to 20 and 30 to 40 are filled and the
        // gap stays transparent.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
            for (int col = 0; col < n; ++col) {
                const float u = origin.x + (static_cast<float>(col) + 0.5f) * pixel;
                if (u >= crossings[k] && u <= crossings[k + 1]) pixels[static_cast<std::size_t>(row) * n + col] = fill;
            }
    }
    texture->SetPixels32(pixels);
    texture->Apply();
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(n), static_cast<float>(n)});
}

// May return null on the call that starts the load; the caller gets whatever photo the details
// hold at that moment.
std::shared_ptr<engine::Sprite> DistrictInfo::PhotoOf(const PersonResource& person) {
    PersonDetails* details = person.appearance.get();
    if (!details) return nullptr;
    // Loaded at most once; without a picture the holder stays empty.
    if (!details->photo && !details->photoAsyncOperationHandle.IsValid()) details->LoadPhotoReferences();
    return details->photo;
}

DistrictInfo::DistrictInfo() {
    // A destroyed district no longer redraws the view; the one followed stays
    // remembered, so showing it again does not follow it twice.
    destroyed_ = District::OnDistrictDestroy.Subscribe([this] { changed_.Disconnect(); });
    unlocked_ = ProgressData::UnlockedFeatures.Subscribe([this](ProgressData&) { LockByProgress(); });
}

void DistrictInfo::LockByProgress() {
    if (dispatcher) dispatcher->SetActive(LevelDataHelper::GetProgressData().dispatchersUnlocked);
}

void DistrictInfo::SetDistrict(District& district) {
    LockByProgress();
    // The change handler comes back here with the same district, so this test also keeps it from
    // disconnecting its own subscription while it runs.
    if (followed_.Get() != &district) {
        changed_.Disconnect();
        followed_ = engine::Handle<District>(&district);
        // The handler holds a handle, not a reference, and does nothing once the district is gone.
        engine::Handle<District> handle = followed_;
        changed_ = district.OnDistrictDataInfoNeedUpdate.Subscribe([this, handle] {
            if (District* d = handle.Get()) SetDistrict(*d);
        });
    }
    const int reached = district.InterventionCount();
    Put(districtName, district.DistrictName());
    Put(incidentNumber, district.SceneCount());
    Put(interventionNumber, reached);
    // Scenes no squad has reached yet: 7 scenes with 3 reached show 4.
    Put(emergencyNumber, district.SceneCount() - reached);
    Put(policeSquadNumber, district.PoliceUnitCount());
    Put(fireSquadNumber, district.FireUnitCount());
    Put(medicalSquadNumber, district.MedicalUnitCount());
    // Must be set before UpdateDistrictDispatcher below, which reads the district from here.
    district_ = engine::Handle<District>(&district);
    // Drawn again only for another district: its area does not change.
    if (distictRawImage && pictured_.Get() != &district) {
        // The district's own preview; where none can be drawn (no window),
        // its area's outline.
        if (std::shared_ptr<engine::RenderTexture> preview = district.PreviewTexture())
            distictRawImage->SetSprite(engine::Sprite::Create(
                preview, {0, 0, static_cast<float>(preview->width()), static_cast<float>(preview->height())}));
        else
            distictRawImage->SetSprite(PictureOf(district));
        pictured_ = district_;
    }
    UpdateDistrictDispatcher();
}

// Ends on the figures page, so the list stays hidden until asked for.
void DistrictInfo::Bind() {
    if (setDispatcherButton) ButtonAssignment::Assign(*setDispatcherButton, [this] { ShowDispatchers(); });
    if (hideDispatcherButton) ButtonAssignment::Assign(*hideDispatcherButton, [this] { HideDispatchers(); });
    if (removeDispatcher) ButtonAssignment::Assign(*removeDispatcher, [this] { RemoveDispatcher(); });
    HideDispatchers();
}

void DistrictInfo::ShowDispatchers() {
    Show(districtInfoGO, false);
    Show(dispatcherListGO, true);
    UpdateDispatcherList();
}

void DistrictInfo::HideDispatchers() {
    Show(districtInfoGO, true);
    Show(dispatcherListGO, false);
}

void DistrictInfo::UpdateDispatcherList() {
    if (dispatcherList) {
        // The row template is registered under its key once; later updates find it there.
        if (!UiTemplateDatabase::Main().Exists(DispatcherLabel::kTemplate))
            UiTemplateDatabase::Main().Add(DispatcherLabel::kTemplate, &DispatcherLabel::BuildTemplate);
        if (!dispatcherListView) {
            dispatcherListView = std::make_shared<DispatcherList>();
            dispatcherListView->ContentRoot = dispatcherList;
            // A plain pointer back to this view, which therefore has to outlive any use of the
            // list.
            dispatcherListView->districtInfo = this;
        }
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        // Empty entries are dropped, and without level data the list is simply empty.
        std::vector<std::shared_ptr<Dispatcher>> hired;
        for (const auto& person : game ? game->dispatchers : std::vector<std::shared_ptr<Dispatcher>>{})
            if (person) hired.push_back(person);
        dispatcherListView->UpdateList(hired);
        // Bound at once, not on the list's next pass: the page shows now, and
        // rows already bound show the districts they hold now.
        for (const auto& person : hired)
            if (DispatcherLabel* row = dispatcherListView->RowOf(person)) row->UpdateElement(person);
        dispatcherListView->SetLabelDistrictInfo();
    }
    District* shown = district_.Get();
    // Depends on the district having any controller at all, not on it being one of the hired
    // dispatchers.
    Show(removeDispatcher, shown && shown->DistrictDispatcher);
}

// Three cases: a hired dispatcher gives name and photo, another controller gives just its name,
// and an empty post gives the "no dispatcher" text with the portrait hidden.
void DistrictInfo::UpdateDistrictDispatcher() {
    District* shown = district_.Get();
    const Dispatcher* person = shown ? PersonOf(*shown) : nullptr;
    const auto* named = shown ? dynamic_cast<const IDispatcherController*>(shown->DistrictDispatcher.get()) : nullptr;
    const bool has = shown && shown->DistrictDispatcher;
    Show(removeDispatcher, has);
    Show(dispatcherPhoto, has && person);
    if (person && dispatcherPhoto && person->appearance) {
        dispatcherPhoto->SetSprite(PhotoOf(*person));
        dispatcherPortrait.Show(*dispatcherPhoto, person->appearance);
    } else {
        dispatcherPortrait.Hide();
    }
    Put(dispatcherName, person ? FullNameOf(*person)
                        : named ? named->DispatcherFullName()
                                : GameStateServices::Text("text.descriptions.noDispatcherAssigned"));
}

// The button goes first, then the redraw decides from the district's real state: if a dispatcher
// is still set, the button comes back.
void DistrictInfo::RemoveDispatcher() {
    Show(removeDispatcher, false);
    if (District* shown = district_.Get()) shown->RemoveDispatcher(true);
    UpdateDistrictDispatcher();
}

// The assignment comes first because both redraws read its result: the rows their districts, the
// figures page its dispatcher. Without a shown district or a person nothing happens.
void DistrictInfo::AssignDispatcherToDistrict(const std::shared_ptr<Dispatcher>& person) {
    District* shown = district_.Get();
    if (!shown || !person) return;
    person->AssignToArea(shown->SharedHandle());
    UpdateDispatcherList();
    UpdateDistrictDispatcher();
    HideDispatchers();
}
