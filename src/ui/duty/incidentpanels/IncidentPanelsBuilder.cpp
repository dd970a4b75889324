/*
 * Builds the widget trees of the duty screen's incident side panel, its list of incidents and its
 * bottom bar as children of the hud, with every position set in code. Build runs three builders in
 * turn; each fills a model object with pointers to the widgets it creates and then stores that
 * object in the InGameUI. Small helpers make the labels, buttons, boxes, tabs, toggles and fields,
 * so captions with a text key go through localization in one manner. The incident panel and the
 * bar have their Awake called only after their widgets are assigned, and the district view and the
 * star rating are set up in the same order. Parts that depend on the state of play are created
 * hidden, and the model objects show them later.
 */
#include "ui/duty/incidentpanels/IncidentPanelsBuilder.h"

#include "ui/duty/incidentpanels/DistrictInfo.h"
#include "ui/duty/root/DutyWidgets.h"

#include "app/state/GameStateServices.h"
#include "engine/assets/Addressables.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/duty/root/FlatIcons.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/scenes/SimpleOnSite.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/scenes/SceneHints.h"
#include "ui/toolkit/lists/ScrollList.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "ui/toolkit/input/InputFieldKeyBlocker.h"

using engine::Color;

namespace {
// Slightly see-through. Places that must hide what is drawn beneath them reuse its three colour
// parts with an alpha of 1.
const Color kPanel{0.09f, 0.12f, 0.17f, 0.95f};
const Color kButton{0.20f, 0.26f, 0.36f, 1};
const Color kAmber{0.98f, 0.71f, 0.20f, 1};

using DutyWidgets::Put;

// Adds only the default size and alignment. In all the layout numbers here x and y are offsets
// from the parent's top left corner, with y growing downward.
std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, float x, float y, float w, float h,
                                    float size = 15, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    return DutyWidgets::Label(parent, name, x, y, w, h, size, align);
}

// Without a key the button gets no caption, and the caller adds its own text or picture, as the
// close, arrow and star buttons do. With a key the caption is centred with a margin of 4 on either
// side, so a button 80 wide has 72 for its text.
std::shared_ptr<engine::Button> ButtonAt(engine::Widget& parent, const char* name, float x, float y, float w, float h,
                                         const char* key = nullptr) {
    auto button = Put<engine::Button>(parent, name, x, y, w, h);
    button->color = kButton;
    if (key)
        GameStateServices::Localize(Label(*button, "Caption", 4, 0, w - 8, h, 13, engine::TextAnchor::MiddleCenter),
                                    key);
    return button;
}

// With the default colour, whose alpha is 0, a box is an invisible container that groups children
// so they can be moved or hidden together. It takes no pointer hits, so clicks pass to whatever
// lies beneath; a box that must stop them has to turn raycastTarget back on.
std::shared_ptr<engine::Panel> Box(engine::Widget& parent, const char* name, float x, float y, float w, float h,
                                   Color color = Color{0, 0, 0, 0}) {
    auto box = Put<engine::Panel>(parent, name, x, y, w, h);
    box->color = color;
    box->raycastTarget = false;
    return box;
}

// A tab button with its enabled and disabled looks.
void Tab(engine::Widget& parent, const char* name, float x, const char* key, std::shared_ptr<engine::Widget>& enabled,
         std::shared_ptr<engine::Widget>& disabled) {
    // Both strips take the same place, the bottom 4 units under the 24 high caption, so exactly
    // one of them should be active at a time. A tab starts with its enabled strip showing. The two
    // pointers go back through the reference parameters for the panel to switch later.
    auto button = ButtonAt(parent, name, x, 0, 104, 28);
    enabled = Box(*button, "Enabled", 0, 24, 104, 4, kAmber);
    disabled = Box(*button, "Disabled", 0, 24, 104, 4, Color{0.4f, 0.4f, 0.4f, 1});
    disabled->SetActive(false);
    GameStateServices::Localize(Label(*button, "Caption", 2, 0, 100, 24, 12, engine::TextAnchor::MiddleCenter), key);
}

