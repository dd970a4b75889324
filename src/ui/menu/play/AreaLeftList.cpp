/*
 * Keeps a column of name buttons in step with the district tags handed in: a tag gets a label
 * while it is not Chosen and loses it once it is. A label keeps no link to its tag and is found
 * again by the text it shows. FillList starts over from a whole set of tags, UpdateList corrects
 * the labels one tag at a time, and both create them through CreateAreaLabel. Each button copies
 * centreOn when its label is made, so CentreWith has to run before the first fill.
 */
#include "ui/menu/play/AreaLeftList.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/districts/DistrictsViewport.h"

// The static empty string gives the returned reference something lasting to point at when the
// label has no text.
const std::string& AreaLabel::AreaName() const {
    static const std::string none;
    return nameText ? nameText->text : none;
}

void AreaLabel::Initialize(DistrictDataTag& tag,
                           const std::function<void(const std::vector<engine::Vector2>&)>& centreOn) {
    if (nameText) nameText->SetText(tag.GetNameText());
    // The outline is copied into the click handler, so a press needs neither the tag nor its
    // polygon; an outline that changes later is not picked up by an existing label.
    std::vector<engine::Vector2> points;
    if (tag.polygon) points = tag.polygon->points();
    if (button)
        ButtonAssignment::Assign(*button, [centreOn, points] {
            if (centreOn) centreOn(points);
        });
}

void AreaLeftList::Build(engine::Widget& parent) {
    root = parent.AddChild<engine::Widget>("AreaLeftList");
    root->SetAnchors({0, 1}, {0, 1});
    root->SetPivot({0, 1});
    root->SetAnchoredPosition({8, -8});
    root->SetSizeDelta({220, 400});
    activeToggle = root->AddChild<engine::Button>("AreaLeftToggle");
    activeToggle->SetAnchors({0, 1}, {0, 1});
    activeToggle->SetPivot({0, 1});
    activeToggle->SetSizeDelta({36, 36});
    arrow = activeToggle->AddChild<engine::Text>("Arrow");
    // arrow is declared as a plain Widget, so this cast and the one in the toggle rely on it
    // having been created as a Text here.
    static_cast<engine::Text&>(*arrow).SetText("<");
    arrow->Stretch();
    districtLeftScrollRect = root->AddChild<engine::Panel>("DistrictLeftScrollView");
    districtLeftScrollRect->SetAnchors({0, 1}, {0, 1});
    districtLeftScrollRect->SetPivot({0, 1});
    districtLeftScrollRect->SetAnchoredPosition({0, -40});
    districtLeftScrollRect->SetSizeDelta({220, 360});
    districtLeftScrollRect->color = {0.06f, 0.08f, 0.11f, 0.85f};
    content = districtLeftScrollRect->AddChild<engine::Widget>("Content");
    content->Stretch();
    auto& column = content->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(2);
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandHeight(false);
    // Folded once at start: the list starts the other way from how it was made.
    ToggleDistrictLeftScrollView();
    ButtonAssignment::Assign(*activeToggle, [this] { ToggleDistrictLeftScrollView(); });
}

// The arrow follows its own angle, not the scroll view's state, so the two agree only while the
// view is switched through here. The angle is set to exactly 0 or 180, which makes the comparison
// with 0 reliable.
void AreaLeftList::ToggleDistrictLeftScrollView() {
    if (districtLeftScrollRect) districtLeftScrollRect->SetActive(!districtLeftScrollRect->activeSelf());
    arrowAngle_ = arrowAngle_ == 0 ? 180.0f : 0.0f;
    if (arrow) static_cast<engine::Text&>(*arrow).SetText(arrowAngle_ == 0 ? "<" : ">");
}

void AreaLeftList::SetShown(bool on) {
    if (root) root->SetActive(on);
}

bool AreaLeftList::IsShown() const { return root && root->activeSelf(); }

// Destroys the button as well as the entry, since erasing the entry alone only gives up this
// list's pointer to it. The index must be in range, and later labels move down by one.
void AreaLeftList::RemoveLabel(std::size_t index) {
    if (areaLabels[index]->button) areaLabels[index]->button->Destroy();
    areaLabels.erase(areaLabels.begin() + static_cast<std::ptrdiff_t>(index));
}

void AreaLeftList::FillList(const std::vector<DistrictDataTag*>& tags) {
    while (!areaLabels.empty()) RemoveLabel(areaLabels.size() - 1);
    filled = true;
    // Districts of one name share a label, as the updates find labels by name.
    for (DistrictDataTag* tag : tags) {
        if (!tag) continue;
        // The names are read again for each tag so that labels made earlier in this loop count:
        // North, North, South gives two labels.
        const std::vector<std::string> names = Names();
        if (std::find(names.begin(), names.end(), tag->GetNameText()) == names.end()) CreateAreaLabel(*tag);
    }
}

void AreaLeftList::CreateAreaLabel(DistrictDataTag& tag) {
    if (tag.TagState() == DistrictTagState::Chosen) return;
    auto label = std::make_unique<AreaLabel>();
    if (content) {
        label->button = content->AddChild<engine::Button>("AreaLabel");
        label->button->SetPreferredHeight(26);
        label->nameText = label->button->AddChild<engine::Text>("Name");
        label->nameText->Stretch(6, 0, 6, 0);
        label->nameText->SetFontSize(16);
        // The text lets the pointer through to the button beneath it.
        label->nameText->raycastTarget = false;
    } else {
        // Without a built column the label still carries its name, but it has no button to press.
        label->nameText = std::make_shared<engine::Text>("Name");
    }
    label->Initialize(tag, centreOn);
    areaLabels.push_back(std::move(label));
}

void AreaLeftList::UpdateList(const std::vector<DistrictDataTag*>& tags) {
    if (!filled) FillList(tags);
    for (DistrictDataTag* tag : tags) {
        if (!tag) continue;
        const std::string name = tag->GetNameText();
        std::size_t found = areaLabels.size();
        for (std::size_t i = 0; i < areaLabels.size(); ++i)
            if (areaLabels[i]->AreaName() == name) {
                found = i;
                break;
            }
        // A Chosen tag without a label stays without one, because CreateAreaLabel turns it away
        // itself.
        if (found == areaLabels.size()) CreateAreaLabel(*tag);
        else if (tag->TagState() == DistrictTagState::Chosen) RemoveLabel(found);
    }
}

std::vector<std::string> AreaLeftList::Names() const {
    std::vector<std::string> out;
    for (const auto& label : areaLabels) out.push_back(label->AreaName());
    return out;
}

void AreaLeftList::CentreWith(DistrictsViewport* viewport) {
    // The viewport is held as a bare pointer and its camera is looked up at each press, so the
    // viewport must outlive the labels, while its camera may arrive later.
    centreOn = [viewport](const std::vector<engine::Vector2>& points) {
        if (viewport && viewport->viewportCamera) viewport->viewportCamera->CenterOnGeometry(points);
    };
}
