/*
 * Builds the add-districts view in code on first need and passes the summary's calls on to it.
 * Panel() creates the object, its canvas and all its widgets, then keeps only a handle to the
 * finished panel. Activate goes through Panel() and so builds the view when it is missing, while
 * the other interface calls just look at the handle and do nothing or return an empty answer
 * without it. The start and cancel callbacks live in this screen and not in the panel, so they
 * carry over to a rebuilt view.
 */
#include "ui/menu/districts/DistrictsAddViewScreen.h"

#include "app/state/LEManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "mapdata/districts/DistrictsData.h"
#include "ui/menu/scenarios/CareerStageWindow.h"
#include "ui/menu/play/AreaLeftList.h"
#include "ui/menu/districts/DistrictsViewport.h"

namespace {

std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, const std::string& text, float size) {
    auto label = parent.AddChild<engine::Text>(name);
    label->SetText(text);
    label->SetFontSize(size);
    label->color = {0.94f, 0.95f, 0.97f, 1};
    label->raycastTarget = false;
    // The row is 10 taller than the font size, so a 26 label asks for a height of 36.
    label->SetPreferredHeight(size + 10);
    return label;
}

std::shared_ptr<engine::Button> Button(engine::Widget& parent, const char* name, const std::string& caption,
                                       std::shared_ptr<engine::Text>* text = nullptr) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = {0.18f, 0.42f, 0.74f, 1};
    button->SetPreferredHeight(44);
    auto label = button->AddChild<engine::Text>("Text");
    label->Stretch();
    label->SetText(caption);
    label->SetFontSize(20);
    label->color = {0.95f, 0.96f, 0.98f, 1};  // light on the blue: dark letters read at 2.4:1
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    // The optional out parameter hands back the caption label, so the caller can change the text
    // later.
    if (text) *text = label;
    return button;
}

// The view's canvas goes with its object.
class OwnedCanvas : public engine::Component {
public:
    // Ties the canvas to the object: when the object is destroyed, OnDestroy takes the canvas out
    // of the UI system, which would otherwise keep a canvas with no panel behind it.
    std::shared_ptr<engine::Canvas> canvas;
    void OnDestroy() override {
        if (canvas) engine::UiSystem::Main().RemoveCanvas(canvas.get());
    }
};

}  // namespace

DistrictsViewAddPanel& DistrictsAddViewScreen::Panel() {
    // A live panel is returned as it is. When the handle yields nothing, everything below is built
    // anew, so the returned reference should not be kept longer than the panel lives.
    if (DistrictsViewAddPanel* existing = panel_.Get()) return *existing;
    auto object = engine::GameObject::Create("DistrictsViewAddPanel");
    auto* owned = object->AddComponent<OwnedCanvas>();
    owned->canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    auto* panel = object->AddComponent<DistrictsViewAddPanel>();
    auto* viewport = object->AddComponent<DistrictsViewport>();
    panel->districtsViewport = viewport;
    auto view = owned->canvas->AddChild<engine::Panel>("DistrictsAddView");
    view->color = {0.06f, 0.08f, 0.11f, 0.97f};
    view->Stretch(20, 20, 20, 20);
    panel->canvas = view;
    // This has to run before the area list is built, because that list is placed on the viewport's
    // image.
    std::shared_ptr<engine::Widget> side = viewport->BuildMapAndSide(*view);
    // The names of the districts still to buy, over the map's top-left corner.
    panel->areaLeftList = std::make_shared<AreaLeftList>();
    panel->areaLeftList->Build(*viewport->image);
    panel->areaLeftList->CentreWith(viewport);
    panel->addPanelTitle = Label(*side, "Title", "", 26);
    panel->addPanelTitle2 = Label(*side, "Title2", "", 16);
    panel->chosenDistrictsInfo = Label(*side, "CityName", "", 22);
    auto top = side->AddChild<engine::Widget>("FreeGameBar");
    // With a preferred height of 0 the bar asks for no room, yet the panel has a widget to show
    // and hide in a free game.
    top->SetPreferredHeight(0);
    panel->barTopCamapane = top;
    panel->header1 = Label(*side, "Header1", LEManager::Get("text.descriptions.Choose an area"), 16);
    panel->header2 = Label(*side, "Header2", LEManager::Get("text.descriptions.NewDistrictAdded"), 16);
    auto points = side->AddChild<engine::Widget>("CareerPoints");
    points->SetPreferredHeight(90);
    auto& pointsColumn = points->SetLayoutGroup<engine::VerticalLayoutGroup>();
    pointsColumn.SetChildForceExpandHeight(false);
    panel->careerPointsBackground = points;
    panel->carrerPointsText = Label(*points, "CareerPointsText", "", 18);
    panel->carrerPointsAvailableText = Label(*points, "CareerPointsAvailable", "", 18);
    panel->carrerPointsUsedText = Label(*points, "CareerPointsUsed", "", 18);
    auto progress = side->AddChild<engine::Widget>("CampaignProgress");
    progress->SetPreferredHeight(56);
    // The label and the bar in rows of their own (unlaid, they sat over the line above).
    auto& progressColumn = progress->SetLayoutGroup<engine::VerticalLayoutGroup>();
    progressColumn.SetSpacing(4);
    progressColumn.SetChildControlHeight(true);
    progressColumn.SetChildControlWidth(true);
    progressColumn.SetChildForceExpandHeight(false);
    panel->campaignProgressBar = progress;
    panel->campaignProgress = std::make_shared<CampaignProgressSlider>();
    // Build comes before the lines that size and colour the label, the bar and the text, as they
    // use those widgets directly.
    panel->campaignProgress->Build(*progress);
    panel->campaignProgress->progressLabel->SetPreferredHeight(26);
    panel->campaignProgress->progressBar->SetPreferredHeight(22);
    // Light on the view's dark side panel.
    panel->campaignProgress->progressLabel->color = {0.94f, 0.95f, 0.97f, 1};
    panel->campaignProgress->progressText->color = {0.94f, 0.95f, 0.97f, 1};
    panel->psedoTooltipText1 = Label(*side, "Tooltip1", "", 18);
    panel->psedoTooltipText2 = Label(*side, "Tooltip2", "", 15);
    panel->psedoTooltipText3 = Label(*side, "Tooltip3", "", 15);
    panel->psedoTooltipText4 = Label(*side, "Tooltip4", "", 15);
    panel->tooMuchDistrictsWarning = Label(*side, "TooMuchDistrictsWarning", LEManager::Get("text.descriptions.TooMuchDistricts"), 14);
    // The warning starts hidden, with its text already set.
    panel->tooMuchDistrictsWarning->SetActive(false);
    panel->startBtn = Button(*side, "StartBtn", LEManager::Get("text.descriptions.START"), &panel->startBtnText);
    panel->cancelBtn = Button(*side, "CancelBtn", LEManager::Get("text.descriptions.Cancel"));
    // The view is built inactive, so making it does not by itself put it on screen.
    view->SetActive(false);
    // The lambda reads onStart_ at the moment of the press, so Initialize may run before or after
    // the view is built, and a later call replaces the action. It captures this screen, which
    // therefore has to outlive the panel; the installed instance is a static. The cancel button
    // works the same way.
    panel->Init([this] {
        if (onStart_) onStart_();
    });
    panel->AssignCancelBtn([this] {
        if (onCancel_) onCancel_();
    });
    // The handle is set last, once the panel is fully wired, so Existing() does not return a
    // half-built view.
    panel_ = engine::Handle<DistrictsViewAddPanel>(panel);
    return *panel;
}