// The service's crew picture, tinted by the report's choice, with the
// service's colour in its corner.
std::shared_ptr<engine::Toggle> ServiceToggle(engine::Widget& parent, const char* name, float x, const char* key,
                                              std::shared_ptr<engine::Image>& icon, const char* crew, Color color) {
    // The icon is handed back through the reference parameter so that the report can recolour it
    // later; it starts white, which leaves the sprite's own colours unchanged. The service's
    // colour sits in a separate box and so is not touched by that tint.
    auto toggle = Put<engine::Toggle>(parent, name, x, 0, 100, 30);
    toggle->color = kButton;
    icon = Put<engine::Image>(*toggle, "Icon", 4, 5, 20, 20);
    icon->SetSprite(FlatIcons::UnitIcon(crew));
    icon->preserveAspect = true;
    icon->color = Color{1, 1, 1, 1};
    icon->raycastTarget = false;
    // A child of the icon, flush with its lower right corner: 14 + 6 = 20, the icon's size.
    Box(*icon, "Service", 14, 14, 6, 6, color);
    auto check = Box(*toggle, "Check", 0, 27, 100, 3, kAmber);
    // The amber strip is the toggle's check mark, so the toggle itself governs whether it is seen.
    toggle->graphic = check;
    GameStateServices::Localize(Label(*toggle, "Caption", 28, 0, 70, 30, 12), key);
    return toggle;
}

// The typed text and the placeholder share one rectangle, so the hint stands exactly where typing
// begins. Only the placeholder is localized, since the other label holds what the player writes.
std::shared_ptr<engine::InputField> Field(engine::Widget& parent, const char* name, float y, float h,
                                          const char* placeholderKey) {
    auto field = Put<engine::InputField>(parent, name, 0, y, 316, h);
    InputFieldKeyBlocker::Attach(*field);
    field->color = Color{0, 0, 0, 0.35f};
    auto text = Label(*field, "Text", 6, 0, 304, h, 14);
    field->textComponent = text;
    auto placeholder = Label(*field, "Placeholder", 6, 0, 304, h, 14);
    placeholder->color = Color{0.6f, 0.65f, 0.7f, 1};
    GameStateServices::Localize(placeholder, placeholderKey);
    field->placeholder = placeholder;
    return field;
}

