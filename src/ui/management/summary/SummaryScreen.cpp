/*
 * Assembles the end-of-duty summary as a widget tree in code and hands the parts to a DutySummary
 * component, which fills and drives them later. Build registers the row templates, creates the
 * object, canvas and root, then runs the three panel builders, which store their widgets in fields
 * of the summary. The orientation behaviours are attached last because they copy those fields, so
 * a builder moved after them would leave them holding empty pointers. The small helpers at the top
 * keep captions, boxes, buttons and medals uniform. The root ends up inactive, so nothing shows
 * until something activates it.
 */
#include "ui/management/summary/SummaryScreen.h"

#include <memory>
#include <string>

#include "app/state/GameStateServices.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "ui/management/shops/RowWidgets.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/toolkit/layout/ScreenOrientationBehavior.h"

namespace {
using engine::Color;
using engine::Vector2;

// Just over half opaque, so the ended duty's interface stays visible but dimmed behind the panels.
const Color kBackdrop{0, 0, 0, 0.55f};
const Color kPanelColor{0.07f, 0.09f, 0.13f, 0.96f};
const Color kButtonColor{0.16f, 0.22f, 0.32f, 1};
// Dark enough that its light caption reads at 4.5:1.
const Color kNextColor{0.70f, 0.24f, 0.12f, 1};
const Color kTextColor{0.92f, 0.94f, 0.97f, 1};
// The regular summary's band of the screen: clear of the next-duty buttons
// below; the sides' own top insets keep them under the title.
constexpr float kSummaryBottom = 100, kSummaryTop = 48;
// Indexed by the kind passed to Medal: 0 bronze, 1 silver, 2 gold.
const Color kMedalColors[3] = {{0.80f, 0.50f, 0.20f, 1}, {0.75f, 0.75f, 0.78f, 1}, {0.95f, 0.78f, 0.20f, 1}};

// Makes a caption in the common text colour. The size is the caller's, and alignment or anchors
// are set afterwards on the returned text.
std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, const std::string& key, float size) {
    auto label = parent.AddChild<engine::Text>(name);
    // An empty key skips localisation. It is used for texts with no fixed wording, such as the
    // statistics columns and the explanations, which are filled in elsewhere.
    if (!key.empty()) GameStateServices::Localize(label, key);
    label->SetFontSize(size);
    label->color = kTextColor;
    // Captions take no pointer hits, so a press on a button's text reaches the button beneath it.
    label->raycastTarget = false;
    return label;
}

// Makes an invisible holder that takes no pointer hits. With equal anchors, size is its real size
// and position its offset from that anchor point; with spread anchors, size would be added to the
// anchored span instead.
std::shared_ptr<engine::Widget> Box(engine::Widget& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                                    Vector2 size, Vector2 position) {
    auto w = parent.AddChild<engine::Widget>(name);
    w->raycastTarget = false;
    w->SetAnchors(anchorMin, anchorMax);
    w->SetSizeDelta(size);
    w->SetAnchoredPosition(position);
    return w;
}

// A child filling the part of its parent between the anchors, less the insets.
std::shared_ptr<engine::Widget> Area(engine::Widget& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                                     float left, float bottom, float right, float top) {
    auto w = parent.AddChild<engine::Widget>(name);
    w->raycastTarget = false;
    w->SetAnchors(anchorMin, anchorMax);
    // The size is relative to the anchored span, so insets shrink it. The incident panel's insets
    // of 16 left, 8 bottom, 56 right and 12 top give a delta of -72 by -20. A negative inset grows
    // the area: the statistics tabs use bottom -44 and top 12 on a zero-height span, which makes a
    // strip 32 high lying 12 to 44 below the top edge.
    w->SetSizeDelta({-(left + right), -(bottom + top)});
    // Shifts the pivot so that both edges land on their insets. With a centred pivot, left 16 and
    // right 56 move it by 8 - 28 = -20. The pivot is read here, so changing it afterwards would
    // make this offset wrong.
    w->SetAnchoredPosition({left * (1 - w->pivot.x) - right * w->pivot.x,
                            bottom * (1 - w->pivot.y) - top * w->pivot.y});
    return w;
}