void DistrictsAddViewScreen::Initialize(std::function<void()> onStart, std::function<void()> onCancel) {
    // Only stores the callbacks, and no view is made here. An empty function is allowed, since
    // both are tested before they are called.
    onStart_ = std::move(onStart);
    onCancel_ = std::move(onCancel);
}

void DistrictsAddViewScreen::Activate(bool isCampaign, const std::shared_ptr<DistrictsData>& neighbours, int32_t stage,
                                      const std::vector<int64_t>& ownedIds) {
    // This is the interface call that may build the view; neighbours and ownedIds are passed on
    // unchanged.
    Panel().Activate(isCampaign, neighbours, stage, ownedIds);
}

void DistrictsAddViewScreen::Deactivate() {
    if (DistrictsViewAddPanel* panel = panel_.Get()) panel->Deactivate();
}

bool DistrictsAddViewScreen::IsActive() const {
    DistrictsViewAddPanel* panel = panel_.Get();
    return panel && panel->IsActive();
}

std::vector<std::shared_ptr<DistrictBounds>> DistrictsAddViewScreen::ChosenDistricts() const {
    std::vector<std::shared_ptr<DistrictBounds>> records;
    // The records keep the order of the chosen tags. A null tag adds a null record, so the counts
    // match and callers have to expect null entries.
    if (DistrictsViewAddPanel* panel = panel_.Get())
        for (DistrictDataTag* tag : panel->ChosenDistricts()) records.push_back(tag ? tag->DistrictsData : nullptr);
    return records;
}

int32_t DistrictsAddViewScreen::InitialDistrictsCount() const {
    DistrictsViewAddPanel* panel = panel_.Get();
    return panel ? panel->InitialDistrictsCount() : 0;
}

int32_t DistrictsAddViewScreen::CostInCareerPoints() const {
    DistrictsViewAddPanel* panel = panel_.Get();
    // Zero stands both for no view and for nothing to pay, so IsActive() is needed to tell them
    // apart.
    return panel ? panel->CostInCareerPoints() : 0;
}

void DistrictsAddViewScreen::DestroyAreas() {
    if (DistrictsViewAddPanel* panel = panel_.Get()) panel->DestroyAreas();
}

void DistrictsAddViewScreen::PressStart() {
    DistrictsViewAddPanel* panel = panel_.Get();
    // Goes through the button instead of calling onStart_, so the press takes the route of the
    // button's own action.
    if (panel && panel->startBtn) panel->startBtn->Press();
}