// The district view: the figures page (the name and the district's picture
// over rows of a caption and its figure, the dispatcher's section last, shown once dispatchers are
// unlocked) and the page listing the hired dispatchers to choose from.
void BuildDistrictView(DistrictInfo& district, engine::Widget& view) {
    // The figures page and the dispatcher list page further down both fill the same 316 by 380
    // area of the view, so they replace each other rather than stand side by side.
    district.districtInfoGO = Box(view, "Figures", 0, 0, 316, 380);
    engine::Widget& figures = *district.districtInfoGO;
    district.districtName = Label(figures, "DistrictName", 0, 0, 252, 28, 17, engine::TextAnchor::MiddleLeft);
    district.distictRawImage = Put<engine::Image>(figures, "DistrictPicture", 260, 0, 56, 56);
    district.distictRawImage->preserveAspect = true;
    district.distictRawImage->raycastTarget = false;
    // Each row pairs a caption key with a pointer to the DistrictInfo member that will hold its
    // figure. The order here is the order on screen, and adding a figure takes one more entry and
    // a Text member to point to.
    const std::pair<const char*, std::shared_ptr<engine::Text> DistrictInfo::*> rows[] = {
        {"text.descriptions.Incidents", &DistrictInfo::incidentNumber},
        {"text.descriptions.districtInterventions", &DistrictInfo::interventionNumber},
        {"text.descriptions.districtEmergencies", &DistrictInfo::emergencyNumber},
        {"text.descriptions.districtPoliceUnits", &DistrictInfo::policeSquadNumber},
        {"text.descriptions.districtFireUnits", &DistrictInfo::fireSquadNumber},
        {"text.descriptions.districtMedicalUnits", &DistrictInfo::medicalSquadNumber},
    };
    // The rows begin 8 units below the 56 high district picture.
    float y = 64;
    for (const auto& [key, field] : rows) {
        GameStateServices::Localize(Label(figures, "Caption", 0, y, 230, 26, 14, engine::TextAnchor::MiddleLeft), key);
        // Writes the new label into whichever member the row names, so one loop fills all the
        // figure fields.
        district.*field = Label(figures, "Value", 236, y, 80, 26, 14, engine::TextAnchor::MiddleRight);
        y += 30;
    }
    // Placed from the y the loop ended on, so it moves down when a row is added. With six rows y
    // is 64 + 6 * 30 = 244 and the section starts at 254; its lowest buttons end at 254 + 60 + 26
    // = 340, inside the page's 380. A seventh row would bring them to 370, and an eighth would
    // push them past the edge.
    district.dispatcher = Box(figures, "Dispatcher", 0, y + 10, 316, 140);
    engine::Widget& section = *district.dispatcher;
    GameStateServices::Localize(Label(section, "Caption", 0, 0, 316, 24, 13, engine::TextAnchor::MiddleLeft),
                                "text.descriptions.districtDispatcher");
    district.dispatcherPhoto = Put<engine::Image>(section, "DispatcherPhoto", 0, 28, 56, 56);
    district.dispatcherPhoto->preserveAspect = true;
    district.dispatcherPhoto->raycastTarget = false;
    district.dispatcherName = Label(section, "DispatcherName", 64, 28, 252, 26, 15, engine::TextAnchor::MiddleLeft);
    // This button and the next fill the space right of the photo: 64 + 124 = 188, a gap of 4, then
    // 192 + 124 = 316, the section's full width.
    district.setDispatcherButton =
        ButtonAt(section, "SetDispatcherButton", 64, 60, 124, 26, "text.descriptions.districtSetDispatcher");
    district.removeDispatcher =
        ButtonAt(section, "RemoveDispatcherButton", 192, 60, 124, 26, "text.descriptions.districtRemoveDispatcher");

    district.dispatcherListGO = Box(view, "DispatcherListPage", 0, 0, 316, 380);
    GameStateServices::Localize(
        Label(*district.dispatcherListGO, "Title", 0, 0, 230, 28, 16, engine::TextAnchor::MiddleLeft),
        "text.descriptions.districtChooseDispatcher");
    district.hideDispatcherButton =
        ButtonAt(*district.dispatcherListGO, "HideDispatchersButton", 236, 0, 80, 26, "text.descriptions.districtBack");
    district.dispatcherList = Box(*district.dispatcherListGO, "DispatcherList", 0, 36, 316, 340);
    // With child control and forced expansion off in both directions, the entries keep the size
    // they were made with and are only stacked, 2 units apart.
    auto& stack = district.dispatcherList->SetLayoutGroup<engine::VerticalLayoutGroup>();
    stack.SetChildControlHeight(false);
    stack.SetChildControlWidth(false);
    stack.SetChildForceExpandHeight(false);
    stack.SetChildForceExpandWidth(false);
    stack.SetSpacing(2);
    // Comes last, when every widget assigned above exists. A new widget that Bind is to use must
    // be created before this call.
    district.Bind();
}

