// The test player's console commands, which start its run on the scene loader.
#include "devtools/testplayer/TestPlayer.h"

#ifdef CONTROLROOM_TEST_PLAYER

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/loading/SceneLoader.h"
#include "devtools/testplayer/Player.h"
#include "engine/assets/SafePath.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleCommand.h"
#include "engine/console/MakeCommand.h"
#include "engine/reflect/Reflect.h"
#include "model/duty/DutyDateUtil.h"

using testplayer::Player;

namespace {

// The incident types, comma-separated, whose scenes the player sends nobody to.
std::set<std::string> IncidentTypes(const std::string& list) {
    std::set<std::string> left;
    for (std::size_t from = 0; from < list.size();) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string id = list.substr(from, comma - from);
        if (!engine::IsConfinedName(id, false, "incident")) throw std::invalid_argument("'" + id + "' is no incident type's id");
        left.insert(id);
        from = comma + 1;
    }
    return left;
}

}  // namespace

void TestPlayer::Register() {
    // A free game's career stage as the play menu's stage window lists them;
    // ANY leaves the pick to the player (FreeGameStage).
    constexpr std::int32_t kAnyStage = -1;
    engine::ConsoleParam stage = engine::MakeParam("stage", engine::ConsoleParamKind::Enum);
    for (const auto& [name, value] : engine::typeOf<LevelDataCareerStage>()->enumMembers)
        stage.enumValues.push_back({name, static_cast<std::int32_t>(value)});
    stage.enumValues.push_back({"ANY", kAnyStage});
    stage.defaultValue = kAnyStage;
    engine::ConsoleParam leaving = engine::MakeParam("leaving", engine::ConsoleParamKind::Text);
    leaving.defaultValue = std::string{};
    engine::Console::Instance().Register(engine::MakeCommand(
        "PlayTestGames",
        "Plays a game as a person would: a packaged city's free game, or the campaign, for DUTIES duties; a free game "
        "at STAGE, one the play menu offers the player; LEAVING (incident types, comma-separated) names the incidents "
        "whose scenes the player sends nobody to",
        {engine::MakeParam("game", engine::ConsoleParamKind::Text), engine::MakeParam("duties", engine::ConsoleParamKind::Int),
         stage, leaving},
        [](const std::vector<engine::ConsoleValue>& args) {
            const std::string& game = std::get<std::string>(args.at(0));
            const int duties = std::get<std::int32_t>(args.at(1));
            const std::int32_t asked = std::get<std::int32_t>(args.at(2));
            std::set<std::string> left = IncidentTypes(std::get<std::string>(args.at(3)));
            const bool plain = !game.empty() && std::all_of(game.begin(), game.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '_' || c == '-';
            });
            if (!plain) throw std::invalid_argument("a game is a packaged city's file name or 'campaign'");
            if (duties < 1) throw std::invalid_argument("a game has at least one duty");
            if (game == "campaign" && asked != kAnyStage)
                throw std::invalid_argument("a campaign plays its own stages: a stage is a free game's");
            SceneLoader* loader = SceneLoader::instance();
            if (!loader) throw std::runtime_error("no scene loader to run the test player on");
            // A free game's days follow the machine's date, and the date the
            // weather's season: the seed picks the month a person plays in, so
            // the same seed plays the same game on any day and a census's
            // seeds cover the year.
            const int32_t seed = DevSection<IncidentsConfig>().seed;
            const unsigned month = 1 + static_cast<unsigned>(seed < 0 ? -(seed % 12) : seed % 12);
            DutyDateUtil::Now() = [month] {
                using namespace std::chrono;
                return LocalDateTime(local_days(year{2026} / month / 15) + hours(10));
            };
            std::optional<LevelDataCareerStage> picked;
            if (asked != kAnyStage) picked = static_cast<LevelDataCareerStage>(asked);
            loader->StartRoutine(Player::Run(std::make_shared<Player>(game, duties, std::string{}, picked, std::move(left))));
        }));
    engine::Console::Instance().Register(engine::MakeCommand(
        "PlayTestScenario",
        "Plays a packaged scenario as a person would, from the main menu's scenario list, at DIFFICULTY (easy, medium "
        "or hard: a duty-based scenario's hard is its duty-based play) until it is won or lost; LEAVING (incident "
        "types, comma-separated) as the free game's",
        {engine::MakeParam("scenario", engine::ConsoleParamKind::Text),
         engine::MakeParam("difficulty", engine::ConsoleParamKind::Text), leaving},
        [](const std::vector<engine::ConsoleValue>& args) {
            const std::string& scenario = std::get<std::string>(args.at(0));
            const std::string& difficulty = std::get<std::string>(args.at(1));
            static const std::map<std::string, std::string> kButtons = {
                {"easy", "EASY"}, {"medium", "NORMAL"}, {"hard", "HARD"}};
            const auto button = kButtons.find(difficulty);
            if (button == kButtons.end()) throw std::invalid_argument("a difficulty is easy, medium or hard");
            if (!engine::IsConfinedName(scenario, false, "scenario")) throw std::invalid_argument("a scenario is a packaged scenario's id");
            std::set<std::string> left = IncidentTypes(std::get<std::string>(args.at(2)));
            SceneLoader* loader = SceneLoader::instance();
            if (!loader) throw std::runtime_error("no scene loader to run the test player on");
            // The scenario's month is its own; the year and the time of day
            // still follow the machine's clock, fixed so a run plays the same
            // on any day.
            DutyDateUtil::Now() = [] {
                using namespace std::chrono;
                return LocalDateTime(local_days(year{2026} / 1 / 15) + hours(10));
            };
            // A duty-based scenario plays several duties; each ends the game
            // only when it is won or lost.
            constexpr int kScenarioDuties = 10;
            loader->StartRoutine(Player::Run(std::make_shared<Player>(scenario, kScenarioDuties, button->second, std::nullopt, std::move(left))));
        }));
}

#else

void TestPlayer::Register() {}

#endif
