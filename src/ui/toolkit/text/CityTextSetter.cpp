/*
 * Fills a label with the running game's city name, set into a translated template read once in the
 * constructor. Start subscribes to the manager's level data changes and also shows the current
 * data, so the label need not wait for the first change.
 */
#include "ui/toolkit/text/CityTextSetter.h"

#include <fmt/format.h>

#include <cctype>

#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"

CityTextSetter::CityTextSetter(std::shared_ptr<engine::Text> text)
    : TextTemplateTranslate(LEManager::Get(kTemplateKey)), Text(std::move(text)) {}

void CityTextSetter::Start(GameManager* manager) {
    if (!manager) {
        engine::Log::Warning("CityTextSetter init failed - no GameManager");
        return;
    }
    levelData_ = manager->LevelDataChanged.Subscribe([this](const std::shared_ptr<LevelData>& game) { Show(game); });
    Show(manager->levelData());
}

std::string CityTextSetter::CityName(const LevelData& game) {
    // The neighbours' name wins; the districts' name serves when that is absent or empty.
    std::string name = game.neighboursData ? game.neighboursData->LocalizedName() : std::string();
    if (name.empty() && game.districtsData) name = game.districtsData->LocalizedName();
    return name;
}

void CityTextSetter::Show(const std::shared_ptr<LevelData>& game) {
    if (!Text) return;
    if (!game) {
        Text->SetText("");
        return;
    }
    std::string name = CityName(*game);
    // A game without a name leaves the previous text standing, whereas a null game clears it.
    if (name.empty()) return;
    // Bytes of other scripts pass unchanged.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The template is known only at run time, so a malformed one throws here and the bare name is
    // shown.
    try {
        Text->SetText(fmt::format(fmt::runtime(TextTemplateTranslate), name));
    } catch (const fmt::format_error&) {
        Text->SetText(name);
    }
}
