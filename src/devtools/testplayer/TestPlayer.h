#pragma once
// A player for the whole-program census runs, in test builds only (a shipped
// game has no player of its own): `PlayTestGames CITY|campaign DUTIES` plays
// a game as a person would, through the buttons and orders a person has. It
// answers every ringing call (the answer that locates the caller first),
// sends squads as the hired dispatchers' rules choose them, buys a
// ready-made squad for a scene no squad of its own can take, manages between
// duties, saves after each duty and loads that save before the next, leaves
// a won game by the summary's exit (a campaign's closing screen by its
// continue), and quits the program once the duties are played, the game is over, or a duty
// still stands open an hour after its time (a warning names its scenes).
// Each duty's end logs the process's memory, which the census runs compare.
// It holds its run on the scene loader, which outlives the scenes it loads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/Math.h"
#include "app/config/ConfigEnums.h"

class DispatcherAI;
class DistrictBounds;
class DispatcherResources;
class HintDetails;
class IDispatchedScene;
class IDispatchedUnit;
class UnitSceneScore;
class ISceneInteraction;
class Scene;
class SceneDispatcherInfo;
class VehicleType;

struct TestPlayer {
    // Registers the console command; nothing in a build without the tests.
    static void Register();
    // The services (the scene type's police, medical and fire flags) a scene
    // asks for as its panel shows them to a person: its type's icon and the
    // hints' services, where the panel lists hints (none: it hides them, as
    // for a caller's scene). A scene that shows none gets one of each; a big
    // fire, whatever it holds, fire squads alone (its click is an extinguish
    // order: medics sent with one stood by, and were sent again each pass).
    static int ServicesAsked(int sceneType, const std::vector<HintDetails>* hints);
    // The services (as ServicesAsked's flags) a scene's squads radio for
    // that no squad of the player's has there or on its way: medics for the
    // injured, the police for suspects, firemen for a fire or a rescue. A
    // person answers "We need medics here" with the nearest free medics at
    // once; left to the duty's end, the squad there waits out the duty.
    static int ServicesMissing(const SceneDispatcherInfo& info);
    // The vehicle a person buys for a squad of their own making: one of the
    // service with the fewest squads (a city's first squads are two police,
    // two medics and one fire crew, and the fire crew is the one a busy duty
    // waits for), the cheapest that gets about on the roads (no boat, no
    // aircraft, nothing slower than kMinNewSquadSpeed: a horse crosses a
    // district of a wide city in half a duty). `squadTypes` holds the type of
    // every squad that has a vehicle; none when nothing offered fits.
    // `favoured` (a squad type; -1: none) is a service a person wants twice
    // as many squads of: the police where infected walk the city, the only
    // service that fights them and the one whose last squad lost ends the
    // game (two police among six squads lost the whole duty to one attack).
    // `boat`: a boat instead, one that brings someone ashore (a jet ski has
    // no seat to), of the service with the fewest boats (`squadTypes` then
    // holds the boats' types), at any speed: no road vehicle reaches a
    // rescue on open water.
    static constexpr float kMinNewSquadSpeed = 90.0f;
    static const VehicleType* VehicleForNewSquad(const std::vector<const VehicleType*>& offered,
                                                 const std::vector<int>& squadTypes,
                                                 const std::function<bool(const VehicleType&)>& affordable,
                                                 int favoured = -1, bool boat = false);
    // Whether a scene of infected wants more police squads at once: the
    // infected on its site outnumber the officers there and on their way (a
    // crew of another service caught by a horde has none, and dies waiting).
    // A person answers
    // "We've been attacked!" with every officer free, a hired dispatcher's too.
    static bool WantsMorePolice(const SceneDispatcherInfo& info);
    // By how many the infected on its site outnumber those officers (0: not).
    static int OfficersShort(const SceneDispatcherInfo& info);
    // Whether a scene of infected is safe for squads of the other services:
    // officers stand on its site and no infected is left there. Medics or
    // firemen sent before, to an attack's injured, are attacked themselves
    // (an attack by eighteen took three medics' crews one after another, and
    // the game with its last).
    static bool SafeForOtherServices(const SceneDispatcherInfo& info);
    // The career stage a person starts a free game at (the play menu's stage
    // window offers every stage up to the latest the player has opened, and
    // the entry stage to anyone): a player whose games opened a stage past the
    // entry (a finished campaign) takes the latest, to play what it brings;
    // otherwise the seed spreads the games over the offered stages from the
    // junior up (odd seeds the junior, even ones the next, of two). A stage
    // `asked` for is taken as a person picks it in the window, who may pick
    // any offered one (a finished campaign's player a senior's game, to play
    // what that stage brings); none when the window locks it.
    static std::optional<LevelDataCareerStage> FreeGameStage(int32_t seed, LevelDataCareerStage unlocked,
                                                             LevelDataCareerStage entry, bool unlockAll,
                                                             std::optional<LevelDataCareerStage> asked = std::nullopt);
    // The districts a person picks for a free game's start (indices into
    // `districts`): the seed's `first`, then, while the career points spent
    // fall short of the stage's minimum (the play menu's START waits for it,
    // or for every district), the unchosen district nearest the chosen ones
    // (the menu offers a chosen district's neighbours), the cheaper of
    // equally near ones, that the stage's points still cover.
    static std::vector<std::size_t> StartDistricts(const std::vector<std::shared_ptr<DistrictBounds>>& districts,
                                                   std::size_t first, int32_t minSpend, int32_t points);
    // Where a person posts the squads of one service for the next duty, from
    // where the last duty's scenes that asked for it lay (map x, z): when a
    // scene lay farther than `reach` from every squad's home (a drive longer
    // than its time: a district of a wide city holds villages a valley
    // apart), the homes follow the scenes, each squad taking the scene
    // nearest the middle of those nearer to it than to any other squad's
    // home, a few rounds over; a squad no scene was nearest keeps its home.
    // Otherwise, and with no scene, the homes stay as they are.
    static constexpr float kPostReach = 6.0f;
    static std::vector<engine::Vector2> PostsFor(const std::vector<engine::Vector2>& homes,
                                                 const std::vector<engine::Vector2>& scenes, float reach);
    // A left click at a window pixel (y down) as the window hands it to the
    // game: pointer there, then the press and the release in frames of their own.
    static engine::Routine MouseClick(engine::Vector2 at);
    // A key pressed as the window hands it to the game, down in one frame and
    // up in the next, with another held round it (Ctrl; 0: none).
    static engine::Routine KeyPress(engine::KeyCode key, engine::KeyCode held = 0);
    // Gives a return order (to base, or to the post the squad's dispatcher
    // gave it); false when nothing was queued or the order is no return.
    static bool SendBack(const UnitSceneScore& order);
    // The rules' best order for the pool, leaving out a scene order its squad
    // cannot carry out (a boat to a scene on land, a car to one on the water:
    // the squad answers "unable" and stays where it is). Such an order goes
    // into the squad's history marked failed, as a refused order of a hired
    // dispatcher does, so the rules offer the squad that scene no more, and
    // the rules are asked again. Given, it came out best pass after pass and
    // the squads that could go were not sent.
    static std::unique_ptr<UnitSceneScore> BestOrder(
        DispatcherAI& ai, DispatcherResources& pool,
        const std::function<bool(IDispatchedUnit& unit, IDispatchedScene& scene)>& canGo);
    // Whether the rules' last pass offered the scene a squad: they offer one
    // only a scene of its own district or near it, so a scene of a district
    // whose squads stand far off (a city grown by a district) is offered none.
    // A person sends a squad there at once, not when half its time is gone.
    static bool OfferedByTheRules(const std::vector<UnitSceneScore*>& candidates, const IDispatchedScene* scene);
    // Whether the rules' last pass offered the scene a squad that is free (no
    // order but a patrol, not on a site). The rules score busy squads too, and
    // one on its way elsewhere keeps its order: a scene offered only those has
    // nobody coming, and in a wide city (a Liechtenstein district is a few
    // kilometres across) a help sent at half its time arrives after its end.
    // A person sends a free squad of another district at once.
    static bool OfferedAFreeSquad(const std::vector<UnitSceneScore*>& candidates, const IDispatchedScene* scene);
    // Whether a scene's click has nothing to send squads to yet: a zone
    // defence whose barricades are not set up (in the moment between the
    // zone's start and its barricades, the game answers a click with an error
    // line). A person waits until the barricades show.
    static bool NothingToDefendYet(ISceneInteraction& interaction, Scene& scene);
    // Whether a squad the player sent to a standing scene is still on its way
    // there, so the dispatchers' rules (which had not offered it that scene,
    // and would call it back to its post) give it no order. Sent squads that
    // arrived or went elsewhere, or whose scene left the map, are forgotten;
    // a scene is looked up among those on the map before onWay follows it.
    template <class U, class S, class OnWay>
    static bool HeldToScene(const U* unit, std::vector<std::pair<const U*, S*>>& sent, const std::vector<S*>& onMap,
                            OnWay onWay) {
        std::erase_if(sent, [&](const std::pair<const U*, S*>& s) {
            if (std::find(onMap.begin(), onMap.end(), s.second) == onMap.end()) return true;
            const auto& way = onWay(*s.second);
            return std::find(way.begin(), way.end(), s.first) == way.end();
        });
        return std::any_of(sent.begin(), sent.end(), [unit](const auto& s) { return s.first == unit; });
    }
};
