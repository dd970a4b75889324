#include "foundation/ui/ButtonAssignment.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ui/Selectable.h"

ButtonAssignmentHooks ButtonAssignment::hooks;

namespace {

IClickSounds* MenuAudio() { return ButtonAssignment::hooks.menuAudio ? ButtonAssignment::hooks.menuAudio() : nullptr; }

// The listener ids that ButtonAssignment added to each engine button. An entry
// is trusted only while its button is alive and still at that address.
struct CodeListeners {
    std::weak_ptr<engine::Widget> owner;
    std::vector<int> ids;
};
std::unordered_map<const engine::Button*, CodeListeners> codeListeners;
// The record's size after its last sweep of dead buttons' entries.
std::size_t codeListenersSwept = 0;

std::vector<int>& CodeListenerIds(engine::Button& button) {
    auto found = codeListeners.find(&button);
    if (found != codeListeners.end()) {
        std::shared_ptr<engine::Widget> owner = found->second.owner.lock();
        if (owner.get() == &button) return found->second.ids;
        codeListeners.erase(found);
    }
    // A dead button's entry is never trusted (the owner check above), only
    // kept: the record is swept once it has doubled since the last sweep, not
    // for every new button, which walked every button of every list each time
    // a list row was made.
    if (codeListeners.size() >= 2 * codeListenersSwept + 64) {
        std::erase_if(codeListeners, [](const auto& entry) { return entry.second.owner.expired(); });
        codeListenersSwept = codeListeners.size();
    }
    CodeListeners& entry = codeListeners[&button];
    entry = CodeListeners{button.weak_from_this(), {}};
    return entry.ids;
}

class EngineButtonClicks : public IButtonClickEvent {
public:
    explicit EngineButtonClicks(engine::Button& button) : button_(button) {}
    void AddListener(std::function<void()> listener) override {
        CodeListenerIds(button_).push_back(button_.onClick.AddListener(std::move(listener)));
    }
    void RemoveAllListeners() override {
        std::vector<int>& ids = CodeListenerIds(button_);
        for (int id : ids) button_.onClick.RemoveListener(id);
        ids.clear();
    }

private:
    engine::Button& button_;
};

}  // namespace

void ButtonAssignment::Assign(engine::Button& button, std::function<void()> action, ClickType sound,
                              std::function<bool()> playSoundCondition) {
    EngineButtonClicks clicks(button);
    button.clickType = static_cast<int>(sound);
    Assign(clicks, std::move(action), sound, std::move(playSoundCondition));
}

void ButtonAssignment::AddFacilityAction(engine::Button& button) {
    EngineButtonClicks clicks(button);
    AddFacilityAction(clicks);
}

void ButtonAssignment::AddAction(engine::Button& button, std::function<void()> action) {
    EngineButtonClicks clicks(button);
    AddAction(clicks, std::move(action));
}

void ButtonAssignment::Assign(IButtonClickEvent& button, std::function<void()> action, ClickType sound,
                              std::function<bool()> playSoundCondition) {
    button.RemoveAllListeners();
    switch (sound) {
        case ClickType::NORMAL:
            button.AddListener([condition = std::move(playSoundCondition)] {
                if (IClickSounds* audio = MenuAudio()) audio->ButtonClicked(condition);
            });
            break;
        case ClickType::BUY:
            button.AddListener([condition = std::move(playSoundCondition)] {
                if (IClickSounds* audio = MenuAudio()) audio->BuyClick(condition);
            });
            break;
        // The panel sounds belong to the menu audio present at assignment; the
        // player is looked up again at click time rather than kept, so a
        // destroyed one is never called.
        case ClickType::SHOW:
            if (MenuAudio())
                button.AddListener([] {
                    if (IClickSounds* audio = MenuAudio()) audio->PanelShowed();
                });
            break;
        case ClickType::HIDE:
            if (MenuAudio())
                button.AddListener([] {
                    if (IClickSounds* audio = MenuAudio()) audio->PanelHide();
                });
            break;
        case ClickType::NONE:
            break;
    }
    if (action) button.AddListener(std::move(action));
    if (hooks.gameStateExists && hooks.gameStateExists()) AddFacilityAction(button);
}

void ButtonAssignment::AddFacilityAction(IButtonClickEvent& button) {
    button.AddListener([] {
        if (hooks.unselectDrone) hooks.unselectDrone();
    });
}

void ButtonAssignment::AddAction(IButtonClickEvent& button, std::function<void()> action) {
    button.AddListener(std::move(action));
}
