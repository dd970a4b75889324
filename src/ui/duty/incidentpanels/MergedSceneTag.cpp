/*
 * Puts a tag on a district's object when the city's scenes merge, and draws its figures from
 * values that the district pushes into it. Follow passes the merge switch to Toggle, which finds
 * the tag or has MakeTag build it, and SetDistrict hooks it to the district's callbacks. Those
 * callbacks only store numbers, flags and text; LateUpdate turns them into screen figures every
 * frame. The shown tags share one list, kept by OnEnable and OnDisable, from which StackShownTags
 * works out how far to lift tags that overlap. Clicks on either part go through Open to the
 * incident panel.
 */
#include "ui/duty/incidentpanels/MergedSceneTag.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/CameraManager.h"
#include "app/state/GameStateServices.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Image.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/people/Dispatcher.h"
#include "ui/duty/incidentpanels/DistrictInfo.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/root/InGameUI.h"
#include "model/people/PersonDetails.h"

namespace {

constexpr const char* kTagName = "MergedSceneTag";

// Stays silent when the menu audio hook is unset or gives no player.
void ClickSound() {
    IClickSounds* sounds = ButtonAssignment::hooks.menuAudio ? ButtonAssignment::hooks.menuAudio() : nullptr;
    if (sounds) sounds->ButtonClicked(nullptr);
}

// A plate under the district's stacked scene tags, its "add dispatcher" part
// at the plate's right end.
engine::GameObject* MakeTag(District& district) {
    // The meshes are static: built with the first tag and shared by all later ones.
    static const std::shared_ptr<engine::Mesh> plate = engine::PlateMesh("MergedSceneTag", 0.07f, 0.03f);
    static const std::shared_ptr<engine::Mesh> add = engine::PlateMesh("MergedSceneTagAddDispatcher", 0.02f, 0.02f);
    static const std::shared_ptr<engine::Mesh> halo = engine::PlateMesh("MergedSceneTagGlow", 0.078f, 0.038f);
    engine::GameObject* tag = engine::GameObject::Create(kTagName, district.transform()).Get();
    // At the district's centre, which is given in the map's space: the
    // district's own object stands at the map's origin.
    tag->transform()->SetLocalPosition(district.CenterPoint + engine::Vector3{0, 0.03f, -0.1f});
    auto* component = tag->AddComponent<MergedSceneTag>();
    // The area is a corner and a size, so it spans -0.07 to 0.07 across and -0.03 to 0.03 deep,
    // the same figures the plate's mesh is given.
    tag->AddComponent<engine::PlaneCollider>()->area = {-0.07f, -0.03f, 0.14f, 0.06f};
    engine::DrawFlat(*tag, plate, {0.12f, 0.30f, 0.62f, 0.9f});
    engine::GameObject* glow = engine::GameObject::Create("Glow", tag->transform()).Get();
    // The halo is 0.008 larger than the plate in both figures and lies 0.001 lower, so it shows as
    // a rim. It stays hidden until the pointer is over the tag.
    glow->transform()->SetLocalPosition({0, -0.001f, 0});
    engine::DrawFlat(*glow, halo, {1.0f, 0.95f, 0.6f, 0.7f});
    glow->SetActive(false);
    component->glow = engine::Handle<engine::GameObject>(glow);
    engine::GameObject* part = engine::GameObject::Create("AddDispatcher", tag->transform()).Get();
    // Centred at 0.09 with a half width of 0.02, the part's click area starts at 0.07, just where
    // the tag's own ends, so a click falls on one or the other.
    part->transform()->SetLocalPosition({0.09f, 0.001f, 0});
    part->AddComponent<MergedSceneTagAddDispatcher>()->SetDistrict(district);
    part->AddComponent<engine::PlaneCollider>()->area = {-0.02f, -0.02f, 0.04f, 0.04f};
    engine::DrawFlat(*part, add, {0.95f, 0.75f, 0.2f, 0.9f});
    // On the map tags' layer, which a district's preview picture leaves out.
    const int tags = engine::Physics::NameToLayer("Tag");
    // A negative number means the layer isn't defined; the objects then keep the layer they were
    // created with.
    if (tags >= 0)
        for (engine::GameObject* object : {tag, glow, part}) {
            object->layer = tags;
            if (auto* renderer = object->GetComponent<engine::MeshRendererComponent>()) (*renderer)->layer = tags;
        }
    // Comes after the part is created, because SetDistrict looks through the children for it.
    component->SetDistrict(district);
    return tag;
}

constexpr engine::Color kCounterText{1, 1, 1, 1};

// The figures' sizes and slots, in pixels from the tag's point.
constexpr engine::Vector2 kCountSize{36, 28}, kFaceSize{32, 32}, kCounterSize{34, 22};
// A pivot counts in the figure's own width. The count starts 1.05 * 36 = 37.8 pixels left of the
// point and ends 1.8 short of it; the face starts 2.3 * 32 = 73.6 pixels left and ends at 41.6,
// which leaves 3.8 between them. The gap and step are plain pixels. StackShownTags builds its
// boxes from the same constants, so both uses must change together.
constexpr float kCountPivot = 1.05f, kFacePivot = 2.3f, kCounterGap = 4, kCounterStep = 38;

// Holds raw pointers, so a tag has to leave the list before it dies; OnDisable and OnDestroy both
// see to that.
std::vector<MergedSceneTag*>& ShownTags() {
    static std::vector<MergedSceneTag*> shown;
    return shown;
}

// The frame the shown tags were last stacked in. A tag shown or hidden
// clears it: the frame count starts again with every new engine state, so a
// frame number alone would pass over a new set of tags that happens to come
// at the number the last stacking had.
long& StackedFrame() {
    static long frame = -1;
    return frame;
}

// A counter's look: size in pixels, its slot beside the tag's point.
MapScreenText::Look Counter(int count, engine::Vector2 size, engine::Vector2 pivot, engine::Color plate) {
    MapScreenText::Look look;
    look.text = std::to_string(count);
    look.size = size;
    look.pivot = pivot;
    look.panelColor = plate;
    look.textColor = kCounterText;
    return look;
}

}  // namespace