// The dispatcher's report editor in the info view: the services, the title and
// description fields and the call's rating, hidden until a call is reported.
void BuildCallReport(CallReport& report, engine::Widget& infoView) {
    // Covers the whole info view, the same area as the scene's block and the hints, and is
    // switched off at the end of this function so that the view starts without it.
    auto form = Box(infoView, "ReportForm", 0, 0, 316, 380);
    report.reportForm = form;
    GameStateServices::Localize(Label(*form, "Caption", 0, 0, 316, 24, 15), "text.descriptions.Dispatcher report");
    auto services = Box(*form, "Services", 0, 28, 316, 30);
    // Three toggles 100 wide at steps of 106 end at 212 + 100 = 312, within the form's 316.
    report.policeToggle = ServiceToggle(*services, "PoliceToggle", 0, "text.descriptions.POLICE", report.policeIcon,
                                        "police", Color{0.3f, 0.5f, 1, 1});
    report.medicalToggle = ServiceToggle(*services, "MedicalToggle", 106, "text.descriptions.MEDICAL",
                                         report.medicalIcon, "medic", Color{0.95f, 0.95f, 0.95f, 1});
    report.fireToggle = ServiceToggle(*services, "FireToggle", 212, "text.descriptions.FIRE", report.fireIcon, "fireman",
                                      Color{0.9f, 0.2f, 0.15f, 1});
    report.incidentTitle = Field(*form, "TitleField", 66, 30, "text.descriptions.Report title");
    report.incidentDescription = Field(*form, "DescriptionField", 102, 120, "text.descriptions.Report description");
    auto stars = Box(*form, "CallStars", 0, 232, 316, 40);
    GameStateServices::Localize(Label(*stars, "Caption", 0, 0, 120, 40, 13), "text.descriptions.Rate this call");
    // Button and filled picture are pushed in the same pass, so an index means the same star in
    // both lists; keep the two in step. The last star starts at 124 + 38 * 4 = 276 and ends at
    // 308, inside the 316 wide row.
    for (int i = 0; i < 5; ++i) {
        auto button = ButtonAt(*stars, "Star", 124 + 38.0f * static_cast<float>(i), 4, 32, 32);
        auto filled = Put<engine::Image>(*button, "Filled", 6, 6, 20, 20);
        filled->color = kAmber;
        // The picture lies over its button, so it must not take the click meant for the button.
        filled->raycastTarget = false;
        filled->SetActive(false);
        report.callStars.buttons.push_back(button);
        report.callStars.stars.push_back(filled);
    }
    // Hidden separately from the form, so showing the form alone does not bring up the rating; the
    // stars object has to be turned on as well.
    stars->SetActive(false);
    report.callStars.starsObject = stars;
    // Called only once the star lists and the stars object are filled in.
    report.callStars.Awake();
    form->SetActive(false);
}