// Makes a button with a centred caption that fills it but for 4 units at either side. The caller
// sets anchors and position; an empty key gives a button without wording.
std::shared_ptr<engine::Button> MakeButton(engine::Widget& parent, const char* name, const std::string& key,
                                           Vector2 size, Color color = kButtonColor) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = color;
    button->SetSizeDelta(size);
    // The preferred size repeats the fixed one, so the button asks for the same room if it is
    // placed inside a layout group.
    button->SetPreferredWidth(size.x);
    button->SetPreferredHeight(size.y);
    auto label = Label(*button, "Text", key, 16);
    label->Stretch(4, 0, 4, 0);
    label->alignment = engine::TextAnchor::MiddleCenter;
    return button;
}

// Makes a fixed-size panel anchored to the middle of its parent, as the two terminal states use
// it. Unlike Box, it leaves raycastTarget at the panel's default.
std::shared_ptr<engine::Widget> Panel(engine::Widget& parent, const char* name, Vector2 size) {
    auto panel = parent.AddChild<engine::Panel>(name);
    panel->color = kPanelColor;
    panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panel->SetSizeDelta(size);
    return panel;
}

// Makes a 40 by 40 coloured square hanging from the top centre of its panel, x units from the
// middle. The kind indexes kMedalColors without a check, so it must be 0 to 2. At offsets of -60,
// 0 and 60, neighbouring medals stand 20 apart.
std::shared_ptr<engine::Widget> Medal(engine::Widget& parent, const char* name, int kind, float x) {
    auto medal = parent.AddChild<engine::Panel>(name);
    medal->color = kMedalColors[kind];
    medal->raycastTarget = false;
    medal->SetAnchors({0.5f, 1}, {0.5f, 1});
    medal->SetSizeDelta({40, 40});
    medal->SetAnchoredPosition({x, -150});
    // Medals start hidden; whoever fills the panel switches on those that apply.
    medal->SetActive(false);
    return medal;
}

