/*
 * Keeps one district's choice state, neighbour list, texts and look on the selection map. The
 * choice state and the look are separate values: SetState passes the state on to the look only
 * once InitAnimation has run, and SetLoadedBool changes the look alone. Update turns the look and
 * the timers into colours on the materials every frame. Init empties the border list, so it has to
 * come before the SetBoundary calls, and the tag stays hidden until SetLoadedBool starts its
 * clock.
 */
#include "ui/menu/districts/DistrictDataTag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/state/LEManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "mapdata/districts/DistrictBounds.h"
#include "ui/menu/districts/DistrictsViewPanel.h"

namespace {
// The looks of the three states and of the added highlight (interior, border).
const engine::Color kEnabledInterior{0.10f, 0.75f, 0.85f, 0.55f}, kEnabledBorder{0.55f, 1.0f, 1.0f, 1};
const engine::Color kChosenInterior{0.15f, 0.85f, 0.35f, 0.70f}, kChosenBorder{0.70f, 1.0f, 0.70f, 1};
const engine::Color kDisabledInterior{0.30f, 0.32f, 0.36f, 0.45f}, kDisabledBorder{0.55f, 0.57f, 0.60f, 1};
const engine::Color kAddedBorder{1.0f, 0.85f, 0.2f, 1};

// Rounded to two decimals, halves to even, with a point.
std::string TwoDecimals(float value) {
    // Scaling by 100 first lets nearbyint settle the halves: 0.125 becomes 12.5, then 12, and
    // prints as 0.12.
    const double scaled = std::nearbyint(static_cast<double>(value) * 100.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", scaled / 100.0);
    return buf;
}
}  // namespace

void DistrictDataTag::Init(std::shared_ptr<DistrictBounds> district, DistrictsViewPanel* view, float sqrkmAllCity,
                           float roadsAllCity) {
    DistrictsData = std::move(district);
    viewPanel = view;
    sqrkmAll = sqrkmAllCity;
    roadsAll = roadsAllCity;
    borderMaterials.clear();
}

// Without an animator only the choice state changes, and animState keeps the value it had.
void DistrictDataTag::SetState(DistrictTagState state) {
    tagState_ = state;
    if (hasAnimator) SetAnimatorState(state);
}

const std::vector<DistrictDataTag*>& DistrictDataTag::Neighbours() {
    if (!neighboursComputed_) {
        // The flag is set before the view is asked, so a nested call during the search returns the
        // list as it stands instead of recursing. It is also set when there is no view, and the
        // list then stays empty until something is added or SetNeighbours replaces it.
        neighboursComputed_ = true;
        if (viewPanel) neighbours_ = viewPanel->GetNeighbours(this);
    }
    return neighbours_;
}

void DistrictDataTag::SetNeighbours(std::vector<DistrictDataTag*> list) {
    neighbours_ = std::move(list);
    neighboursComputed_ = true;
}

void DistrictDataTag::AddNeighborsIlansCase(DistrictDataTag* tag) {
    // Forces the first computation. Without it, a later first read would assign the view's list
    // over the link added here. The link goes one way and is not checked for duplicates.
    Neighbours();
    neighbours_.push_back(tag);
}

std::string DistrictDataTag::EscapeRichText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            // A zero-width space after it: no tag of the vocabulary starts that way.
            out += "<\xE2\x80\x8B";
        else
            out += c;
    }
    return out;
}

std::string DistrictDataTag::GetText1() const { return DistrictsData ? EscapeRichText(DistrictsData->Name()) : ""; }

std::string DistrictDataTag::GetText2() const {
    const float area = DistrictsData ? DistrictsData->sqrKm : 0;
    return LEManager::Get("text.descriptions.Area") + ": " + TwoDecimals(area) + "km<sup>2</sup>";
}

std::string DistrictDataTag::GetText3() const {
    const std::string type = DistrictsData ? DistrictsData->DistrictType() : "";
    return LEManager::Get("text.descriptions.DistrictType") + ": " + type;
}

std::string DistrictDataTag::GetText4() const {
    std::string price;
    try {
        // A formatting failure is logged and leaves the price empty, so the tooltip still gets its
        // surrounding size and colour tags.
        price = LEManager::GetFormat("text.descriptions.CareerPointsSpecial",
                                     DistrictsData ? DistrictsData->CareerPoints() : 0);
    } catch (const std::exception&) {
        engine::Log::Error("LEManager.Get string.Format");
        price.clear();
    }
    return "<size=110%><color=#00ffdb>" + price + "</color></size>";
}