int MergedSceneTag::SortingShift(engine::Vector3 position) {
    // With x = 1.234 and z = -0.57 this gives 123 + (-6) = 117. floor, unlike a plain cast, keeps
    // the steps equally wide on both sides of zero. A move along x counts ten times as much as the
    // same move along z.
    return static_cast<int>(std::floor(position.x * 100)) + static_cast<int>(std::floor(position.z * 10));
}

void MergedSceneTag::SetDistrict(District& bound) {
    district = engine::Handle<District>(&bound);
    for (engine::Transform* child : transform()->children())
        if (auto* add = child->gameObject()->GetComponent<MergedSceneTagAddDispatcher>()) add->district = district;
    // The callbacks hold a handle instead of a bare pointer, so a call that comes after the tag is
    // gone finds null and does nothing.
    const engine::Handle<MergedSceneTag> self(this);
    // The tag is made when the scenes first merge, so it starts from the
    // district's figures as they are then.
    bound.SceneCountChanged = [self](int count) {
        if (MergedSceneTag* tag = self.Get()) tag->UpdateSceneCount(count);
    };
    unitsChanged_ = bound.OnDistrictDataInfoNeedUpdate.Subscribe([self] {
        if (MergedSceneTag* tag = self.Get()) tag->UpdateUnitsInDistrict();
    });
    bound.DispatcherChanged = [self](const void*) {
        if (MergedSceneTag* tag = self.Get()) tag->SetDispatcher();
    };
    bound.ShowMessage = [self](const std::string& name) {
        MergedSceneTag* tag = self.Get();
        // False tells the district that the message was not shown, because the tag is gone or
        // hidden.
        if (!tag || !tag->gameObject()->activeInHierarchy()) return false;
        tag->ShowMessage(name);
        return true;
    };
    UpdateSceneCount(bound.SceneCount());
    UpdateUnitsInDistrict();
    SetDispatcher();
}

void MergedSceneTag::UpdateSceneCount(int count) { sceneCount = count; }

void MergedSceneTag::UpdateUnitsInDistrict() {
    District* bound = district.Get();
    // With the district gone the last counts stay as they were.
    if (!bound) {
        engine::Log::Error("district shoud not be null");
        return;
    }
    unitsPolice = bound->PoliceUnitCount();
    unitsMedic = bound->MedicalUnitCount();
    unitsFire = bound->FireUnitCount();
}

void MergedSceneTag::SetDispatcher() {
    District* bound = district.Get();
    // The flag and the face are set apart: a dispatcher without a photo leaves the flag true and
    // the face null, and LateUpdate then draws the empty holder.
    dispatcherIcon = bound && bound->DistrictDispatcher;
    const Dispatcher* person = bound ? DistrictInfo::PersonOf(*bound) : nullptr;
    dispatcherFace = person ? DistrictInfo::PhotoOf(*person) : nullptr;
    dispatcherDetails = person ? person->appearance : nullptr;
}

