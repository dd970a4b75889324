/*
 * Shows the squads' members and the scene's items as two columns of tags and draws connector lines
 * between a tag under the pointer and those it works with. Build makes the widgets and has to come
 * before Connect, which subscribes to the stage and calls Refresh. Refresh copies squads and items
 * from the stage, updates both lists, collects their tags and binds hover handlers to them. A
 * hover stores pairs of tags in the line canvas, which works out the coordinates from the tags'
 * present places when it draws.
 */
#include "ui/duty/scenes/SimpleOnSite.h"

#include <algorithm>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiDrawContext.h"
#include "model/catalogue/GameContent.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/OnsiteRecords.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/figures/OnsiteWorkIconDatabase.h"
#include "ui/duty/root/FlatIcons.h"
#include "ui/duty/root/DutyWidgets.h"
#include "ui/toolkit/lists/ScrollList.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

using DutyWidgets::Put;
using engine::Color;

namespace {

const Color kRow{0.16f, 0.20f, 0.28f, 1};
// Used both for the grid's column count and for the height of a squad row, which have to agree.
constexpr int kMembersPerLine = 5;
constexpr float kMemberSide = 27;

bool EnterOrExit(engine::PointerEventType type) {
    return type == engine::PointerEventType::Enter || type == engine::PointerEventType::Exit;
}

std::shared_ptr<PersonDetails> DetailsOf(const OnsiteItemRecord& record) {
    if (const SuspectRecord* suspect = record.AsSuspect()) return suspect->personDetails;
    if (const InjuredRecord* injured = record.AsInjured()) return injured->personDetails;
    return nullptr;
}

std::string WeaponOf(const OnsiteItemRecord& record) {
    if (const SuspectRecord* suspect = record.AsSuspect()) return suspect->weapon;
    if (const InjuredRecord* injured = record.AsInjured()) return injured->weapon;
    return {};
}

// An empty or unknown id gives null, by which the item tag hides its weapon badge.
std::shared_ptr<engine::Sprite> WeaponIcon(const std::string& weapon) {
    if (weapon.empty()) return nullptr;
    const EquipmentType* type = GameContent::instance().GetEquipmentTypeById(weapon);
    return type ? GameContent::instance().GetSprite(*type) : nullptr;
}

std::shared_ptr<engine::Widget> PhotoHolder(engine::Widget& parent, float x, float y, float side) {
    auto holder = Put<engine::Panel>(parent, "Photo", x, y, side, side);
    holder->color = Color{0, 0, 0, 0.25f};
    // Lets the pointer through to the tag, which listens for the hover.
    holder->raycastTarget = false;
    return holder;
}

}  // namespace

// --- rows ---------------------------------------------------------------------------------------

SimpleOnSiteTeamMemberTag::SimpleOnSiteTeamMemberTag() : ListElement(kTemplate) {
    // The row takes the pointer itself: its hover draws the connectors.
    raycastTarget = true;
}

void SimpleOnSiteTeamMemberTag::UpdateElementData(const std::shared_ptr<TeamMember>& member) {
    if (!member) return;
    if (photoProxy) photoProxy->InitChosenParts(member->appearance);
    // Starts empty, so a member without gear also loses the picture an earlier update had set.
    std::shared_ptr<engine::Sprite> gear;
    if (const GearType* type = member->equippedGear ? member->equippedGear->GearType() : nullptr)
        gear = GameContent::instance().GetSprite(*type);
    if (gearIcon) {
        gearIcon->SetSprite(gear);
        gearIcon->SetActive(gear != nullptr);
    }
}

bool SimpleOnSiteTeamMemberTag::HandlesEvent(engine::PointerEventType type) const { return EnterOrExit(type); }

void SimpleOnSiteTeamMemberTag::OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData&) {
    // Entering needs a bound element to report; leaving carries none and is reported even from an
    // unbound row, so lines do not stay behind.
    if (type == engine::PointerEventType::Enter && IsBound()) OnMouseEntered.Invoke(Element);
    if (type == engine::PointerEventType::Exit) OnMouseLeft.Invoke();
}

