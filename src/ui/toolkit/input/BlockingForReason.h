#pragma once
// Buttons and objects are never disabled directly: each carries the set of
// reasons for which it is blocked, and several parts of the game add and
// remove their own reason independently. The base keeps the set and raises
// blockingChange when the blocked state flips; ButtonInteractableChange
// applies it to a button and explains the most important reason in the
// button's tooltip.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

enum class EButtonInteractableReson : int32_t {
    None = 0,
    ReasonProgresData = 1,
    ReasonOnlyView = 2,
    Reason3 = 4,
    ReasonMoney = 8,
};

class BlockingForReason {
public:
    // A plain blocker applies its start reason at once.
    explicit BlockingForReason(EButtonInteractableReson startReason = EButtonInteractableReson::None);
    virtual ~BlockingForReason() = default;

    EButtonInteractableReson startBlockingReason = EButtonInteractableReson::None;
    bool wasInit = false;
    int32_t buttonBlockReason = 0;
    engine::Event<> blockingChange;

    bool Blocking() const { return blocking; }
    virtual void SetBlocking(bool on, EButtonInteractableReson reason);
    void Init();

protected:
    struct Deferred {};
    // For variants that apply the start reason at their first SetBlocking.
    BlockingForReason(Deferred, EButtonInteractableReson startReason, bool startBlocking);
    bool blocking = false;
};

class ButtonInteractableChange : public BlockingForReason {
public:
    // Starts blocked exactly when the button is not interactable; the start
    // reason waits for the first SetBlocking or Init.
    explicit ButtonInteractableChange(std::shared_ptr<engine::Button> button,
                                      EButtonInteractableReson startReason = EButtonInteractableReson::None);
    ~ButtonInteractableChange() override;

    // Entry i explains the reason with bit i; an empty entry explains nothing.
    std::vector<std::string> keys;
    std::shared_ptr<TooltipTrigger> buttonToolTipTriger;
    std::string keyTooltip;
    engine::Button* Button() const { return button.get(); }

    void SetBlocking(bool on, EButtonInteractableReson reason) override;
    // The keys of the reasons (entry i for the reason with bit i) and a
    // tooltip on the button that explains the first reason while blocked.
    void ExplainReasons(std::vector<std::string> reasonKeys);

private:
    void UpdateTooltip();
    std::shared_ptr<TooltipText> TextFor(const std::string& key) const;
    std::shared_ptr<engine::Button> button;
    engine::Subscription languageChanged_;
};

// Moves and resizes a rectangle when its blocker flips: the "Enabel" pair
// while blocked, the "Disabel" pair while not.
class ButtonInteractableChangeActionOnEnabelDisabel {
public:
    ButtonInteractableChangeActionOnEnabelDisabel(BlockingForReason& blocker, std::shared_ptr<engine::Widget> rect);
    engine::Vector2 anchorPositionOnEnabel{0, 0};
    engine::Vector2 sizeDeltaOnEnabel{0, 0};
    engine::Vector2 anchorPositionOnDisabel{0, -51.815f};
    engine::Vector2 sizeDeltaOnDisabel{0, -14.83f};
    void Apply();

private:
    BlockingForReason& blockingForReason;
    std::weak_ptr<engine::Widget> rectTransform;
    engine::Subscription changed_;
};

// Shows an object while not blocked and hides it while blocked.
class ObjectSetActivetveChange : public BlockingForReason {
public:
    explicit ObjectSetActivetveChange(std::shared_ptr<engine::Widget> target,
                                      EButtonInteractableReson startReason = EButtonInteractableReson::None);
    void SetBlocking(bool on, EButtonInteractableReson reason) override;

private:
    std::weak_ptr<engine::Widget> target_;
};
