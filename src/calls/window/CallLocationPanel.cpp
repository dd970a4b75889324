/*
 * Shows where a call comes from, in one of two views: a search with a progress bar and blurred
 * coordinates while the conversation's location is not set, or the address with a zoom button.
 * SetIncident picks the view, and each setter clears the other's source, so at most one of `scene`
 * and `currentConversation` is held. UpdateSearch redraws the search from the conversation's
 * countdown, which it reads but does not change. The address is fitted to its box after each
 * layout.
 */
#include "calls/window/CallLocationPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/config/IncidentsConfig.h"
#include "app/state/LEManager.h"
#include "calls/conversation/Conversation.h"
#include "calls/window/CallWindowServices.h"
#include "engine/log/Log.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/geo/MercatorProjection.h"

namespace {
const engine::Color kPanel{0.09f, 0.12f, 0.16f, 0.92f};
const engine::Color kBar{0.22f, 0.52f, 0.92f, 1.0f};
const engine::Color kPin{0.93f, 0.30f, 0.24f, 1.0f};

std::shared_ptr<engine::Text> AddText(engine::Widget& parent, const std::string& name, float fontSize) {
    auto text = parent.AddChild<engine::Text>(name);
    text->SetFontSize(fontSize);
    text->color = engine::Color::White();
    return text;
}
}  // namespace

CallLocationPanel::CallLocationPanel(std::string widgetName)
    : engine::Panel(std::move(widgetName)), random(IncidentsConfig::OwnDrawSeed()) {}

// One converter for all panels, made on first use and returned by reference so that it can be
// replaced. The default knows no position, and SetLocation then shows zeros.
SeamFn<std::optional<engine::Vector2>(engine::Vector3)>& CallLocationPanel::WorldToLatLon() {
    static SeamFn<std::optional<engine::Vector2>(engine::Vector3)> convert{"CallLocationPanel::WorldToLatLon", [](engine::Vector3) {
        return std::optional<engine::Vector2>();
    }};
    return convert;
}

// The axes swap: the result holds the latitude in x, from the metres in y, and the longitude in y.
// A mapper that does not implement the conversion gives none instead of an exception.
std::optional<engine::Vector2> CallLocationPanel::MercatorLatLon(const IPosMapper& mapper, engine::Vector3 world) {
    try {
        const engine::Vector2 metres = mapper.ToWorldSpace(world);
        return engine::Vector2{MercatorProjection::metersToLat(metres.y), MercatorProjection::metersToLon(metres.x)};
    } catch (const NotImplementedException&) {
        return std::nullopt;
    }
}