std::shared_ptr<engine::Widget> SimpleOnSiteTeamMemberTag::BuildTemplate() {
    auto tag = std::make_shared<SimpleOnSiteTeamMemberTag>();
    tag->SetSizeDelta({kMemberSide, kMemberSide});
    tag->SetPreferredWidth(kMemberSide);
    tag->SetPreferredHeight(kMemberSide);
    tag->color = kRow;
    tag->photo = PhotoHolder(*tag, 1, 1, kMemberSide - 2);
    tag->photoProxy = std::make_unique<PersonImageProxy>(*tag->photo);
    // 27 - 12 places the gear at 15, and its side of 11 ends at 26, one unit inside the tag.
    tag->gearIcon = Put<engine::Image>(*tag, "Gear", kMemberSide - 12, kMemberSide - 12, 11, 11);
    tag->gearIcon->preserveAspect = true;
    tag->gearIcon->raycastTarget = false;
    tag->gearIcon->SetActive(false);
    return tag;
}

SimpleOnSiteItemTag::SimpleOnSiteItemTag() : ListElement(kTemplate) { raycastTarget = true; }

void SimpleOnSiteItemTag::UpdateElementData(OnsiteItemObject* const& item) {
    if (!item || !item->onsiteItem) return;
    const OnsiteItemRecord& record = *item->onsiteItem;
    std::shared_ptr<PersonDetails> details = DetailsOf(record);
    // Suspects and injured show a photo and weapon, other records a work icon; one of the two
    // groups is active at a time.
    const bool isPerson = record.AsSuspect() || record.AsInjured();
    if (work) work->SetActive(!isPerson);
    if (person) person->SetActive(isPerson);
    if (isPerson) {
        if (photoProxy && details) photoProxy->InitChosenParts(details);
        std::shared_ptr<engine::Sprite> icon = WeaponIcon(WeaponOf(record));
        if (weaponIcon) weaponIcon->SetSprite(icon);
        if (weapon) weapon->SetActive(icon != nullptr);
    } else if (workIcon) {
        // A dead body is listed with the works but has no work kind of its own: it shows the dead icon.
        const WorkType kind = OnsiteLogic::IsDead(record.onsiteItemType) ? WorkType::DEAD
                                                                         : OnsiteLogic::GetWorkType(record.onsiteItemType);
        workIcon->SetSprite(OnsiteWorkIconDatabase::Packaged().GetWorkSprite(kind));
    }
    if (lockIcon) lockIcon->SetActive(item->IsBlocked());
}

bool SimpleOnSiteItemTag::HandlesEvent(engine::PointerEventType type) const { return EnterOrExit(type); }

void SimpleOnSiteItemTag::OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData&) {
    if (type == engine::PointerEventType::Enter && IsBound()) OnMouseEntered.Invoke(Element);
    if (type == engine::PointerEventType::Exit) OnMouseLeft.Invoke();
}

std::shared_ptr<engine::Widget> SimpleOnSiteItemTag::BuildTemplate() {
    auto tag = std::make_shared<SimpleOnSiteItemTag>();
    tag->SetSizeDelta({40, 40});
    tag->SetPreferredWidth(40);
    tag->SetPreferredHeight(40);
    tag->color = kRow;
    tag->person = Put<engine::Widget>(*tag, "Person", 0, 0, 40, 40);
    auto photo = PhotoHolder(*tag->person, 3, 3, 34);
    tag->photoProxy = std::make_unique<PersonImageProxy>(*photo);
    tag->weapon = Put<engine::Widget>(*tag->person, "Weapon", 24, 24, 15, 15);
    tag->weaponIcon = Put<engine::Image>(*tag->weapon, "Icon", 0, 0, 15, 15);
    tag->weaponIcon->preserveAspect = true;
    tag->weaponIcon->raycastTarget = false;
    tag->work = Put<engine::Widget>(*tag, "Work", 0, 0, 40, 40);
    tag->workIcon = Put<engine::Image>(*tag->work, "Icon", 5, 5, 30, 30);
    tag->workIcon->preserveAspect = true;
    tag->workIcon->raycastTarget = false;
    auto lock = Put<engine::Image>(*tag, "Lock", 0, 0, 14, 14);
    lock->SetSprite(FlatIcons::UnitIcon("inactive"));
    lock->color = Color{0.95f, 0.75f, 0.2f, 1};
    lock->raycastTarget = false;
    tag->lockIcon = lock;
    tag->lockIcon->SetActive(false);
    return tag;
}