// The regular summary over the whole screen: the incidents on the left and
// the statistics on the right of a wide screen; a tall one shows one of them
// at a time under the two buttons that switch them. Where each side stands
// is the orientation layout's.
void BuildRegular(DutySummary& s, engine::Widget& root) {
    auto panel = root.AddChild<engine::Widget>("SummaryPanel");
    panel->raycastTarget = false;
    // Below the top's notifications, above the way-on buttons.
    panel->Stretch(0, kSummaryBottom, 0, kSummaryTop);
    s.regularPanel = panel;
    auto title = Label(*panel, "Title", "text.descriptions.DutySummary", 22);
    title->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, the offset below is measured to the title's top: it covers
    // 60 to 92 units under the panel's top edge.
    title->SetPivot({0.5f, 1});
    title->SetSizeDelta({-24, 32});
    title->SetAnchoredPosition({0, -60});
    title->alignment = engine::TextAnchor::MiddleCenter;

    // The tall screen's switch between the two sides.
    auto switches = Box(*panel, "PartButtons", {0.5f, 1}, {0.5f, 1}, {420, 40}, {0, -117});
    s.activationButtonsHolder = switches;
    // Two buttons 196 wide, centred 102 to either side, leave a gap of 8 and fit within the
    // holder's 420.
    s.showIncidentsButton = MakeButton(*switches, "IncidentsButton", "text.descriptions.Incidents", {196, 36});
    s.showIncidentsButton->SetAnchoredPosition({-102, 0});
    s.showStatisticsButton = MakeButton(*switches, "StatisticsButton", "text.descriptions.Statistics", {196, 36});
    s.showStatisticsButton->SetAnchoredPosition({102, 0});

    // The statistics: two buttons switch the pair of columns.
    auto statistics = panel->AddChild<engine::Panel>("StatisticsSide");
    statistics->color = kPanelColor;
    statistics->Stretch();
    s.statisticsSide = statistics;
    auto tabs = Area(*statistics, "StatisticsTabs", {0, 1}, {1, 1}, 12, -44, 12, 12);
    s.lastDutyStatisticsButton = MakeButton(*tabs, "LastDutyButton", "text.descriptions.LastDuty", {170, 32});
    s.lastDutyStatisticsButton->SetAnchoredPosition({-88, 0});
    s.generalStatisticsButton = MakeButton(*tabs, "GeneralStatsButton", "text.descriptions.AllDuties", {170, 32});
    s.generalStatisticsButton->SetAnchoredPosition({88, 0});
    // The top inset of 56 keeps the columns 12 below the tab strip, which ends at 44.
    auto columns = Area(*statistics, "Statistics", {0, 0}, {1, 1}, 16, 16, 16, 56);
    s.detailsText = Label(*columns, "DetailsText", "", 14);
    // The labels take the left 60 percent and the values the rest. Both texts share the same top,
    // font size and line count, which is what keeps a value beside its label; a change to one must
    // be made to the other.
    s.detailsText->SetAnchors({0, 0}, {0.6f, 1});
    s.detailsText->SetSizeDelta({0, 0});
    s.detailsText->SetAnchoredPosition({0, 0});
    s.detailsText->alignment = engine::TextAnchor::UpperLeft;
    // Both columns carry colour and bold tags from SummaryStatistics, which would show as plain
    // characters without rich text.
    s.detailsText->SetRichText(true);
    s.statisticsText = Label(*columns, "StatisticsText", "", 14);
    s.statisticsText->SetAnchors({0.6f, 0}, {1, 1});
    s.statisticsText->SetSizeDelta({0, 0});
    s.statisticsText->SetAnchoredPosition({0, 0});
    s.statisticsText->alignment = engine::TextAnchor::UpperRight;
    s.statisticsText->SetRichText(true);

    // The incidents, and in their place on demand the member events.
    auto incidents = panel->AddChild<engine::Panel>("IncidentsSide");
    incidents->color = kPanelColor;
    incidents->Stretch();
    s.incidentsSide = incidents;
    // The button is 32 wide and centred 28 from the right edge, so it covers 12 to 44. The right
    // inset of 56 on the two list areas keeps them clear of it.
    s.buttonMoreInfo = MakeButton(*incidents, "MoreInfoButton", "", {32, 32});
    s.buttonMoreInfo->SetAnchors({1, 1}, {1, 1});
    s.buttonMoreInfo->SetAnchoredPosition({-28, -24});
    // The incidents take the upper 60 percent of the side and the member events the lower 40, so
    // the 0.4 here and in MoreInfo must change together.
    s.incidentPanel = Area(*incidents, "IncidentPanel", {0, 0.4f}, {1, 1}, 16, 8, 56, 12);
    auto incidentsTitle = Label(*s.incidentPanel, "IncidentsTitle", "text.descriptions.Incidents", 16);
    incidentsTitle->SetAnchors({0, 1}, {1, 1});
    incidentsTitle->SetPivot({0.5f, 1});
    incidentsTitle->SetSizeDelta({0, 24});
    // A duty's rows are taller together than the panel: they scroll rather
    // than being squeezed over one another.
    auto incidentArea = Area(*s.incidentPanel, "IncidentList", {0, 0}, {1, 1}, 0, 0, 0, 28);
    // ListScroll fills this in with the widget that holds the rows. It becomes the list's
    // ContentRoot below, so the scroll has to be built first.
    std::shared_ptr<engine::Widget> incidentRows;
    RowWidgets::ListScroll(*incidentArea, "Scroll", incidentRows)->Stretch(0, 0, 0, 0);
    s.moreInfo = Area(*incidents, "MoreInfo", {0, 0}, {1, 0.4f}, 16, 16, 56, 8);
    auto eventsTitle = Label(*s.moreInfo, "MemberEventsTitle", "text.descriptions.MemberEvents", 16);
    eventsTitle->SetAnchors({0, 1}, {1, 1});
    eventsTitle->SetPivot({0.5f, 1});
    eventsTitle->SetSizeDelta({0, 24});
    // Many events scroll, as the incidents do, rather than leaving the window.
    auto eventArea = Area(*s.moreInfo, "MemberEventsList", {0, 0}, {1, 1}, 0, 0, 0, 28);
    std::shared_ptr<engine::Widget> eventRows;
    RowWidgets::ListScroll(*eventArea, "Scroll", eventRows)->Stretch(0, 0, 0, 0);
    s.replayTutorial = Box(*incidents, "ReplayTutorial", {1, 0}, {1, 0}, {32, 32}, {-28, 28});

    // The summary owns the lists through the unique pointers, while incidentList and
    // memberEventsList are plain pointers to the same objects. Replacing an owned list means
    // resetting its plain pointer too.
    s.ownedIncidentList = std::make_unique<IncidentRowList>();
    s.ownedIncidentList->ContentRoot = incidentRows;
    // The template name has to match one added by SummaryLists::RegisterTemplates, which Build
    // calls before anything else.
    s.ownedIncidentList->TemplateName = IncidentRowList::kTemplate;
    s.incidentList = s.ownedIncidentList.get();
    s.ownedMemberEvents = std::make_unique<MemberEventList>();
    s.ownedMemberEvents->ContentRoot = eventRows;
    s.ownedMemberEvents->TemplateName = MemberEventList::kTemplate;
    s.memberEventsList = s.ownedMemberEvents.get();
}