std::shared_ptr<CallLocationPanel> CallLocationPanel::Build() {
    auto panel = std::make_shared<CallLocationPanel>();
    // Its hook fits the address to the address's box: a change to the
    // address alone lays the panel out again.
    panel->SetLaysOutWithSubtree(true);
    panel->color = kPanel;
    panel->pinImage = panel->AddChild<engine::Image>("Pin");
    panel->pinImage->color = kPin;
    panel->pinImage->SetAnchors({0, 0.5f}, {0, 0.5f});
    panel->pinImage->SetAnchoredPosition({16, 0});
    panel->pinImage->SetSize({14, 22});

    panel->callLocationPanel = panel->AddChild<engine::Widget>("Localizing panel");
    panel->callLocationPanel->Stretch(32, 4, 4, 4);
    auto barBack = panel->callLocationPanel->AddChild<engine::Image>("ProgressBack");
    barBack->color = {1, 1, 1, 0.15f};
    barBack->SetAnchors({0, 1}, {1, 1});
    barBack->SetPivot({0.5f, 1});
    barBack->SetSizeDelta({0, 8});
    panel->progressBar = barBack->AddChild<engine::Image>("ProgressBar");
    panel->progressBar->Stretch();
    panel->progressBar->color = kBar;
    // Filled makes fillAmount, which UpdateSearch writes, decide how much of the bar is drawn.
    panel->progressBar->type = engine::ImageType::Filled;
    panel->progressBar->fillAmount = 0;
    panel->locationCoordinates = AddText(*panel->callLocationPanel, "LocationCoordinates", 16);
    panel->locationCoordinates->Stretch(0, 0, 0, 12);

    panel->incidentLocationPanel = panel->AddChild<engine::Widget>("Address panel");
    // The same rectangle as the search view, as the two take turns.
    panel->incidentLocationPanel->Stretch(32, 4, 4, 4);
    panel->incidentLocationAddress =
        AddText(*panel->incidentLocationPanel, "IncidentLocationAddress", kAddressFontSize);
    panel->incidentLocationAddress->Stretch(0, 20, 60, 0);
    panel->incidentLocation = AddText(*panel->incidentLocationPanel, "IncidentLocation", 14);
    panel->incidentLocation->Stretch(0, 0, 60, 22);
    panel->locationButton = panel->incidentLocationPanel->AddChild<engine::Button>("LocationBtn");
    panel->locationButton->SetAnchors({1, 0.5f}, {1, 0.5f});
    panel->locationButton->SetPivot({1, 0.5f});
    panel->locationButton->SetSize({52, 32});
    panel->locationButton->color = kBar;
    AddText(*panel->locationButton, "Label", 14)->SetText("ZOOM");
    // The listener is stored in a button that the panel owns; a shared_ptr in it would make the
    // panel keep itself alive.
    std::weak_ptr<CallLocationPanel> weak = panel;
    panel->locationButton->onClick.AddListener([weak] {
        if (auto self = weak.lock()) self->ZoomOnScene();
    });
    panel->HideLocationPanel();
    return panel;
}

// Called again once the location is set, this moves from the search to the address.
void CallLocationPanel::SetIncident(const std::shared_ptr<ICallerScene>& shown,
                                    const std::shared_ptr<Conversation>& callOfScene) {
    if (callOfScene && !callOfScene->isLocationSet)
        SetConversationLocation(callOfScene);
    else
        SetIncidentLocation(shown);
}

void CallLocationPanel::SetConversationLocation(const std::shared_ptr<Conversation>& conversation) {
    scene.reset();
    currentConversation = conversation;
    // A negative time marks a call that cannot be located: a message takes the place of the bar.
    const bool available = conversation && conversation->timeToSetLocation >= 0;
    // The parent is the bar's background, so both vanish together.
    progressBar->parent()->SetActive(available);
    if (!available) locationCoordinates->SetText(LEManager::Get("text.descriptions.Localization not available"));
    incidentLocationPanel->SetActive(false);
    callLocationPanel->SetActive(true);
}

void CallLocationPanel::SetIncidentLocation(const std::shared_ptr<ICallerScene>& shown) {
    scene = shown;
    currentConversation.reset();
    if (shown) {
        SetLocationAddress(shown->Address());
        SetLocation(shown->WorldPosition());
    }
    incidentLocationPanel->SetActive(true);
    callLocationPanel->SetActive(false);
}

void CallLocationPanel::SetLocationAddress(const std::string& address) { incidentLocationAddress->SetText(address); }

void CallLocationPanel::AfterLayout() {
    // The base pass comes first, because FitAddress measures the box it lays out.
    Panel::AfterLayout();
    FitAddress();
}