void MergedSceneTag::ShowMessage(const std::string& messageName) {
    dispatcherSay = GameStateServices::Text("text.radio." + messageName + "_short");
    dispatcherSayShown = true;
    // Measured on the real-time clock, which LateUpdate also reads, so game speed doesn't stretch
    // the bubble. A message at 100 s runs until 105 s; another at 103 s moves the end to 108 s.
    bubbleUntil_ = engine::Time::realtimeSinceStartupAsDouble() + kBubbleSeconds;
}

void MergedSceneTag::MouseOver() {
    if (engine::GameObject* halo = glow.Get()) halo->SetActive(true);
}

void MergedSceneTag::MouseOut() {
    if (engine::GameObject* halo = glow.Get()) halo->SetActive(false);
}

void MergedSceneTag::Start() {
    // Taken once from where the tag stands now and added to the renderers' orders below; moving
    // the tag later doesn't sort it anew.
    sortingShift = SortingShift(transform()->position());
    auto shift = [this](engine::GameObject* object) {
        if (auto* renderer = object ? object->GetComponent<engine::MeshRendererComponent>() : nullptr)
            (*renderer)->sortingOrder += sortingShift;
    };
    shift(gameObject());
    // Direct children only, which covers the glow and the "add dispatcher" part. They shift by the
    // same amount as the plate, so the order among the three is kept.
    for (engine::Transform* child : transform()->children()) shift(child->gameObject());
    // The figures sort with the plates, one above their own: where two tags
    // overlap, the upper tag's plate covers the lower one's figures.
    auto* plate = GetComponent<engine::MeshRendererComponent>();
    const int textOrder = (plate ? (*plate)->sortingOrder : sortingShift) + 1;
    for (MapScreenText* text : {&sceneCounter, &policeCounter, &medicCounter, &fireCounter, &face, &bubble}) {
        text->SortWithRenderers();
        text->SetOrder(textOrder);
        // The figures take over the layer MakeTag chose, so a camera that leaves the tags out can
        // leave them out as well.
        text->SetLayer(gameObject()->layer);
    }
}

void MergedSceneTag::OnEnable() {
    ShownTags().push_back(this);
    StackedFrame() = -1;
}

// Every shown tag calls this from LateUpdate; the first call in a frame places all of them and the
// others return at once. A tag's figures are treated as one screen box, and boxes are placed from
// the lowest sorting shift up.
void MergedSceneTag::StackShownTags() {
    if (StackedFrame() == engine::Time::frameCount()) return;
    StackedFrame() = engine::Time::frameCount();
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->GameCamera() : nullptr;
    struct Placed {
        MergedSceneTag* tag;
        engine::Rect box;
    };
    std::vector<Placed> order;
    for (MergedSceneTag* tag : ShownTags()) {
        // Reset before the checks, so a tag that gets no box isn't left with an old lift.
        tag->lift_ = 0;
        if (!camera) continue;
        const engine::Vector3 seen = camera->Cam()->WorldToScreenPoint(tag->transform()->position());
        // Not in front of the camera: it gets no box and pushes no other tag up.
        if (seen.z <= 0) continue;
        // Counts the kinds with at least one unit, the same test by which LateUpdate shows a
        // counter. Two kinds reach 4 + 2 * 38 = 80 pixels to the right.
        const int counters = (tag->unitsPolice > 0) + (tag->unitsMedic > 0) + (tag->unitsFire > 0);
        const float left = tag->dispatcherIcon ? kFacePivot * kFaceSize.x : kCountPivot * kCountSize.x;
        const float right = counters > 0 ? kCounterGap + kCounterStep * static_cast<float>(counters) : 0;
        // Half of 32 with a dispatcher's face, else half of 28. The speech bubble is not part of
        // the box.
        const float half = std::max(kCountSize.y, tag->dispatcherIcon ? kFaceSize.y : 0.0f) * 0.5f;
        order.push_back({tag, {seen.x - left, seen.y - half, left + right, 2 * half}});
    }
    // The lower sorting shift stands where it is; the higher stands on it.
    std::stable_sort(order.begin(), order.end(),
                     [](const Placed& a, const Placed& b) { return a.tag->sortingShift < b.tag->sortingShift; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        engine::Rect& box = order[i].box;
        const float bottom = box.y;
        // Raising the box clear of one neighbour can push it into another that was already
        // checked, so the pass repeats until nothing moves. It ends because the box only goes up,
        // and a neighbour once passed can't be met again.
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t j = 0; j < i; ++j) {
                const engine::Rect& under = order[j].box;
                // An overlap of up to one pixel still counts as apart.
                const bool apart = box.xMax() <= under.x + 1 || under.xMax() <= box.x + 1 ||
                                   box.yMax() <= under.y + 1 || under.yMax() <= box.y + 1;
                if (apart) continue;
                // If the lower box spans 100 to 128 and this one starts at 110, it moves to 130
                // and its lift becomes 20.
                box.y = under.yMax() + 2;
                moved = true;
            }
        }
        order[i].tag->lift_ = box.y - bottom;
    }
}