void BuildGameOver(DutySummary& s, engine::Widget& root) {
    auto panel = Panel(root, "GameOverPanel", {640, 360});
    s.gameOverPanel = panel;
    auto title = Label(*panel, "Title", "text.descriptions.GameOver", 24);
    title->SetAnchors({0, 1}, {1, 1});
    title->SetSizeDelta({-24, 36});
    title->SetAnchoredPosition({0, -30});
    title->alignment = engine::TextAnchor::MiddleCenter;
    s.gameOverExplanationText = Label(*panel, "Explanation", "", 16);
    // The insets run left, bottom, right, top: 100 at the bottom leaves room for the buttons and
    // 70 at the top for the title, so the text gets 592 by 190 of the 640 by 360 panel.
    s.gameOverExplanationText->Stretch(24, 100, 24, 70);
    s.gameOverExplanationText->alignment = engine::TextAnchor::UpperCenter;
    auto redo = MakeButton(*panel, "RedoButton", "text.descriptions.RedoDuty", {180, 40});
    redo->SetAnchors({0.5f, 0}, {0.5f, 0});
    redo->SetAnchoredPosition({-100, 40});
    // The buttons are kept in lists because a similar one can stand on several panels.
    // seeSummaryButton receives one from here and another from BuildCongrats, so handlers must be
    // attached to the whole list.
    s.redoButton.push_back(redo);
    auto see = MakeButton(*panel, "SeeSummaryButton", "text.descriptions.SeeSummary", {180, 40});
    see->SetAnchors({0.5f, 0}, {0.5f, 0});
    see->SetAnchoredPosition({100, 40});
    s.seeSummaryButton.push_back(see);
    s.lostBronze = Medal(*panel, "LostBronze", 0, -60);
    s.lostSilver = Medal(*panel, "LostSilver", 1, 0);
    s.lostGold = Medal(*panel, "LostGold", 2, 60);
}

void BuildCongrats(DutySummary& s, engine::Widget& root) {
    auto panel = Panel(root, "CongratsPanel", {640, 360});
    s.congratsPanel = panel;
    auto title = Label(*panel, "Title", "text.descriptions.Congratulations", 24);
    title->SetAnchors({0, 1}, {1, 1});
    title->SetSizeDelta({-24, 36});
    title->SetAnchoredPosition({0, -30});
    title->alignment = engine::TextAnchor::MiddleCenter;
    s.congratulationsText = Label(*panel, "Explanation", "", 16);
    s.congratulationsText->Stretch(24, 100, 24, 70);
    s.congratulationsText->alignment = engine::TextAnchor::UpperCenter;
    auto see = MakeButton(*panel, "SeeSummaryButton", "text.descriptions.SeeSummary", {180, 40});
    see->SetAnchors({0.5f, 0}, {0.5f, 0});
    see->SetAnchoredPosition({0, 40});
    s.seeSummaryButton.push_back(see);
    s.bronze = Medal(*panel, "Bronze", 0, -60);
    s.silver = Medal(*panel, "Silver", 1, 0);
    s.gold = Medal(*panel, "Gold", 2, 60);
}