// Takes the largest size that fits, preferring one line: first unwrapped sizes down to
// kAddressOneLineMinSize, then wrapped ones from that size down. If none fits, the smallest
// wrapped size stays.
void CallLocationPanel::FitAddress() {
    engine::Text& address = *incidentLocationAddress;
    const engine::Rect box = address.canvasRect();
    if (address.text.empty() || box.width <= 0 || box.height <= 0) return;
    // Laid out every frame: fit again only when the text or its box changed.
    if (address.text == fittedText_ && box.width == fittedBox_.x && box.height == fittedBox_.y) return;
    // Stored before the search, so a text that fits at no size is not tried again each frame.
    fittedText_ = address.text;
    fittedBox_ = {box.width, box.height};
    // Measuring sets the size and wrapping on the text itself, so the first try that succeeds is
    // already applied.
    auto fits = [&](float size, bool wrap) {
        address.SetFontSize(size);
        address.SetWordWrap(wrap);
        const engine::TextLayout& l = address.layout();
        return l.width <= box.width && l.height <= box.height;
    };
    for (float size = kAddressFontSize; size >= kAddressOneLineMinSize; --size)
        if (fits(size, false)) return;
    for (float size = kAddressOneLineMinSize; size > kAddressMinSize; --size)
        if (fits(size, true)) return;
    fits(kAddressMinSize, true);
}

void CallLocationPanel::SetLocation(engine::Vector3 worldPosition) {
    const engine::Vector2 latLon = WorldToLatLon()(worldPosition).value_or(engine::Vector2{0, 0});
    // Width 7 with four decimals pads to two whole digits: 4.9 becomes 04.9000.
    incidentLocation->SetText(fmt::format("{:07.4f} {:07.4f}", latLon.x, latLon.y));
}

void CallLocationPanel::ShowLocationPanel() {
    SetActive(true);
    pinImage->SetActive(true);
    incidentLocationPanel->SetActive(scene != nullptr);
    callLocationPanel->SetActive(currentConversation != nullptr);
}

// The panel itself stays active and keeps its source, so ShowLocationPanel brings back the same
// view.
void CallLocationPanel::HideLocationPanel() {
    pinImage->SetActive(false);
    incidentLocationPanel->SetActive(false);
    callLocationPanel->SetActive(false);
}

void CallLocationPanel::ZoomOnScene() {
    // There is no scene during a search, so a zoom does nothing then.
    if (!scene) return;
    scene->CenterCameraAndSelect();
    scene->TriggerInteraction();
}

// The offset moves in a straight line from rangeRandomStart to rangeRandomEnd as progress grows,
// plus a jitter. With a start of 2 and an end of 0, progress 0.25 adds 1.5.
float CallLocationPanel::Blur(float coordinate, float progress) {
    ++count;
    // The counter is shared by latitude and longitude, two calls per update: a setting of 10 draws
    // a new jitter every fifth update. Zero or less turns the drawing off and keeps fmod from
    // dividing by zero.
    if (howOftenCangeRandom > 0 && std::fmod(static_cast<float>(count), howOftenCangeRandom) == 0) {
        randomThisFrame = std::uniform_real_distribution<float>(-randomAllFrame, randomAllFrame)(random);
        count = 0;
    }
    const float q = std::clamp(progress, 0.01f, 1.0f);
    return coordinate + rangeRandomStart + q * (rangeRandomEnd - rangeRandomStart) + randomThisFrame;
}

void CallLocationPanel::UpdateSearch() {
    const std::shared_ptr<Conversation>& call = currentConversation;
    // Written as a negated "greater than", the test also turns away NaN, so the division below has
    // a positive divisor.
    if (!call || call->isLocationSet || !(call->timeToSetLocation > 0)) return;
    // A time of 20 with 15 left gives 0.25.
    const float p = std::clamp((call->timeToSetLocation - call->timeLeftToSetLocation) / call->timeToSetLocation, 0.0f, 1.0f);
    progressBar->fillAmount = p;
    const float lat = Blur(call->callIncidentLatitude, p);
    const float lon = Blur(call->callIncidentLongtitude, p);
    // If formatting the localised text throws, the error is logged and the text of the last update
    // stays.
    try {
        locationCoordinates->SetText(LEManager::GetFormat("text.descriptions.Location1", lat, lon));
    } catch (const std::exception&) {
        engine::Log::Error("LEManager.Get string.Format");
    }
}
