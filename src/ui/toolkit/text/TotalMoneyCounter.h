#pragma once
// A read-out of the game's money, formatted as money, that follows every
// change of it.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class TotalMoneyCounter : public engine::Widget {
public:
    TotalMoneyCounter();
    ~TotalMoneyCounter() override;

    std::shared_ptr<engine::Text> moneyAmount;

    void Show(int32_t amount);

private:
    engine::Subscription money_;
};