void MergedSceneTag::LateUpdate() {
    if (dispatcherSayShown && engine::Time::realtimeSinceStartupAsDouble() >= bubbleUntil_) dispatcherSayShown = false;
    StackShownTags();
    const engine::Vector3 at = transform()->position();
    // Lifted over a neighbour: the figures' points stand lift_ pixels higher.
    const auto up = [this](engine::Vector2 size, float pivot) { return pivot - lift_ / size.y; };
    // The scene count left of the tag's point, the dispatcher's face left of
    // it; the shown unit counters side by side to the right; the bubble above.
    sceneCounter.Show(at, Counter(sceneCount, kCountSize, {kCountPivot, up(kCountSize, 0.5f)},
                                  {0.12f, 0.30f, 0.62f, 0.95f}));
    if (dispatcherIcon) {
        MapScreenText::Look look;
        look.size = kFaceSize;
        look.pivot = {kFacePivot, up(kFaceSize, 0.5f)};
        // An empty grey holder when the person has no picture.
        look.panelColor = dispatcherFace ? engine::Color{1, 1, 1, 1} : engine::Color{0.3f, 0.3f, 0.35f, 0.9f};
        // The picture is set only once the holder is up and has its panel; the portrait is then
        // drawn on that panel.
        if (face.Show(at, look) && face.panel) {
            face.panel->SetSprite(dispatcherFace);
            dispatcherPortrait.Show(*face.panel, dispatcherDetails);
        }
    } else {
        face.Hide();
    }
    // Advances only for counters that are shown, so no hole is left. With no police, 2 medics and
    // 1 fire unit, medics start 4 pixels right of the point and fire at 42.
    int slot = 0;
    const struct {
        MapScreenText& text;
        int count;
        engine::Color plate;
    } counters[] = {{policeCounter, unitsPolice, {0.15f, 0.35f, 0.85f, 0.95f}},
                    {medicCounter, unitsMedic, {0.10f, 0.60f, 0.30f, 0.95f}},
                    {fireCounter, unitsFire, {0.85f, 0.20f, 0.15f, 0.95f}}};
    for (const auto& counter : counters) {
        if (counter.count <= 0) {
            counter.text.Hide();
            continue;
        }
        const engine::Vector2 size = kCounterSize;
        counter.text.Show(at, Counter(counter.count, size,
                                      {-(kCounterGap + kCounterStep * static_cast<float>(slot)) / size.x, up(size, 0.5f)},
                                      counter.plate));
        ++slot;
    }
    if (!dispatcherSayShown) {
        bubble.Hide();
    } else {
        MapScreenText::Look look;
        look.text = dispatcherSay;
        // The width follows the text's length: 12 bytes give 7 * 12 + 20 = 104 pixels.
        look.size = {7.0f * static_cast<float>(dispatcherSay.size()) + 20.0f, 26};
        // The bubble's lower edge is 0.9 * 26 = 23.4 pixels above the point, clear of the face,
        // which ends at 16.
        look.pivot = {0.5f, up(look.size, -0.9f)};
        bubble.Show(at, look);
    }
}

void MergedSceneTag::HideFigures() {
    for (MapScreenText* text : {&sceneCounter, &policeCounter, &medicCounter, &fireCounter, &face, &bubble}) text->Hide();
}

void MergedSceneTag::OnDisable() {
    auto& shown = ShownTags();
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
    StackedFrame() = -1;
    // A message cut off by hiding doesn't come back when the tag is shown again.
    dispatcherSayShown = false;
    HideFigures();
}

