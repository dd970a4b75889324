#pragma once
// Repairs the language set-up when a watched label is still empty after start
// (the expansion files may have come after the first switch).
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class MakeShureLEManagerWork : public engine::Component {
public:
    std::shared_ptr<engine::Text> translateText;
    // Stands for the options panel until the menu exists: its Init.
    std::function<void()> gameplayOptionsPanel;

    void Start() override;
};