// The panel's hints list, district view and on-site list are used below without being created
// here, so IncidentInfo's constructor has to make them. The views are stacked in one 316 by 380
// area of the panel, and all but the info view are switched off.
void BuildIncidentInfo(InGameUI& ui, engine::Widget& hud) {
    auto info = std::make_shared<IncidentInfo>();
    auto panel = hud.AddChild<engine::Panel>("IncidentPanel");
    panel->SetAnchors({0, 0.5f}, {0, 0.5f});
    panel->SetPivot({0, 0.5f});
    // Measured from the middle of the screen's left edge. The activator button at x 4 is 36 wide
    // and ends at 40, which leaves a gap of 4 before the panel.
    panel->SetAnchoredPosition({44, -40});
    panel->SetSizeDelta({340, 500});
    panel->color = kPanel;
    // IsShown reads this active state, so the panel counts as closed from the moment it is built.
    panel->SetActive(false);
    info->panel = panel;
    info->closeButton = ButtonAt(*panel, "CloseButton", 306, 4, 28, 26);
    Label(*info->closeButton, "X", 0, 0, 28, 26, 15, engine::TextAnchor::MiddleCenter)->SetText("x");
    info->arrowButton = ButtonAt(*panel, "ArrowButton", 274, 4, 28, 26);
    Label(*info->arrowButton, "Arrow", 0, 0, 28, 26, 15, engine::TextAnchor::MiddleCenter)->SetText("<");
    // The arrow gets two separate wrappers, one for being active and one for being interactable.
    // The first must exist before the SetBlocking call near the end of this function.
    info->arrowButtonObjectSetActivetveChange = std::make_unique<ObjectSetActivetveChange>(info->arrowButton);
    info->arrowButtonInteractableChange = std::make_unique<ButtonInteractableChange>(info->arrowButton);

    // The three tabs, 104 wide at 0, 110 and 220, fill the strip exactly: 220 + 104 = 324.
    auto tabs = Box(*panel, "Tabs", 8, 34, 324, 28);
    Tab(*tabs, "DialogueTab", 0, "text.descriptions.Dialogue", info->dialogueEnabled, info->dialogueDisabled);
    Tab(*tabs, "InfoTab", 110, "text.descriptions.Info", info->infoEnabled, info->infoDisabled);
    Tab(*tabs, "OnsiteTab", 220, "text.descriptions.On site", info->onSiteEnabled, info->onSiteDisabled);

    // The dialogue view: the transcript and the answer area.
    info->dialogueView = Box(*panel, "DialogueView", 12, 70, 316, 380);
    // A long call scrolls inside the view instead of running over the answers.
    std::shared_ptr<engine::Widget> transcriptLines;
    // Make hands the scrolled content widget back through transcriptLines, and the transcript text
    // must be a child of that widget to scroll. The height of 300 leaves 6 units before the answer
    // area, which runs from 306 to 376 in the 380 high view.
    auto transcriptScroll = ScrollList::Make(*info->dialogueView, "TranscriptScroll", transcriptLines, 0);
    transcriptScroll->SetAnchors({0, 1}, {0, 1});
    transcriptScroll->SetPivot({0, 1});
    transcriptScroll->SetAnchoredPosition({0, 0});
    transcriptScroll->SetSizeDelta({316, 300});
    info->dialogue = transcriptLines->AddChild<engine::Text>("Transcript");
    info->dialogue->SetFontSize(13);
    info->dialogue->alignment = engine::TextAnchor::UpperLeft;
    info->dialogue->color = DutyWidgets::kText;
    info->dialogue->raycastTarget = false;
    info->dialogueOptionsPanel = Box(*info->dialogueView, "DialogueOptionsPanel", 0, 306, 316, 70, Color{0, 0, 0, 0.2f});
    GameStateServices::Localize(Label(*info->dialogueOptionsPanel, "Caption", 6, 0, 304, 70, 13),
                                "text.descriptions.Answer the caller");
    info->dialogueOptionsPanel->SetActive(false);

    // The info view: the scene's block, its hints, and the report editor.
    info->infoView = Box(*panel, "InfoView", 12, 70, 316, 380);
    info->MainInfoPanel = Box(*info->infoView, "MainInfoPanel", 0, 0, 316, 150);
    info->uiSceneIcon = SceneIconImages::Build(*info->MainInfoPanel, "SceneIcon", 0, 0, 48);
    info->title = Label(*info->MainInfoPanel, "Title", 56, 0, 260, 48, 17);
    info->description = Label(*info->MainInfoPanel, "Description", 0, 54, 316, 66, 13, engine::TextAnchor::UpperLeft);
    info->lastAar = Label(*info->MainInfoPanel, "LastAar", 0, 124, 316, 24, 12);
    info->lastAar->color = Color{0.62f, 0.68f, 0.76f, 1};
    info->HintList = Box(*info->infoView, "HintList", 0, 156, 316, 170);
    // The number of tags made here is the number of hints the panel has room for. At 28 units a
    // step the sixth one ends at 5 * 28 + 26 = 166, inside the list's 170, so more tags would need
    // a taller box.
    for (int i = 0; i < 6; ++i) {
        SceneHintTag tag;
        auto object = Box(*info->HintList, "HintTag", 0, 28.0f * static_cast<float>(i), 316, 26);
        tag.tagObject = object;
        tag.icon = Put<engine::Image>(*object, "Icon", 0, 1, 24, 24);
        tag.icon->raycastTarget = false;
        tag.text = Label(*object, "Text", 30, 0, 286, 26, 13);
        // Stores a copy of the tag, so its object, icon and text have to be set before this line.
        info->sceneHintsList->tags.push_back(tag);
    }
    info->sceneHintsList->iconsProvider.LoadPackaged();

    BuildCallReport(info->callReport, *info->infoView);

    info->onsiteView = Box(*panel, "OnsiteView", 12, 70, 316, 380);
    // The stage's picture runs under the caption: its grass and sky would
    // take the pale letters.
    Box(*info->onsiteView, "CaptionBand", 0, 0, 236, 24, Color{kPanel.r, kPanel.g, kPanel.b, 1});
    GameStateServices::Localize(Label(*info->onsiteView, "Caption", 0, 0, 316, 24, 15), "text.descriptions.On site");
    // The stage's picture or its list, one at a time.
    auto listButton = ButtonAt(*info->onsiteView, "ListButton", 236, 0, 80, 24, "text.descriptions.Onsite list");
    // Opaque: the stage's picture keeps drawing underneath.
    auto list = Box(*info->onsiteView, "SimpleOnSite", 0, 0, 316, 380, Color{kPanel.r, kPanel.g, kPanel.b, 1});
    // Box turns pointer hits off. The list needs them on, or clicks on its empty parts would go
    // through to the stage beneath.
    list->raycastTarget = true;
    GameStateServices::Localize(Label(*list, "Caption", 0, 0, 230, 24, 15), "text.descriptions.On site");
    auto pictureButton = ButtonAt(*list, "PictureButton", 236, 0, 80, 24, "text.descriptions.Onsite picture");
    info->simpleOnSite->Build(*list, 4, 28, 308, 348);
    // The list's opposite number is the button that opens it, not the stage's picture, which goes
    // on drawing underneath. With object1 off at the start, the view opens on the picture with the
    // list button on offer.
    info->simpleOnSiteToggle.object1 = list;
    info->simpleOnSiteToggle.object2 = listButton;
    info->simpleOnSiteToggle.object1TurnOn = false;
    info->simpleOnSiteToggle.Apply();
    // A plain pointer into info, since the handlers belong to buttons that info itself holds and
    // capturing the shared pointer would keep it alive in a circle. The pointer holds good only
    // while info lives, and the address is stable because IncidentInfo cannot be copied or moved.
    ToggleObject* toggle = &info->simpleOnSiteToggle;
    ButtonAssignment::Assign(*listButton, [toggle] { toggle->Object1On(); });
    ButtonAssignment::Assign(*pictureButton, [toggle] { toggle->Object2On(); });
    // The on-site, district and dialogue views are switched off and the info view stays on, which
    // agrees with shownView starting as View::info. Change both together.
    info->onsiteView->SetActive(false);
    info->districtView = Box(*panel, "DistrictView", 12, 70, 316, 380);
    BuildDistrictView(*info->districtInfo, *info->districtView);
    info->districtView->SetActive(false);
    info->dialogueView->SetActive(false);

    // Below the views, which end at 70 + 380 = 450; this area runs from 456 to 492 in the 500 high
    // panel.
    info->ignoreButtonContainer = Box(*panel, "IgnoreArea", 12, 456, 316, 36);
    // At the area's right end: its left part lies over the radio bar's drop
    // panel, which opens up into the panel's bottom edge.
    info->ignoreButton = ButtonAt(*info->ignoreButtonContainer, "IgnoreButton", 216, 0, 100, 36, "text.descriptions.Ignore");
    info->ignoreButtonContainer->SetActive(false);

    // A child of the hud and not of the panel, because hiding the panel would otherwise hide the
    // button along with it.
    auto activator = hud.AddChild<engine::Button>("IncidentPanelButton");
    activator->SetAnchors({0, 0.5f}, {0, 0.5f});
    activator->SetPivot({0, 0.5f});
    activator->SetAnchoredPosition({4, 60});
    activator->SetSizeDelta({36, 96});
    activator->color = kButton;
    Label(*activator, "Caption", 0, 0, 36, 96, 20, engine::TextAnchor::MiddleCenter)->SetText("I");
    activator->SetActive(false);
    info->activatorButton = activator;
    ui.incidentInfoActivationButton = ui.DressSideButton(activator);
    info->activatorButtonObjectSetActivetveChange = std::make_unique<ObjectSetActivetveChange>(activator);
    // The arrow starts out blocked under Reason3, set before Awake so that the block is already in
    // place when Awake runs. Only its active state is concerned; the interactable wrapper is left
    // alone.
    info->arrowButtonObjectSetActivetveChange->SetBlocking(true, EButtonInteractableReson::Reason3);
    // Needs the buttons, views and wrappers assigned above, so new widgets belong before it. The
    // panel is put into the ui only afterwards, so while Awake runs ui.incidentInfo does not yet
    // hold it.
    info->Awake();
    ui.incidentInfo = info;
}

