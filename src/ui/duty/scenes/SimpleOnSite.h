#pragma once
// The incident panel's compact list picture of one on-site scene: the squads
// on the scene with their vehicle icon and a row of their members, beside the
// scene's items still to deal with (unblocked first, people in transport left
// out). Resting the pointer on a member draws red connectors to the items it
// works on; on an item, to the members working on it. Every status update of
// the bound scene rebuilds the lists.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/OnsiteItemObject.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/pictures/PersonImage.h"

class OnsiteScene;

class SimpleOnSiteTeamMemberTag : public ListElement<std::shared_ptr<TeamMember>> {
public:
    static constexpr const char* kTemplate = "SimpleOnSiteTeamMemberTag";
    SimpleOnSiteTeamMemberTag();

    std::shared_ptr<engine::Widget> photo;
    std::unique_ptr<PersonImageProxy> photoProxy;
    std::shared_ptr<engine::Image> gearIcon;
    engine::Event<const std::shared_ptr<TeamMember>&> OnMouseEntered;
    engine::Event<> OnMouseLeft;

    void UpdateElementData(const std::shared_ptr<TeamMember>& member) override;
    bool HandlesEvent(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) override;
    static std::shared_ptr<engine::Widget> BuildTemplate();
};

class SimpleOnSiteItemTag : public ListElement<OnsiteItemObject*> {
public:
    static constexpr const char* kTemplate = "SimpleOnSiteItemTag";
    SimpleOnSiteItemTag();

    // The two looks: a person's portrait, or the work's picture.
    std::shared_ptr<engine::Widget> person, work;
    std::shared_ptr<engine::Widget> weapon, lockIcon;
    std::unique_ptr<PersonImageProxy> photoProxy;
    std::shared_ptr<engine::Image> weaponIcon, workIcon;
    engine::Event<OnsiteItemObject*> OnMouseEntered;
    engine::Event<> OnMouseLeft;

    void UpdateElementData(OnsiteItemObject* const& item) override;
    bool HandlesEvent(engine::PointerEventType type) const override;
    void OnPointerEvent(engine::PointerEventType type, const engine::PointerEventData& data) override;
    static std::shared_ptr<engine::Widget> BuildTemplate();
};

class SimpleOnSiteSquadMemberList : public ListView<std::shared_ptr<TeamMember>, SimpleOnSiteTeamMemberTag> {
public:
    SimpleOnSiteSquadMemberList() { TemplateName = SimpleOnSiteTeamMemberTag::kTemplate; }
    // Rows are bound at once: the hover tables are read right after.
    bool CanWaitTimeUpdateElement() const override { return false; }
    std::map<std::shared_ptr<TeamMember>, SimpleOnSiteTeamMemberTag*> GetTeamMemberTags();
};

class SimpleOnSiteSquadLabel : public ListElement<std::shared_ptr<Squad>> {
public:
    static constexpr const char* kTemplate = "SimpleOnSiteSquadLabel";
    SimpleOnSiteSquadLabel();

    VehicleIcon vehicleIcon;
    SimpleOnSiteSquadMemberList squadMembers;

    void UpdateElementData(const std::shared_ptr<Squad>& squad) override;
    static std::shared_ptr<engine::Widget> BuildTemplate();
};

class SimpleOnSiteSquadList : public ListView<std::shared_ptr<Squad>, SimpleOnSiteSquadLabel> {
public:
    SimpleOnSiteSquadList() { TemplateName = SimpleOnSiteSquadLabel::kTemplate; }
    // Rows are bound at once: the hover tables are read right after.
    bool CanWaitTimeUpdateElement() const override { return false; }
    // Every squad row's member rows; a member listed twice keeps its first row.
    std::map<std::shared_ptr<TeamMember>, SimpleOnSiteTeamMemberTag*> GetTeamMemberTags();
};

class SimpleOnSiteItemList : public ListView<OnsiteItemObject*, SimpleOnSiteItemTag> {
public:
    SimpleOnSiteItemList() { TemplateName = SimpleOnSiteItemTag::kTemplate; }
    // Rows are bound at once: the hover tables are read right after.
    bool CanWaitTimeUpdateElement() const override { return false; }
    std::map<OnsiteItemObject*, SimpleOnSiteItemTag*> GetItemTags();
};

// Draws the connectors: each a right-angled path of three straight pieces,
// with filled joins, between two rows. The points come from the rows' places
// as they are drawn, so a connector keeps to its rows while the list moves.
class SimpleOnSiteLines : public engine::Widget {
public:
    using Line = std::array<engine::Vector2, 4>;
    struct Link {
        std::weak_ptr<engine::Widget> member, item;
    };
    explicit SimpleOnSiteLines(std::string widgetName = "LineCanvas");
    engine::Color lineColor{1, 0, 0, 1};
    float lineWidth = 5;
    std::vector<Link> lines;
    // The connectors' points now (a link whose row went draws nothing).
    std::vector<Line> Points() const;
    void Draw(engine::UiDrawContext& context) const override;
};

class SimpleOnSite {
public:
    SimpleOnSite() = default;
    SimpleOnSite(const SimpleOnSite&) = delete;
    SimpleOnSite& operator=(const SimpleOnSite&) = delete;
    ~SimpleOnSite();

    SimpleOnSiteSquadList squadList;
    SimpleOnSiteItemList sceneItemList;
    std::shared_ptr<SimpleOnSiteLines> lineCanvas;
    std::shared_ptr<engine::ScrollView> scrollRect;
    engine::Handle<OnsiteScene> currentOnsiteScene;
    std::vector<std::shared_ptr<Squad>> currentOnsiteSquads;
    std::vector<OnsiteItemObject*> currentOnsiteItemObjects;
    std::map<std::shared_ptr<TeamMember>, SimpleOnSiteTeamMemberTag*> teamMemberTags;
    std::map<OnsiteItemObject*, SimpleOnSiteItemTag*> itemTags;
    std::vector<SimpleOnSiteLines::Link>& drawnLines() { return lineCanvas->lines; }
    std::shared_ptr<TeamMember> lastTeamMemberForLine;
    OnsiteItemObject* lastItemForLine = nullptr;

    // Binds the view to a stage (a bound view first lets its stage go).
    void Connect(OnsiteScene& scene);
    void Disconnect();
    bool Connected() const { return currentOnsiteScene.Get() != nullptr; }
    // Drops the hover handlers, the tag tables and the lines; keeps the binding.
    void Clear();
    void Refresh();

    void DrawTeamMemberLine(const std::shared_ptr<TeamMember>& member);
    void DrawAllLinesForItem(OnsiteItemObject* item);
    void ClearLines();
    void UpdateLines();
    // The connector from a member row (centre, width) to an item row, in the
    // rows' coordinates.
    static SimpleOnSiteLines::Line Connector(const engine::Rect& member, const engine::Rect& item);

    // The view's widgets under `parent` (the incident panel's on-site view).
    void Build(engine::Widget& parent, float x, float y, float w, float h);
    static void RegisterTemplates();

private:
    bool Live(const OnsiteItemObject* item) const;
    void DrawLine(SimpleOnSiteTeamMemberTag& member, SimpleOnSiteItemTag& item);
    void Unbind();
    std::vector<engine::Subscription> hoverHandlers_;
    engine::Subscription statusSub_, endedSub_;
    int scrollListener_ = -1;
};