// Repeats the removal from the list, which does nothing if OnDisable has already done it.
void MergedSceneTag::OnDestroy() {
    auto& shown = ShownTags();
    shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
    StackedFrame() = -1;
    for (MapScreenText* text : {&sceneCounter, &policeCounter, &medicCounter, &fireCounter, &face, &bubble})
        text->Release();
    unitsChanged_ = engine::Subscription();
    if (District* bound = district.Get()) {
        // Empty functions rather than null ones, so the district can go on calling them;
        // ShowMessage then answers that nothing was shown.
        bound->SceneCountChanged = [](int) {};
        bound->DispatcherChanged = [](const void*) {};
        bound->ShowMessage = [](const std::string&) { return false; };
    }
    district = engine::Handle<District>();
}

IncidentInfo* MergedSceneTags::panelOverride = nullptr;

IncidentInfo* MergedSceneTags::Panel() {
    if (panelOverride) return panelOverride;
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->incidentInfo.get() : nullptr;
}

// Does nothing, not even the click sound, without a district or a panel. The list is hidden
// explicitly because an earlier click on the other part may have left it open.
void MergedSceneTagPart::Open(bool dispatcherList) {
    District* shown = district.Get();
    IncidentInfo* panel = MergedSceneTags::Panel();
    if (!shown || !panel) return;
    panel->ShowDistrictInfo(*shown);
    if (dispatcherList)
        panel->ShowDispatchers();
    else
        panel->HideDispatchers();
    ClickSound();
}

void MergedSceneTagAddDispatcher::SetDistrict(District& bound) {
    district = engine::Handle<District>(&bound);
    auto body = std::make_shared<TooltipText>();
    body->text = GameStateServices::Text("text.descriptions.NOT AVAILABLE YET");
    tooltipTrigger.tooltip = body;
    tooltipTrigger.enabled = !LevelDataHelper::GetProgressData().dispatchersUnlocked;
    // Drops any earlier subscription first, so binding again while dispatchers are unlocked leaves
    // none behind.
    unlocked_ = {};
    if (!tooltipTrigger.enabled) return;
    unlocked_ = ProgressData::UnlockedFeatures.Subscribe([this](ProgressData& progress) {
        // The event also comes for other progress, so the tooltip stays until dispatchers
        // themselves are unlocked.
        if (!progress.dispatchersUnlocked) return;
        tooltipTrigger.enabled = false;
        // Takes the tooltip away at once if it is up at that moment.
        TooltipTrigger::window.Get().Hide(this);
    });
}

void MergedSceneTagAddDispatcher::LeftMouseButtonClick() {
    // Asks the progress itself rather than the tooltip's flag; while locked, a click does nothing.
    if (LevelDataHelper::GetProgressData().dispatchersUnlocked) Open(true);
}

void MergedSceneTagAddDispatcher::MouseOver() {
    if (!tooltipTrigger.enabled || !tooltipTrigger.tooltip || TooltipTrigger::blockTooltipTriger) return;
    // Passes itself as the tooltip's owner, the same key that the Hide calls use.
    TooltipTrigger::window.Get().Show({}, *tooltipTrigger.tooltip, engine::Input::MousePosition(), this);
}

void MergedSceneTagAddDispatcher::MouseOut() { TooltipTrigger::window.Get().Hide(this); }

// A tag hidden under the pointer (the scenes no longer merged) leaves no tooltip.
void MergedSceneTagAddDispatcher::OnDisable() { TooltipTrigger::window.Get().Hide(this); }

// The tag is looked up by name among the district's direct children, so no other child may be
// called kTagName. Splitting the scenes only deactivates tags, which the next merge finds and
// reuses; a district without a tag gets none until then.
void MergedSceneTags::Toggle(CityArea& area, bool merged) {
    for (District* district : area.GetAllDistricts()) {
        if (!district || !district->transform()) continue;
        engine::GameObject* tag = nullptr;
        for (engine::Transform* child : district->transform()->children())
            if (child && child->gameObject() && child->gameObject()->name == kTagName) tag = child->gameObject();
        if (!tag && !merged) continue;
        if (!tag) tag = MakeTag(*district);
        tag->SetActive(merged);
    }
}

// The switch has no effect while there is no duty or no city area.
engine::Subscription MergedSceneTags::Follow() {
    return CityArea::OnToggleMergedScenes.Subscribe([](bool merged) {
        GameManager* duty = GameManager::instance();
        if (duty && duty->cityArea) Toggle(*duty->cityArea, merged);
    });
}