// The bar's groups run left to right at fixed places, from 8 to 598 in a width of 640. Hiding one
// leaves its gap empty, since nothing moves the others up.
void BuildBar(InGameUI& ui, engine::Widget& hud) {
    auto bar = std::make_shared<NewIncidentsButtonsPanel>();
    auto bottom = hud.AddChild<engine::Panel>("NewIncidentsBar");
    bottom->SetAnchors({0.5f, 0}, {0.5f, 0});
    bottom->SetPivot({0.5f, 0});
    bottom->SetAnchoredPosition({0, 8});
    bottom->SetSizeDelta({640, 64});
    bottom->color = Color{0.07f, 0.09f, 0.13f, 0.92f};
    bar->bottomBar = bottom;

    // The new-call button and its alert bar.
    bar->newCallObject = Box(*bottom, "NewCall", 8, 6, 150, 52);
    bar->newCallButton = ButtonAt(*bar->newCallObject, "NewCallButton", 0, 0, 150, 44, "text.descriptions.New call");
    bar->newCallButton->color = Color{0.10f, 0.45f, 0.28f, 1};  // its light caption reads at 4.5:1
    bar->callAlertBar = Box(*bar->newCallObject, "CallAlertBar", 0, 46, 150, 6, Color{0.2f, 0.2f, 0.2f, 1});
    bar->callAlertBarImage = Put<engine::Image>(*bar->callAlertBar, "Fill", 0, 0, 150, 6);
    // The amber fill covers the grey bar at full size and is cut off horizontally by its fill
    // amount, so progress is shown without resizing the widget.
    bar->callAlertBarImage->type = engine::ImageType::Filled;
    bar->callAlertBarImage->fillMethod = engine::FillMethod::Horizontal;
    bar->callAlertBarImage->color = kAmber;
    bar->callAlertBarImage->raycastTarget = false;
    bar->newCallObject->SetActive(false);

    // The new-incident button: backing, icon, counter, alert bar.
    bar->newIncidentObject = Box(*bottom, "NewIncident", 166, 6, 170, 52);
    bar->newIncidentButton = ButtonAt(*bar->newIncidentObject, "NewIncidentButton", 0, 0, 170, 44);
    // The scene's icon, 36 in size at 4, is centred on this 40 wide backing at 2, with 2 units
    // showing on every side.
    bar->incidentHologramImage = Put<engine::Image>(*bar->newIncidentButton, "Backing", 2, 2, 40, 40);
    bar->incidentHologramImage->raycastTarget = false;
    bar->uiSceneIcon = SceneIconImages::Build(*bar->newIncidentButton, "SceneIcon", 4, 4, 36);
    bar->unclickedIncidentsLabel = Label(*bar->newIncidentButton, "Counter", 48, 0, 120, 44, 14);
    bar->incidentAlertBar = Box(*bar->newIncidentObject, "IncidentAlertBar", 0, 46, 170, 6, kAmber);
    bar->newIncidentObject->SetActive(false);
    // The position in this list is the index into incidentHologramColor: police 0, fire 1, medical
    // 2, event 3. Code that picks a backing by number depends on this order.
    const char* backings[] = {"Graphics/Icons/SceneTypes/backing_police", "Graphics/Icons/SceneTypes/backing_fire",
                              "Graphics/Icons/SceneTypes/backing_medical", "Graphics/Icons/SceneTypes/backing_event"};
    for (int i = 0; i < 4; ++i) bar->incidentHologramColor[i] = engine::AddressableLoader<engine::Sprite>::Load(backings[i]);

    // Starts hidden, as do the new-call, new-incident and boss groups; the management button is
    // the one control in the bar that is left showing.
    bar->newCallPanelOnHide = Box(*bottom, "CallReturn", 344, 6, 96, 52);
    bar->newCallButtonOnHide =
        ButtonAt(*bar->newCallPanelOnHide, "CallReturnButton", 0, 0, 96, 44, "text.descriptions.Back to call");
    bar->newCallPanelOnHide->SetActive(false);
    bar->viewOnlnyModeButton = ButtonAt(*bottom, "ViewOnlyButton", 448, 10, 80, 44, "text.descriptions.Management");
    bar->bossToggle = Put<engine::Toggle>(*bottom, "BossToggle", 534, 10, 64, 44);
    bar->bossToggle->color = kButton;
    GameStateServices::Localize(Label(*bar->bossToggle, "Caption", 2, 0, 60, 38, 13, engine::TextAnchor::MiddleCenter),
                                "text.descriptions.Boss");
    bar->bossToggle->graphic = Box(*bar->bossToggle, "Check", 0, 40, 64, 4, kAmber);
    bar->bossToggle->SetActive(false);

    // A child of the hud, so that it stays on screen when the bar is hidden. The bar reaches 320
    // to the right of the centre, and this button, 28 wide and centred at 340, starts at 326, just
    // clear of it.
    bar->showHideBot = hud.AddChild<engine::Button>("ShowHideBottomBar");
    bar->showHideBot->SetAnchors({0.5f, 0}, {0.5f, 0});
    bar->showHideBot->SetPivot({0.5f, 0});
    bar->showHideBot->SetAnchoredPosition({340, 8});
    bar->showHideBot->SetSizeDelta({28, 28});
    bar->showHideBot->color = kButton;
    Label(*bar->showHideBot, "Arrow", 0, 0, 28, 28, 14, engine::TextAnchor::MiddleCenter)->SetText("v");
    // Runs once all the bar's widgets are assigned, and before the bar is put into the ui.
    bar->Awake();
    ui.newIncidentsButtonsPanel = bar;
}

