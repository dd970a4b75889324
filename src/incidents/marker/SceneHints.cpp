/*
 * Builds and maintains the list of hints that tell what a scene needs. Evaluate goes through the
 * scene's items service by service, appends a hint for each need and sorts the list by priority.
 * Most of its hints are appended without looking for an existing one, so it expects an empty list.
 * UpdateShowInHint later re-checks a few hints in place through IndexOfHint and notifies the
 * listeners of updateShowInfo. CheckHorde swaps the whole list for a single hint.
 */
#include "incidents/marker/SceneHints.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "app/state/LEManager.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/live/IncidentScene.h"

namespace {

// A bill counts only together with reprimand work: a calm suspect with a bill of 50 and no
// reprimand work is still a citizen.
bool NotCitizen(const IncidentSuspect& s) { return s.prison || s.aggressiveness > 0 || (s.bill > 0 && s.reprimandWork > 0); }

// Null entries are skipped, and an empty list gives false.
template <class T, class F>
bool Any(const std::vector<std::shared_ptr<T>>& items, F&& test) {
    return std::any_of(items.begin(), items.end(), [&](const std::shared_ptr<T>& i) { return i && test(*i); });
}

// Adds up inactive items too: an active 60 and an inactive 50 give 110.
template <class T>
float SumWork(const std::vector<std::shared_ptr<T>>& items) {
    float sum = 0;
    for (const auto& i : items)
        if (i) sum += i->workAmount;
    return sum;
}

// With the threshold at 5, a count of 1 takes the first text, 2 to 4 the second, 5 and more the
// third; zero gives an empty string that can be appended as it is.
std::string CountText(int n, const char* one, const char* few, const char* group) {
    if (n <= 0) return {};
    if (n == 1) return SceneHints::GetLeString(one);
    if (n < SceneHints::FEW_PEOPLE_THRESHOLD) return SceneHints::GetLeString(few);
    return SceneHints::GetLeString(group);
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes,
    // hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool GrowingShownFire(const IncidentFireWork& f) { return f.workChange > 0 && f.isActive && f.showInHint; }

}  // namespace

// The scene is kept by reference and must outlive this object.
SceneHints::SceneHints(IncidentScene& scene, std::shared_ptr<IncidentSceneTemplate> sceneTemplate)
    : scene(scene), sceneTemplate(std::move(sceneTemplate)) {}

std::string SceneHints::GetLeString(const std::string& key) { return LEManager::Get("text.descriptions.sceneHints_" + key); }

// The index holds only until the list is next erased from, cleared or sorted.
int SceneHints::IndexOfHint(HintType type) const {
    for (std::size_t i = 0; i < hints.size(); ++i)
        if (hints[i].type == type) return static_cast<int>(i);
    return -1;
}

// Judges by the template's property text, not by the live suspects, and stores the verdict in
// weaponPossiblity_ besides returning its text. The first weapon entry without e_fist settles it
// as armed. An entry such as "weapon e_fist|x" offers a choice, so it only makes weapons possible.
std::string SceneHints::WeaponText() {
    bool possible = false;
    if (sceneTemplate)
        for (const auto& suspect : sceneTemplate->suspects) {
            if (!suspect) continue;
            const std::string& raw = suspect->properties.raw;
            // Lowering keeps the length, so a position found in the lowered copy is valid in raw.
            const std::size_t at = Lower(raw).find("weapon");
            if (at == std::string::npos) continue;
            const std::size_t end = raw.find(';', at);
            // Cuts the entry at its semicolon, so later properties cannot influence the checks;
            // the last entry may have none and runs to the end.
            const std::string weaponText = raw.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (weaponText.find("e_fist") == std::string::npos) {
                weaponPossiblity_ = ::WeaponPossiblity::ARMED;
                return GetLeString("armed");
            }
            if (weaponText.find('|') != std::string::npos) possible = true;
        }
    // Decided only after the loop, since a later suspect may still turn out to be armed.
    if (possible) {
        weaponPossiblity_ = ::WeaponPossiblity::POSSIBLE;
        return GetLeString("possiblyArmed");
    }
    weaponPossiblity_ = ::WeaponPossiblity::NO_WEAPON;
    return {};
}

// Needs both an active, shown fire that grows and fuel at the scene's position; a scene without a
// location is looked up at the default vector.
bool SceneHints::FireRisk() const {
    if (!Any(scene.fireWork, GrowingShownFire)) return false;
    const engine::Vector3 at = scene.location ? scene.location->position : engine::Vector3{};
    return LiveIncidentServices::FireFuel().FuelAt(at) > 0;
}

// Can be called repeatedly: an existing hint ends it at once, and the hint is not withdrawn here.
// Items of type DEAD count even when inactive, while persons must be active with no hp left.
void SceneHints::AddDeadHint() {
    if (IndexOfHint(HintType::DEAD) >= 0) return;
    const bool deadItem = !scene.dead.empty() || Any(scene.onsiteItems, [](const IncidentOnsiteItem& i) {
        if (i.onsiteItemType == OnsiteItemType::DEAD) return true;
        const auto* person = dynamic_cast<const IncidentPerson*>(&i);
        return person && person->isActive && person->hp <= 0;
    });
    const bool deadPerson = deadItem || Any(scene.suspects, [](const IncidentSuspect& s) { return s.isActive && s.hp <= 0; }) ||
                            Any(scene.injured, [](const IncidentInjured& s) { return s.isActive && s.hp <= 0; });
    if (deadPerson) hints.emplace_back(HintType::DEAD, GetLeString("deceased"), 10, SceneType::MEDICAL);
}

// Keeps the hint in step with the suspects, adding it when the first active one is due for prison
// and removing it when none is left.
void SceneHints::CheckArrest() {
    const bool arrest = Any(scene.suspects, [](const IncidentSuspect& s) { return s.isActive && s.prison; });
    const int at = IndexOfHint(HintType::ARREST);
    if (arrest && at < 0) hints.emplace_back(HintType::ARREST, GetLeString("arrest"), 8, SceneType::POLICE);
    if (!arrest && at >= 0) hints.erase(hints.begin() + at);
}

// Looks at the weapons live suspects carry, unlike WeaponText. A hint added during a re-check
// lands at the end of the list, as only Evaluate sorts.
void SceneHints::CheckArmed() {
    const bool armed = Any(scene.suspects, [](const IncidentSuspect& s) {
        return s.isActive && s.prison && IsDangerousWeapon(s.weapon);
    });
    const int at = IndexOfHint(HintType::ARMED);
    if (armed && at < 0) hints.emplace_back(HintType::ARMED, GetLeString("armed2"), 5, SceneType::POLICE);
    if (!armed && at >= 0) hints.erase(hints.begin() + at);
}

void SceneHints::Evaluate() {
    // Police.
    const auto activeSuspects = std::count_if(scene.suspects.begin(), scene.suspects.end(),
                                              [](const auto& s) { return s && s->isActive; });
    if (Any(scene.suspects, [](const IncidentSuspect& s) { return s.isActive && NotCitizen(s); }) ||
        Any(scene.policeWork, [](const IncidentPoliceWork& w) { return w.isActive; })) {
        std::string text = GetLeString("policeIntervention");
        // Counts every active suspect, harmless ones included: one wanted and two citizens make 3,
        // the "few" text. Police work without active suspects leaves the weapon verdict untouched.
        if (activeSuspects > 0) {
            text += CountText(static_cast<int>(activeSuspects), "oneSuspect", "fewSuspects", "groupSuspects");
            text += WeaponText();
        }
        hints.emplace_back(HintType::POLICE, text, 100, SceneType::POLICE);
    }
    // Medical.
    const auto livingInjured = std::count_if(scene.injured.begin(), scene.injured.end(),
                                             [](const auto& i) { return i && i->isActive && i->hp > 0; });
    if (livingInjured > 0 || Any(scene.medicalWork, [](const IncidentMedicalWork& w) { return w.isActive; })) {
        std::string text = GetLeString("medicalInvervention") +
                           CountText(static_cast<int>(livingInjured), "oneInjured", "fewInjured", "groupInjured");
        hints.emplace_back(HintType::MEDIC, text, 100, SceneType::MEDICAL);
        // Must follow the append, because it looks the MEDIC hint up to set its visibility.
        CheckMedicalShowInHint();
    }
    // Fire and technical work.
    if (Any(scene.fireWork, [](const IncidentFireWork& w) { return w.isActive; })) {
        std::string text = GetLeString("fireIntervention");
        const float sum = SumWork(scene.fireWork);
        // A sum of exactly 100 already reads as a large fire; a sum of zero adds no size at all.
        if (sum > 0) text += GetLeString(sum < LARGE_FIRE_WORK ? "fire" : "largeFire");
        hints.emplace_back(HintType::FIRE_UNIT, text, 100, SceneType::FIRE);
    }
    if (Any(scene.techWork, [](const IncidentTechWork& w) { return w.isActive; })) {
        std::string text = GetLeString("fireIntervention");
        const float sum = SumWork(scene.techWork);
        if (sum > 0) text += GetLeString(sum < LARGE_TECH_WORK ? "tech" : "largeTech");
        hints.emplace_back(HintType::TECH, text, 100, SceneType::FIRE);
    }
    if (Any(scene.defuseBombWork, [](const IncidentDefuseBombWork& w) { return w.isActive; }))
        hints.emplace_back(HintType::BOMB, GetLeString("bomb"), 90, SceneType::POLICE);
    if (Any(scene.injured, [](const IncidentInjured& i) { return i.isActive && i.hpchange != 0; }))
        hints.emplace_back(HintType::DOCTOR, GetLeString("heavyInjured"), 90, SceneType::MEDICAL);
    if (Any(scene.searchWorks, [](const IncidentSearchWork& w) { return w.isActive; }))
        hints.emplace_back(HintType::SEARCH, GetLeString("search"), 10, SceneType::SEARCH);
    if (scene.roadBlock > 0) hints.emplace_back(HintType::ROAD_BLOCK, GetLeString("roadBlock"), 50, SceneType::POLICE);
    AddDeadHint();
    // Big-fire risk: shown at once only for the "bigfire" scene; others wait for the on-site re-check.
    if (!scene.fireWork.empty()) {
        // With a risk elsewhere the hint is stored but hidden, so that CheckBigFireRiskShowInHint
        // has an entry to reveal later.
        const bool risk = FireRisk();
        if (risk || scene.id == "bigfire") {
            hints.emplace_back(HintType::BIG_FIRE, GetLeString("fireSpreading"), 90, SceneType::FIRE);
            hints.back().showInHint = scene.id == "bigfire";
        }
    }
    CheckArrest();
    if (scene.onMove && !scene.easyCatch && !scene.horde)
        hints.emplace_back(HintType::CHASE, GetLeString("chase"), 10, SceneType::POLICE);
    if (scene.timeToReact <= URGENT_REACT_TIME)
        hints.emplace_back(HintType::URGENT, GetLeString("urgent"), 100, SceneType::SEARCH);
    if (Any(scene.suspects, [](const IncidentSuspect& s) { return s.zombie; })) {
        hasZombie = true;
        hints.emplace_back(HintType::INFECTED, GetLeString("infected"), 99, SceneType::POLICE);
    }
    CheckArmed();
    // The stable sort keeps the order of appending among equals: at priority 100, police stays
    // ahead of medical, fire, technical and urgent.
    std::stable_sort(hints.begin(), hints.end(),
                     [](const HintDetails& a, const HintDetails& b) { return a.priority > b.priority; });
}

// Changes visibility only; the hint shows while a living, active injured person or active medical
// work is marked as shown.
bool SceneHints::CheckMedicalShowInHint() {
    const int at = IndexOfHint(HintType::MEDIC);
    if (at < 0) return false;
    const bool shown = Any(scene.injured, [](const IncidentInjured& i) { return i.isActive && i.hp > 0 && i.showInHint; }) ||
                       Any(scene.medicalWork, [](const IncidentMedicalWork& w) { return w.isActive && w.showInHint; });
    hints[at].showInHint = shown;
    return shown;
}

// Never adds the hint: a risk that arises after Evaluate left it out stays without one.
bool SceneHints::CheckBigFireRiskShowInHint() {
    const int at = IndexOfHint(HintType::BIG_FIRE);
    if (at < 0) return false;
    const bool shown = !scene.fireWork.empty() && FireRisk();
    hints[at].showInHint = shown;
    return shown;
}

// The event comes last, so listeners read the list with all re-checks applied.
void SceneHints::UpdateShowInHint() {
    AddDeadHint();
    CheckMedicalShowInHint();
    CheckBigFireRiskShowInHint();
    CheckArmed();
    CheckArrest();
    updateShowInfo.Invoke();
}

// A null horde leaves the hints as they are, yet listeners are still notified.
void SceneHints::CheckHorde(const IHord* horde) {
    if (horde) {
        hints.clear();
        // The pattern is loaded text, unknown at compile time, so fmt::runtime is needed to pass
        // it to format.
        hints.emplace_back(HintType::INFECTED, fmt::format(fmt::runtime(GetLeString("horde")), horde->ApproximateZombieCount()),
                           10, SceneType::POLICE);
    }
    updateShowInfo.Invoke();
}