// Members for whom the list has no row are left out. The tags belong to the list, and the pointers
// last as long as its rows.
std::map<std::shared_ptr<TeamMember>, SimpleOnSiteTeamMemberTag*> SimpleOnSiteSquadMemberList::GetTeamMemberTags() {
    std::map<std::shared_ptr<TeamMember>, SimpleOnSiteTeamMemberTag*> tags;
    for (const std::shared_ptr<TeamMember>& member : Items())
        if (SimpleOnSiteTeamMemberTag* row = RowOf(member)) tags.emplace(member, row);
    return tags;
}

SimpleOnSiteSquadLabel::SimpleOnSiteSquadLabel() : ListElement(kTemplate) {}

void SimpleOnSiteSquadLabel::UpdateElementData(const std::shared_ptr<Squad>& squad) {
    if (!squad) return;
    squadMembers.UpdateList(squad->members);
    vehicleIcon.SetSquad(*squad);
    // A large crew wraps onto further lines of the row.
    const int lines = std::max(1, (static_cast<int>(squad->members.size()) + kMembersPerLine - 1) / kMembersPerLine);
    // Each line takes 27 plus a gap of 2, less the gap after the last: two lines are 56, and the
    // row's height becomes 62. One line is 27, so the row keeps its minimum of 40.
    const float membersHeight = static_cast<float>(lines) * (kMemberSide + 2) - 2;
    if (auto members = squadMembers.ContentRoot.lock()) members->SetSizeDelta({members->sizeDelta.x, membersHeight});
    SetPreferredHeight(std::max(40.0f, membersHeight + 6));
    // The squad column does not control its children's height, so the size has to be set along
    // with the preferred height.
    SetSizeDelta({sizeDelta.x, layoutElement.preferredHeight});
}

std::shared_ptr<engine::Widget> SimpleOnSiteSquadLabel::BuildTemplate() {
    auto row = std::make_shared<SimpleOnSiteSquadLabel>();
    row->SetSizeDelta({186, 40});
    row->SetPreferredWidth(186);
    row->SetPreferredHeight(40);
    row->color = Color{0, 0, 0, 0.2f};
    // The icon's frame: hidden for a squad of no service.
    auto vehicle = Put<engine::Widget>(*row, "Vehicle", 2, 3, 34, 34);
    row->vehicleIcon.Background = Put<engine::Image>(*vehicle, "VehicleBackground", 0, 0, 34, 34);
    row->vehicleIcon.Background->raycastTarget = false;
    row->vehicleIcon.Icon = Put<engine::Image>(*row->vehicleIcon.Background, "Icon", 3, 3, 28, 28);
    row->vehicleIcon.Icon->preserveAspect = true;
    row->vehicleIcon.Icon->raycastTarget = false;
    // Five tags of 27 and four gaps of 2 take 143 of the 146 units.
    auto members = Put<engine::Widget>(*row, "Members", 40, 3, 146, 34);
    auto& grid = members->SetLayoutGroup<engine::GridLayoutGroup>();
    grid.SetCellSize({kMemberSide, kMemberSide});
    grid.SetSpacing({2, 2});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(kMembersPerLine);
    row->squadMembers.ContentRoot = members;
    return row;
}

std::map<std::shared_ptr<TeamMember>, SimpleOnSiteTeamMemberTag*> SimpleOnSiteSquadList::GetTeamMemberTags() {
    std::map<std::shared_ptr<TeamMember>, SimpleOnSiteTeamMemberTag*> tags;
    // Flattens the rows' maps into one. emplace keeps the first tag if a member turns up in two
    // squads.
    for (const std::shared_ptr<Squad>& squad : Items())
        if (SimpleOnSiteSquadLabel* row = RowOf(squad))
            for (auto& [member, tag] : row->squadMembers.GetTeamMemberTags()) tags.emplace(member, tag);
    return tags;
}

std::map<OnsiteItemObject*, SimpleOnSiteItemTag*> SimpleOnSiteItemList::GetItemTags() {
    std::map<OnsiteItemObject*, SimpleOnSiteItemTag*> tags;
    // Items are keyed by address, so a key must not be followed once its item has left the stage.
    for (OnsiteItemObject* item : Items())
        if (SimpleOnSiteItemTag* row = RowOf(item)) tags.emplace(item, row);
    return tags;
}

// --- lines --------------------------------------------------------------------------------------

SimpleOnSiteLines::SimpleOnSiteLines(std::string widgetName) : engine::Widget(std::move(widgetName)) {
    // The canvas lies over the rows; taking the pointer would keep the hover from reaching them.
    raycastTarget = false;
}