void BuildIncidentsList(InGameUI& ui, engine::Widget& hud) {
    // The template database is shared and can already hold these names when the interface is built
    // again, so each template is added only if its name is not there yet.
    if (!UiTemplateDatabase::Main().Exists("IncidentListTag"))
        UiTemplateDatabase::Main().Add("IncidentListTag", &IncidentListTag::BuildTemplate);
    if (!UiTemplateDatabase::Main().Exists("SceneListTag"))
        UiTemplateDatabase::Main().Add("SceneListTag", &SceneListTag::BuildTemplate);
    auto list = std::make_shared<IncidentsList>();
    auto panel = hud.AddChild<engine::Panel>("IncidentsListPanel");
    panel->SetAnchors({0, 0.5f}, {0, 0.5f});
    panel->SetPivot({0, 0.5f});
    // Where the incident panel stands (the two never show together): clear
    // of the middle, where a new incident's jump puts its scene.
    panel->SetAnchoredPosition({44, -40});
    panel->SetSizeDelta({312, 420});
    panel->color = kPanel;
    panel->SetActive(false);
    list->panel = panel;
    GameStateServices::Localize(Label(*panel, "Title", 10, 4, 200, 26, 17), "text.descriptions.Incidents");
    list->arrowButton = ButtonAt(*panel, "ArrowButton", 276, 4, 30, 26);
    Label(*list->arrowButton, "Arrow", 0, 0, 30, 26, 16, engine::TextAnchor::MiddleCenter)->SetText("<");
    list->arrowButtonButtonInteractableChange = std::make_unique<ButtonInteractableChange>(list->arrowButton);
    // A darker bed under the rows, with a margin of 6 at the sides and the bottom: 36 + 378 = 414
    // of the panel's 420.
    auto backing = Put<engine::Panel>(*panel, "ListBacking", 6, 36, 300, 378);
    backing->color = Color{0, 0, 0, 0.15f};
    backing->raycastTarget = false;
    std::shared_ptr<engine::Widget> content;
    // The scroll stretches over the backing and so follows its size. Rows have to go into the
    // content widget it hands back, which is what ContentRoot keeps.
    ScrollList::Make(*backing, "Scroll", content, 2)->Stretch();
    list->ContentRoot = content;
    auto expand = hud.AddChild<engine::Button>("IncidentsListButton");
    expand->SetAnchors({0, 0.5f}, {0, 0.5f});
    expand->SetPivot({0, 0.5f});
    // Mirrors the incident panel's button at +60. Both are 96 high and centred on their position,
    // so they reach to 12 units from the middle on either side and leave 24 between them.
    expand->SetAnchoredPosition({4, -60});
    expand->SetSizeDelta({36, 96});
    expand->color = kButton;
    Label(*expand, "Caption", 0, 0, 36, 96, 20, engine::TextAnchor::MiddleCenter)->SetText("L");
    list->expandButton = expand;
    ui.incidentPanelActivationButton = ui.DressSideButton(expand);
    list->expandButtonObjectSetActivetveChange = std::make_unique<ObjectSetActivetveChange>(expand);
    ui.incidentsList = list;
}
}  // namespace

// Meant to be called once for a hud: each call adds a fresh set of widgets and replaces the
// pointers in ui, and only the row templates are guarded against a second adding. The bar comes
// last, so ui already holds the incident panel and the list when the bar's Awake runs.
void IncidentPanelsBuilder::Build(InGameUI& ui, engine::Widget& hud) {
    BuildIncidentInfo(ui, hud);
    BuildIncidentsList(ui, hud);
    BuildBar(ui, hud);
}
