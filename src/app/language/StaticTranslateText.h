#pragma once
// Gives a text label the translation of a fixed key and follows language changes.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

class StaticTranslateText : public engine::Component {
public:
    // The label; made by the component when none is given before creation.
    std::shared_ptr<engine::Text> translateText;
    std::string key;
    // Stored with the component; nothing reads it.
    std::string keyFromOthers;

    explicit StaticTranslateText(std::string textKey = {}, std::shared_ptr<engine::Text> label = {})
        : translateText(std::move(label)), key(std::move(textKey)) {}

    void Awake() override;
    void OnDestroy() override;

private:
    void Translate();
    engine::SubscriptionId subscription_;
};

// Marks text objects that are not to receive a StaticTranslateText.
class NotAddStatickTranslate : public engine::Component {};