std::vector<SimpleOnSiteLines::Line> SimpleOnSiteLines::Points() const {
    std::vector<Line> points;
    points.reserve(lines.size());
    for (const Link& link : lines) {
        auto member = link.member.lock();
        auto item = link.item.lock();
        // Lines hold weak links: once either row is gone the pair gives no line. Reading the
        // rectangles here, at each draw, makes lines follow rows that scroll or move.
        if (member && item) points.push_back(SimpleOnSite::Connector(member->canvasRect(), item->canvasRect()));
    }
    return points;
}

void SimpleOnSiteLines::Draw(engine::UiDrawContext& context) const {
    const float half = lineWidth * 0.5f;
    // Keeps a connector to a row scrolled out of view inside the canvas.
    context.PushClip(canvasRect());
    for (const Line& line : Points())
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            // Each piece runs half a width past both ends: the joins are filled.
            const engine::Vector2 a = line[i], b = line[i + 1];
            // Pieces are horizontal or vertical, so a box covers each one. From (10, 20) to (30,
            // 20) at width 2 the box runs from (9, 19) to (31, 21); a slanted piece would fill its
            // whole bounding box.
            const float x0 = std::min(a.x, b.x) - half, x1 = std::max(a.x, b.x) + half;
            const float y0 = std::min(a.y, b.y) - half, y1 = std::max(a.y, b.y) + half;
            context.FillRect({x0, y0, x1 - x0, y1 - y0}, lineColor);
        }
    context.PopClip();
}

// --- the view -----------------------------------------------------------------------------------

SimpleOnSite::~SimpleOnSite() { Unbind(); }

// Runs from the member's right edge to the item's left edge, turning halfway between the two
// centres. Member (0, 0, 20, 20) and item (100, 40, 40, 40) have centres (10, 10) and (120, 60),
// so middle is 65 and the points are (20, 10), (65, 10), (65, 60) and (100, 60).
SimpleOnSiteLines::Line SimpleOnSite::Connector(const engine::Rect& member, const engine::Rect& item) {
    const engine::Vector2 m{member.x + member.width / 2, member.y + member.height / 2};
    const engine::Vector2 i{item.x + item.width / 2, item.y + item.height / 2};
    const float middle = m.x + (i.x - m.x) / 2;
    return {engine::Vector2{m.x + member.width / 2, m.y}, engine::Vector2{middle, m.y}, engine::Vector2{middle, i.y},
            engine::Vector2{i.x - item.width / 2, i.y}};
}

void SimpleOnSite::Connect(OnsiteScene& scene) {
    if (currentOnsiteScene.Get() == &scene) return;
    // A second subscription would rebuild twice a status update, and a
    // forgotten stage would call into a view bound elsewhere.
    if (Connected()) Disconnect();
    currentOnsiteScene = engine::Handle<OnsiteScene>(&scene);
    statusSub_ = scene.OnOnsiteStatusUpdated.Subscribe([this] { Refresh(); });
    // The stage goes with its scene: its items and rows must not outlive it.
    endedSub_ = scene.stageEnded.Subscribe([this] { Disconnect(); });
    if (scrollRect && scrollListener_ < 0)
        scrollListener_ = scrollRect->onValueChanged.AddListener([this](engine::Vector2) { UpdateLines(); });
    // Fills the lists at once rather than at the next status update.
    Refresh();
}

// Ends the calls into this view but leaves lists and tags alone, which is enough for the
// destructor. The handlers capture this, so they must go before the view does.
void SimpleOnSite::Unbind() {
    statusSub_.Disconnect();
    endedSub_.Disconnect();
    if (scrollRect && scrollListener_ >= 0) scrollRect->onValueChanged.RemoveListener(scrollListener_);
    scrollListener_ = -1;
}

void SimpleOnSite::Disconnect() {
    // Both are tested: if the handle is empty but the subscription is still held, the rows still
    // have to go.
    if (!currentOnsiteScene.Get() && !statusSub_.Connected()) return;
    Unbind();
    // Comes before the lists are emptied, as the tag maps and hover handlers refer to their rows.
    Clear();
    currentOnsiteScene = {};
    // The rows hold the stage's items: they leave with it.
    currentOnsiteSquads.clear();
    currentOnsiteItemObjects.clear();
    if (squadList.ContentRoot.lock()) squadList.UpdateList({});
    if (sceneItemList.ContentRoot.lock()) sceneItemList.UpdateList({});
}