// On a tall screen only the side last chosen shows.
class SummarySidesSwitch : public ScreenOrientationBehavior {
public:
    explicit SummarySidesSwitch(DutySummary& summary) : summary_(summary) {}
    // The flag is read at the moment of the turn, so a choice made since the last turn is
    // respected.
    void OnPortraitOrientation() override { summary_.ShowSide(summary_.incidentsSideShown); }
    void OnLandscapeOrientation() override {}

private:
    // A reference, not an owner: the summary must outlive this behaviour. Build puts both the
    // summary and the layouts holding this behaviour on the same object.
    DutySummary& summary_;
};

}  // namespace

engine::GameObject* SummaryScreen::Build(engine::Scene& scene) {
    // Has to come before the lists create rows, since they look their templates up by name.
    SummaryLists::RegisterTemplates();
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("DutySummary", scene);
    auto* s = object->AddComponent<DutySummary>();
    auto canvas = engine::UiSystem::Main().CreateCanvas("DutySummaryCanvas", kSortingOrder);
    s->dutySummaryCanvas = canvas;
    auto* layouts = object->AddComponent<OrientationLayouts>();
    layouts->ScaleCanvas(canvas);
    auto root = s->dutySummaryCanvas->AddChild<engine::Widget>("DutySummaryRoot");
    root->raycastTarget = false;
    root->Stretch();
    // Over the ended duty's interface, which stays until the next screen.
    root->overlay = engine::OverlayKind::ModalDialog;
    s->root = root;
    // The backdrop is added ahead of the three panels, so it lies behind them.
    auto overlay = root->AddChild<engine::Panel>("Overlay");
    overlay->color = kBackdrop;
    overlay->Stretch();
    s->overlay = overlay;
    BuildRegular(*s, *root);
    BuildGameOver(*s, *root);
    BuildCongrats(*s, *root);
    // Takes the widgets BuildRegular stored in the summary, and is started only after all its
    // fields are set. SummarySidesSwitch follows it, so that the sides are placed before one of
    // them is chosen.
    auto& sides = layouts->Add<DutySummaryBaseOnOrientation>();
    sides.canvasRectTransform = canvas.get();
    sides.activationButtonsHolder = s->activationButtonsHolder;
    sides.incidentPanelRectTransform = s->incidentsSide;
    sides.summaryRectTransform = s->statisticsSide;
    sides.Start();
    s->sidesLayout = &sides;
    // A tall screen shows one side at a time, the statistics first, in
    // letters as large as its whole width allows.
    layouts->Add<SummarySidesSwitch>(*s).Start();
    for (const auto& text : {s->detailsText, s->statisticsText}) {
        auto& size = layouts->Add<ChangeFontSizeOrintation>();
        size.text = text;
        size.fontSizePortrait = 28;
        // The landscape size is the one the label was built with, 14, so portrait doubles it to
        // 28. Changing the size in BuildRegular carries over to landscape only.
        size.fontSizeLandscape = text->fontSize;
        size.Start();
    }
    // The way on, below the panels: next duty in the regular state, exit in
    // the terminal ones.
    auto bar = Box(*root, "SummaryButtons", {0.5f, 0}, {0.5f, 0}, {420, 48}, {0, 40});
    // Neither button gets a position within the bar, so the two share one spot and just one of
    // them should be active at a time.
    s->nextDutyButton = MakeButton(*bar, "NextDutyButton", "text.descriptions.NextDuty", {200, 44}, kNextColor);
    s->exitButton = MakeButton(*bar, "ExitButton", "text.descriptions.ExitToMenu", {200, 44});
    // Hiding the root rather than the canvas or the object leaves the DutySummary component in
    // place to be found and to show the root later.
    root->SetActive(false);
    return object.Get();
}
