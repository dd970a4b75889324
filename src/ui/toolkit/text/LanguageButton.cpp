/*
 * Connects small widgets to button presses, toggle changes and the Escape key. The Start and Awake
 * methods register handlers that capture `this`, so each object must stay at its address while its
 * handler can still run. The image repair stands apart: its caller supplies the edge measurement,
 * and it moves the image step by step until that measurement is accepted.
 */
#include "ui/toolkit/text/LanguageButton.h"

#include <cmath>
#include <exception>

#include "app/state/LEManager.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/services/ToolkitServices.h"

void LanguageButton::Start() {
    if (button) ButtonAssignment::Assign(*button, [this] { ChooseLanguage(); });
}

void LanguageButton::ChooseLanguage() {
    engine::Log::Info("CHANGING LANGUAGE TO " + key);
    try {
        // A load that throws is logged here, so the exception does not leave the button's click
        // handler.
        LEManager::SetCurrentLocSet(key);
    } catch (const std::exception&) {
        engine::Log::Error("Can't load language file");
    }
}

void EscapeToPrivieWindow::Start() {
    hook_ = AfterLayoutHook([this] { Update(); });
}

void EscapeToPrivieWindow::Update() {
    static const engine::KeyCode escape = engine::Input::KeyFromName("Escape");
    // Escape is ignored while a popup window is active, so one press does not also go back in the
    // window behind it.
    if (!b || PopUpWindow::IsPopUpWindowActive() || !engine::Input::GetKeyDown(escape)) return;
    b->onClick.Invoke();
}

void ExclusiveToggle::Awake(const std::shared_ptr<engine::Toggle>& own) {
    toggle = own;
    if (toggle) listener_ = toggle->onValueChanged.AddListener([this](bool on) { Toggled(on); });
}

ExclusiveToggle::~ExclusiveToggle() {
    // The toggle is shared and can outlive this object, so the listener holding `this` has to go
    // first.
    if (toggle && listener_) toggle->onValueChanged.RemoveListener(listener_);
}

void ExclusiveToggle::Toggled(bool on) {
    if (activeWhenOn) activeWhenOn->SetActive(on);
    if (activeWhenOff) activeWhenOff->SetActive(!on);
}

void ReplayTutorialButton::Start() {
    if (button)
        ButtonAssignment::Assign(*button, [this] { ToolkitServices::Tutorials().StartTutorialFromConsole(TutorialToRun); });
}

bool OnePixelImageReparator::Repair(const std::function<float()>& edge) {
    if (!image_ || !edge) return false;
    const engine::Vector2 before = image_->anchoredPosition;
    for (int i = -10; i <= 10; ++i) {
        // The first pass measures the image unmoved: an edge at 12.04 is accepted at once and
        // `offset` keeps its earlier value.
        const float left = edge();
        if (std::fabs(left - std::trunc(left)) < 0.1f) {
            leftEdge = left;
            return true;
        }
        image_->SetAnchoredPosition({static_cast<float>(i) * 0.1f, image_->anchoredPosition.y});
        offset = image_->anchoredPosition.x;
    }
    // Only the position is put back after a failure; `offset` keeps the last shift tried.
    image_->SetAnchoredPosition(before);
    engine::Log::Warning("OnePixelImageReparator notDone " + image_->name);
    return false;
}