void SimpleOnSite::Clear() {
    hoverHandlers_.clear();
    teamMemberTags.clear();
    itemTags.clear();
    ClearLines();
}

void SimpleOnSite::Refresh() {
    OnsiteScene* scene = currentOnsiteScene.Get();
    if (!scene) return;
    currentOnsiteSquads.clear();
    for (const SquadObject* entry : scene->GetSquads())
        if (entry && entry->squad) currentOnsiteSquads.push_back(entry->squad);
    currentOnsiteItemObjects.clear();
    for (OnsiteItemObject* item : scene->onsiteItems)
        if (item && item->onsiteItem && !item->IsBeingTransported()) currentOnsiteItemObjects.push_back(item);
    // Open items go first and blocked ones last, each group in stage order: A blocked, B, C
    // blocked, D becomes B, D, A, C.
    std::stable_partition(currentOnsiteItemObjects.begin(), currentOnsiteItemObjects.end(),
                          [](const OnsiteItemObject* item) { return !item->IsBlocked(); });
    if (squadList.ContentRoot.lock()) squadList.UpdateList(currentOnsiteSquads);
    if (sceneItemList.ContentRoot.lock()) sceneItemList.UpdateList(currentOnsiteItemObjects);
    // The updates may have made or dropped rows, so the old row pointers are replaced before
    // anything uses them.
    teamMemberTags = squadList.GetTeamMemberTags();
    itemTags = sceneItemList.GetItemTags();
    // One binding of each handler per tag, whether the tag is new or kept.
    hoverHandlers_.clear();
    for (auto& [member, tag] : teamMemberTags) {
        hoverHandlers_.push_back(
            tag->OnMouseEntered.Subscribe([this](const std::shared_ptr<TeamMember>& m) { DrawTeamMemberLine(m); }));
        hoverHandlers_.push_back(tag->OnMouseLeft.Subscribe([this] { ClearLines(); }));
    }
    for (auto& [item, tag] : itemTags) {
        hoverHandlers_.push_back(tag->OnMouseEntered.Subscribe([this](OnsiteItemObject* i) { DrawAllLinesForItem(i); }));
        hoverHandlers_.push_back(tag->OnMouseLeft.Subscribe([this] { ClearLines(); }));
    }
    // The rows moved: drawn lines follow them (or go with a row that left).
    UpdateLines();
}

void SimpleOnSite::DrawLine(SimpleOnSiteTeamMemberTag& member, SimpleOnSiteItemTag& item) {
    // The rows must be owned by shared pointers for shared_from_this. The canvas keeps weak links
    // and does not hold a removed row alive.
    if (lineCanvas)
        lineCanvas->lines.push_back({std::static_pointer_cast<engine::Widget>(member.shared_from_this()),
                                     std::static_pointer_cast<engine::Widget>(item.shared_from_this())});
}

bool SimpleOnSite::Live(const OnsiteItemObject* item) const {
    // Items leave the stage between two status updates; a row kept till the
    // next rebuild must not reach into a removed one.
    const OnsiteScene* scene = currentOnsiteScene.Get();
    // Compares addresses without following item, so it can be asked about one that no longer
    // exists.
    return scene && std::find(scene->onsiteItems.begin(), scene->onsiteItems.end(), item) != scene->onsiteItems.end();
}

void SimpleOnSite::DrawTeamMemberLine(const std::shared_ptr<TeamMember>& member) {
    // Clears what is remembered as well, so the new member is stored after the lines are drawn, at
    // the end.
    ClearLines();
    auto memberTag = teamMemberTags.find(member);
    if (memberTag != teamMemberTags.end())
        for (auto& [item, itemTag] : itemTags)
            if (Live(item))
                for (const TeamMemberObject* working : item->workingMembers)
                if (working && working->member == member) {
                    DrawLine(*memberTag->second, *itemTag);
                    // One line per item, even if the member were listed twice.
                    break;
                }
    // Remembered even when no line was drawn, so a line appears at a later refresh once the member
    // starts work.
    lastTeamMemberForLine = member;
}