std::string DistrictDataTag::GetInfoText() const {
    const std::string area = DistrictsData ? TwoDecimals(DistrictsData->sqrKm) : "0.00";
    const std::string type = DistrictsData ? DistrictsData->DistrictType() : "";
    std::string body = "<align=left><pos=10%>" + LEManager::Get("text.descriptions.Area") + ": </pos><pos=50%>" +
                       area + "km<sup>2</sup></pos>\n<pos=10%>" + LEManager::Get("text.descriptions.DistrictType") +
                       ": </pos><pos=50%>" + type + "</pos>";
    if (forCheatShowIDDistrict && DistrictsData) body += "\nDistrictsData.id=" + std::to_string(DistrictsData->id);
    body += "</align>\n<size=30%>\n</size>";
    // The price is added only when a view is present and is not in a campaign.
    if (viewPanel && !viewPanel->IsCampaing()) body += GetText4();
    return "<align=center>" + body + "</align>";
}

void DistrictDataTag::SetPolygon(engine::GameObject* areaObject, std::shared_ptr<engine::Material> material,
                                 Polygon::Ptr outline) {
    polygon = std::move(outline);
    interiorMaterial = std::move(material);
    area = areaObject;
    // The area starts hidden, and Update is what switches it on when the tag's wait is over.
    if (area) area->SetActive(false);
    SetState(DistrictTagState::Disabled);
}

void DistrictDataTag::SetAnimatorState(DistrictTagState state) {
    animState = state == DistrictTagState::Enabled ? 0 : state == DistrictTagState::Chosen ? 1 : 2;
}

void DistrictDataTag::SetBoundary(std::shared_ptr<engine::Material> lineMaterial) {
    borderMaterials.push_back(std::move(lineMaterial));
}

void DistrictDataTag::InitAnimation(float delay) {
    hasAnimator = true;
    // The delay is stored as its reciprocal, with a floor that avoids dividing by zero. Update
    // inverts it again and takes one second off: a delay of 3 gives about 0.333, and the tag
    // appears about 2 seconds after loading. Delays of 1 or less show it at once.
    waitSpeed = 1.0f / std::max(delay, 0.001f);
    loaded = false;
}

void DistrictDataTag::SetLoadedBool(const std::vector<int64_t>& currentDistricts) {
    loaded = true;
    loadedAt_ = engine::Time::time();
    const bool current = DistrictsData && std::find(currentDistricts.begin(), currentDistricts.end(),
                                                    DistrictsData->id) != currentDistricts.end();
    // Only the look is set here; tagState_ keeps its value, so TagState() does not report this
    // change.
    if (viewPanel) SetAnimatorState(viewPanel->DistrictStartState(this, current));
}

void DistrictDataTag::ShowAddedAnimation() {
    if (!hasAnimator) return;
    added = true;
    // Calling this again while the highlight is on restarts the five seconds.
    addedUntil = engine::Time::time() + 5.0f;
}

void DistrictDataTag::ResetAnimation() { loaded = false; }

void DistrictDataTag::Update() {
    if (added && engine::Time::time() >= addedUntil) added = false;
    // A tag appears once its wait (1 / waitSpeed seconds after loading) is over.
    const bool shown = loaded && engine::Time::time() - loadedAt_ >= 1.0f / std::max(waitSpeed, 0.001f) - 1.0f;
    // Comparing first means SetActive is called only when the visibility really changes.
    if (area && area->activeSelf() != shown) area->SetActive(shown);
    switch (animState) {
        case 0: InteriorColor = kEnabledInterior; BoarderColor = kEnabledBorder; break;
        case 1: InteriorColor = kChosenInterior; BoarderColor = kChosenBorder; break;
        default: InteriorColor = kDisabledInterior; BoarderColor = kDisabledBorder; break;
    }
    if (added) BoarderColor = kAddedBorder;
    // This follows the added highlight on purpose, since that replaces the whole border colour
    // including its alpha and would otherwise show the border of a tag still waiting.
    if (!shown) BoarderColor.a = 0;
    if (interiorMaterial) interiorMaterial->SetColor(InteriorColor);
    for (auto& m : borderMaterials)
        if (m) m->SetColor(BoarderColor);
}

void DistrictDataTag::OnDestroy() {
    polygon.reset();
    // The computed flag stays set, so a later read gives an empty list and does not ask the view
    // again.
    neighbours_.clear();
    DistrictsData.reset();
}

DistrictDataTag* DistrictDataTag::Of(engine::GameObject* object) {
    // The guard bounds the climb to the object itself and at most 15 ancestors.
    for (int guard = 0; object && guard < 16; ++guard) {
        if (auto* tag = object->GetComponent<DistrictDataTag>()) return tag;
        engine::Transform* parent = object->transform()->parent();
        object = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}
