#pragma once
// The city's name line: a localized template with the city's name in upper
// case, following every change of the running game.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "model/game/LevelDataExtensions.h"

class LevelData;
class GameManager;

class CityTextSetter {
public:
    static constexpr const char* kTemplateKey = "text.descriptions.CityTextSetter";

    explicit CityTextSetter(std::shared_ptr<engine::Text> text);
    std::string TextTemplate;
    std::string TextTemplateTranslate;
    std::shared_ptr<engine::Text> Text;

    // Follows the duty controller's game (a warning without one).
    void Start(GameManager* manager);
    void Show(const std::shared_ptr<LevelData>& game);
    static std::string CityName(const LevelData& game);

private:
    engine::Subscription levelData_;
};