void SimpleOnSite::DrawAllLinesForItem(OnsiteItemObject* item) {
    ClearLines();
    auto itemTag = itemTags.find(item);
    if (itemTag != itemTags.end() && Live(item))
        for (const TeamMemberObject* working : item->workingMembers) {
            if (!working) continue;
            auto memberTag = teamMemberTags.find(working->member);
            if (memberTag != teamMemberTags.end()) DrawLine(*memberTag->second, *itemTag->second);
        }
    lastItemForLine = item;
}

void SimpleOnSite::ClearLines() {
    if (lineCanvas) lineCanvas->lines.clear();
    // Forgetting the hover stops UpdateLines from bringing the lines back.
    lastTeamMemberForLine.reset();
    lastItemForLine = nullptr;
}

void SimpleOnSite::UpdateLines() {
    // At most one of the two is set, since both draw methods clear first. An item is looked up in
    // itemTags by address, before anything reads it.
    if (lastItemForLine) {
        OnsiteItemObject* item = lastItemForLine;
        // An item no longer shown has no row to draw from.
        if (itemTags.count(item)) DrawAllLinesForItem(item);
        else ClearLines();
    } else if (lastTeamMemberForLine) {
        // Passes a copy: the parameter is a reference, and ClearLines would reset
        // lastTeamMemberForLine under it before the lookup.
        DrawTeamMemberLine(std::shared_ptr<TeamMember>(lastTeamMemberForLine));
    }
}

void SimpleOnSite::RegisterTemplates() {
    // The database is shared, so a second view finds the names in place and adds nothing. Build
    // calls this first, before its lists can make rows.
    UiTemplateDatabase& templates = UiTemplateDatabase::Main();
    if (!templates.Exists(SimpleOnSiteSquadLabel::kTemplate))
        templates.Add(SimpleOnSiteSquadLabel::kTemplate, &SimpleOnSiteSquadLabel::BuildTemplate);
    if (!templates.Exists(SimpleOnSiteTeamMemberTag::kTemplate))
        templates.Add(SimpleOnSiteTeamMemberTag::kTemplate, &SimpleOnSiteTeamMemberTag::BuildTemplate);
    if (!templates.Exists(SimpleOnSiteItemTag::kTemplate))
        templates.Add(SimpleOnSiteItemTag::kTemplate, &SimpleOnSiteItemTag::BuildTemplate);
}

void SimpleOnSite::Build(engine::Widget& parent, float x, float y, float w, float h) {
    RegisterTemplates();
    std::shared_ptr<engine::Widget> content;
    auto scrollArea = Put<engine::Panel>(parent, "Scroll", x, y, w, h);
    scrollArea->color = Color{0, 0, 0, 0};
    scrollArea->raycastTarget = false;
    scrollRect = ScrollList::Make(*scrollArea, "View", content, 0);
    scrollRect->Stretch();
    // Squads on the left, the scene's items on the right, side by side in the scrolled column.
    auto columns = content->AddChild<engine::Widget>("Columns");
    auto& across = columns->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    // Column widths come from the widgets, while the layout sets their heights.
    across.SetChildControlWidth(false);
    across.SetChildControlHeight(true);
    across.SetChildForceExpandHeight(false);
    across.SetChildForceExpandWidth(false);
    across.SetSpacing(8);
    auto squads = columns->AddChild<engine::Widget>("Squads");
    // Matches the row width in SimpleOnSiteSquadLabel::BuildTemplate.
    squads->SetSizeDelta({186, 0});
    squads->SetPreferredWidth(186);
    auto& down = squads->SetLayoutGroup<engine::VerticalLayoutGroup>();
    // Heights stay with the rows, which set them by crew size.
    down.SetChildControlHeight(false);
    down.SetChildControlWidth(false);
    down.SetChildForceExpandHeight(false);
    down.SetChildForceExpandWidth(false);
    down.SetSpacing(6);
    squadList.ContentRoot = squads;
    auto items = columns->AddChild<engine::Widget>("Items");
    // Two cells of 40 and a gap of 6 take 86 of the 92 units.
    items->SetSizeDelta({92, 0});
    items->SetPreferredWidth(92);
    auto& grid = items->SetLayoutGroup<engine::GridLayoutGroup>();
    grid.SetCellSize({40, 40});
    grid.SetSpacing({6, 6});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(2);
    sceneItemList.ContentRoot = items;
    // A child of the scroll area, not of its content: the canvas stays still while rows scroll,
    // and its clip is the visible area.
    lineCanvas = scrollArea->AddChild<SimpleOnSiteLines>("LineCanvas");
    lineCanvas->Stretch();
}
