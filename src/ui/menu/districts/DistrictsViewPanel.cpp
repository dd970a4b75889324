/*
 * Runs a city's district map from set-up to start or close: tags are spawned, joined into one
 * connected neighbour graph, given their start states, then chosen or given back by clicks.
 * Activate starts SpawnDistricts, which spreads the work over frames and hands over to SetUpTags;
 * clicks are ignored until that sets loaded. Tag states and chosen_ describe the same choice and
 * have to change together, as ChooseDistrict and GiveBack do. The first entry of chosen_ is the
 * root against which connection is checked. Derived views supply the start states, the START
 * button and the unmarking of a district.
 */
#include "ui/menu/districts/DistrictsViewPanel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/DebugConfig.h"
#include "app/config/DevConfig.h"
#include "app/config/GameConfig.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"
#include "mapdata/districts/CareerPoints.h"
#include "foundation/geo/GeoTiling.h"
#include "foundation/maths/Math2d.h"
#include "foundation/geo/MercatorProjection.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "start/GameSaves.h"
#include "start/StartNewCampaign.h"
#include "start/StartServices.h"
#include "ui/menu/play/AreaLeftList.h"
#include "ui/menu/districts/DistrictsViewport.h"
#include "ui/menu/scene/MenuServices.h"

using engine::Log;

namespace {
constexpr int kTileZoom = 14;  // the city map's tile zoom

engine::Vector2 BboxCentre(const Bbox& b) {
    return {b.xMin + (b.xMax - b.xMin) * 0.5f, b.yMin + (b.yMax - b.yMin) * 0.5f};
}
}  // namespace

// The two bounds are static and outlive the view, so they need this explicit reset to go back to
// "not computed".
void DistrictsViewPanel::CleanStatic() {
    distictNeighberCostMinBase2.reset();
    distictNeighberCostMaxBase2.reset();
}

// A loaded game's career points replace initialCareerPoints entirely; the two are not added. With
// 100 points in the game and a cost of 30 the answer is 70, whatever initialCareerPoints holds.
int32_t DistrictsViewPanel::AvailableCareerPoints() const {
    int32_t points = initialCareerPoints;
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) points = game->CareerPoints();
    return points - costInCareerPoints;
}

bool DistrictsViewPanel::IsActive() const { return canvas ? canvas->activeInHierarchy() : false; }

void DistrictsViewPanel::Init(std::function<void()> startAction) {
    onStartAction = std::move(startAction);
    if (districtsViewport) districtsViewport->Init(this);
    if (startBtn) ButtonAssignment::Assign(*startBtn, [this] { OnStartActionStartBtn(); });
    if (continueBtn) ButtonAssignment::Assign(*continueBtn, [this] { ContinueBtn(); });
    if (startBtn && !startBtnText) startBtnText.reset();
}

std::string DistrictsViewPanel::CampaignAutosaveName(const std::string& cityFileName) {
    return GameSaves::GetAutoSaveName(StartNewCampaign::CampaignCityName(cityFileName));
}

// The areas go first, so no set-up routine or tag pointer of this view is left when the save
// begins to load.
void DistrictsViewPanel::ContinueBtn() {
    DestroyAreas();
    const std::string path = GameSaves::GetSaveDirectory() + "/" + CampaignAutosaveName(cityFileName) + ".json";
    Log::Info("Continue the campaign autosave " + path);
    GameSaves::LoadSave(path, canvas.get(), false);
}

// Only starts the set-up; the tags arrive over later frames. Clearing loaded makes DistrictClicked
// ignore clicks meanwhile, and the controls stay transparent and not interactable until
// SpawnDistricts has faded them in.
void DistrictsViewPanel::Activate(bool campaign, std::shared_ptr<DistrictsData> city, int stage,
                                  std::vector<int64_t> currentDistricts) {
    loaded = false;
    districtData = std::move(city);
    isCampaing = campaign;
    if (carrerPointsText) carrerPointsText->SetActive(!campaign);
    const std::string localized = districtData ? districtData->LocalizedName() : "";
    if (chosenDistrictsInfo) chosenDistrictsInfo->SetText(DistrictDataTag::EscapeRichText(localized));
    if (difficultyCityName) difficultyCityName->SetText(DistrictDataTag::EscapeRichText(localized));
    cityName_ = districtData ? districtData->name : "";
    if (controls) {
        controls->alpha = 0;
        controls->interactable = false;
    }
    if (canvas) canvas->SetActive(true);
    if (areaLeftList) areaLeftList->SetShown(!campaign);
    spawningDistrictsRoutine = StartRoutine(SpawnDistricts(stage, std::move(currentDistricts)));
    if (tooMuchDistrictsWarning) tooMuchDistrictsWarning->SetActive(false);
}

// Draws the areas, works out neighbours and start states, then fades the controls in. Each
// co_yield hands the frame back, so DestroyAreas can stop the routine at these points. The lists
// are taken by value because the routine outlives the call that started it.
engine::Routine DistrictsViewPanel::SpawnDistricts(int stage, std::vector<int64_t> currentDistricts) {
    if (canvas) canvas->SetActive(true);
    chosen_.clear();
    spawnDistrictsWaitingForResult = true;
    std::vector<DistrictDataTag*> tags;
    // The view's widgets are laid out once it has been shown for a frame; the
    // map's picture takes the size of its image then.
    co_yield nullptr;
    // SpawnAreas fills the shared vector while this routine waits, so it is read only after the
    // co_yield. Without a viewport or a city the tag list stays empty and the rest of the set-up
    // still runs.
    if (districtsViewport && districtData) {
        auto response = std::make_shared<std::vector<DistrictDataTag*>>();
        co_yield districtsViewport->SpawnAreas(districtData, response);
        tags = *response;
    }
    // Stored before the neighbours are asked for, because GetNeighbours searches this very list.
    availableDistricts = tags;
    // Neighbours, a frame at a time when the budget runs out.
    co_yield nullptr;
    engine::FrameBudget budget(0.02);
    for (DistrictDataTag* tag : availableDistricts) {
        tag->Neighbours();
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
        tag->SetLoadedBool(currentDistricts);
    }
    co_yield nullptr;
    // The list is passed by value, so SetUpTags gets a copy; it then moves that copy into the same
    // member.
    SetUpTags(availableDistricts, stage, currentDistricts);
    // The controls fade in.
    while (controls && controls->alpha < 1) {
        // Adding the frame's delta time makes the fade last equally long at different frame rates.
        // The last step can overshoot 1, hence the exact value set after the loop.
        controls->alpha += engine::Time::deltaTime();
        co_yield nullptr;
    }
    if (controls) {
        controls->alpha = 1;
        controls->interactable = true;
    }
    // The districts' areas appear one after another, the farthest from the
    // middle last; until then a click there meets no area.
    while (std::any_of(availableDistricts.begin(), availableDistricts.end(),
                       [](DistrictDataTag* tag) { return tag->area && !tag->area->activeSelf(); }))
        co_yield nullptr;
    Log::Info("District map shown: " + std::to_string(availableDistricts.size()) + " districts");
    spawningDistrictsRoutine = {};
}

// The order matters: islands can be linked only once neighbours are known, and the start states
// come after the links because choosing a district enables its neighbours. loaded is set last, so
// no click meets a half-built map.
void DistrictsViewPanel::SetUpTags(std::vector<DistrictDataTag*> tags, int stage,
                                   const std::vector<int64_t>& currentDistricts) {
    availableDistricts = std::move(tags);
    for (DistrictDataTag* tag : availableDistricts) tag->Neighbours();
    LinkIslands();
    // CheckMinimalCost only ever raises this flag, so a result from an earlier set-up has to be
    // cleared first.
    existsDistrictToBuy = false;
    CheckMinimalCost();
    std::vector<std::vector<int64_t>> stageLists;
    if (districtData)
        for (const auto& s : districtData->stagesDistricts) stageLists.push_back(s.list);
    // Stages count from 1 and the lists from 0: stage 1 reads list 0, while stage 0 gives -1,
    // which adds no stage districts.
    SetDistrictsStates(stageLists, stage - 1, currentDistricts);
    spawnDistrictsWaitingForResult = false;
    AfterSpawnDistrict();
    SetStartButton();
    loaded = true;
}

// Repeats the island pass until the labels show one island. NeedHelp reads labels made before that
// pass added its links, so a further pass is needed to confirm a join: a connected map takes 1
// pass, two islands take 2. The cap at 11 keeps a map that cannot be joined from looping forever.
int DistrictsViewPanel::LinkIslands() {
    int counter = 0;
    while (true) {
        CheckAndResolveIlandProblem();
        int maxIsland = 0;
        const bool needHelp = NeedHelp(maxIsland);
        Log::Info("counter=" + std::to_string(counter));
        ++counter;
        if (counter >= 11) {
            Log::Error("counter is biger than 10 probly error");
            break;
        }
        if (!needHelp) break;
    }
    return counter;
}

// Finds the districts that the tag's outline meets once it is grown by the configured offset, so
// outlines that nearly touch can count as neighbours. Tags without a polygon or data are left out
// on both sides.
std::vector<DistrictDataTag*> DistrictsViewPanel::GetNeighbours(DistrictDataTag* tag) {
    std::vector<DistrictDataTag*> result;
    if (!tag) {
        Log::Error("DistrictDataTag is null");
        return result;
    }
    if (!tag->polygon || !tag->DistrictsData) return result;
    const float offset = DevSection<DevConfig>().districtDetectionOffsetValue;
    Polygon::Ptr grown = tag->polygon->OffsetPolygon(offset);
    if (!grown) return result;
    for (DistrictDataTag* other : availableDistricts) {
        if (other == tag || !other || !other->polygon || !other->DistrictsData) continue;
        // A cheap test that spares most distant pairs the polygon intersection. It compares the
        // boxes as they are, not grown by the offset, so districts whose boxes do not meet are
        // never neighbours here.
        if (!Math2d::BboxBboxIntersection(tag->DistrictsData->bbox, other->DistrictsData->bbox)) continue;
        if (Math2d::PolygonPolygonIntersection2(*grown, *other->polygon)) result.push_back(other);
    }
    return result;
}

// One pass: labels each connected group of tags with an island number from 0, then links islands
// by their closest districts. The labels are not renewed after linking. With islands 0 to 3, 0 and
// 1 may pick each other and 2 may pick 3, which leaves two groups for the next pass; LinkIslands
// repeats for that reason.
void DistrictsViewPanel::CheckAndResolveIlandProblem() {
    for (DistrictDataTag* t : availableDistricts) {
        t->stop = false;
        t->indexIsland = 0;
    }
    // Labelling: from the last unvisited tag, a depth-first flood per island.
    for (int island = 0;; ++island) {
        DistrictDataTag* start = nullptr;
        for (auto it = availableDistricts.rbegin(); it != availableDistricts.rend(); ++it)
            if (!(*it)->stop) {
                start = *it;
                break;
            }
        if (!start) break;
        // The flood keeps the recursive order: a tag's neighbours in list order,
        // each explored to its end before the next.
        std::vector<std::pair<DistrictDataTag*, std::size_t>> stack;
        // A tag is marked when it is pushed, not when it is popped, so it enters the stack at most
        // once even when several neighbours lead to it.
        start->stop = true;
        start->indexIsland = island;
        stack.push_back({start, 0});
        while (!stack.empty()) {
            auto& [tag, next] = stack.back();
            const auto& list = tag->Neighbours();
            if (next >= list.size()) {
                stack.pop_back();
                continue;
            }
            // The position is advanced before the push below, because push_back may reallocate the
            // stack and leave tag and next dangling.
            DistrictDataTag* n = list[next++];
            if (!n || n->stop) continue;
            n->stop = true;
            n->indexIsland = island;
            stack.push_back({n, 0});
        }
    }
    int maxIsland = 0;
    if (NeedHelp(maxIsland) && maxIsland >= 1) {
        // The highest island needs no turn of its own: with islands 0 and 1, the turn of 0 already
        // links both. Each turn compares this island's tags with the tags of all other islands, by
        // the distance between box centres.
        for (int i = 0; i < maxIsland; ++i) {
            DistrictDataTag *bestA = nullptr, *bestB = nullptr;
            float best = FLT_MAX;
            for (DistrictDataTag* a : availableDistricts) {
                if (a->indexIsland != i) continue;
                for (DistrictDataTag* b : availableDistricts) {
                    if (b->indexIsland == i) continue;
                    const engine::Vector2 ca = BboxCentre(a->DistrictsData->bbox), cb = BboxCentre(b->DistrictsData->bbox);
                    const float d = std::hypot(ca.x - cb.x, ca.y - cb.y);
                    if (d < best) {
                        best = d;
                        bestA = a;
                        bestB = b;
                    }
                }
            }
            if (bestA && bestB) {
                // The link is entered on both sides, since the flood and the choice rules walk
                // neighbour lists in either direction.
                bestA->AddNeighborsIlansCase(bestB);
                bestB->AddNeighborsIlansCase(bestA);
            } else {
                Log::Error("708");
            }
        }
    }
    Log::Info("EndCheckAndResolveIlandProblem");
}

// Reads the labels left by the last island pass. Any number above 0 means more than one island; an
// empty list answers false and leaves maxIsland at INT32_MIN.
bool DistrictsViewPanel::NeedHelp(int& maxIsland) const {
    maxIsland = INT32_MIN;
    for (DistrictDataTag* t : availableDistricts) maxIsland = std::max(maxIsland, t->indexIsland);
    return std::any_of(availableDistricts.begin(), availableDistricts.end(),
                       [](DistrictDataTag* t) { return t->indexIsland > 0; });
}

// Applies the view's start states, then chooses the held districts and after them the stage's. The
// held ones come first, so the first of them found on the map becomes the root of the choice. Ids
// with no tag on the map are skipped.
void DistrictsViewPanel::SetDistrictsStates(const std::vector<std::vector<int64_t>>& stageLists, int stageIndex,
                                            const std::vector<int64_t>& currentDistricts) {
    DistrictsStartingState();
    auto find = [this](int64_t id) -> DistrictDataTag* {
        for (DistrictDataTag* t : availableDistricts)
            if (t->DistrictsData && t->DistrictsData->id == id) return t;
        return nullptr;
    };
    for (int64_t id : currentDistricts)
        if (DistrictDataTag* t = find(id)) {
            // ChooseDistrict accepts only Enabled tags while validation is on, and the first
            // choice disables all the others, so each tag is enabled right before it is chosen.
            t->SetState(DistrictTagState::Enabled);
            ChooseDistrict(t);
        }
    if (!stageLists.empty() && stageIndex >= 0) {
        if (stageIndex < static_cast<int>(stageLists.size())) {
            for (int64_t id : stageLists[static_cast<std::size_t>(stageIndex)])
                if (DistrictDataTag* t = find(id)) {
                    // A district may be both held and in the stage's list. It is not chosen twice,
                    // but it still plays the added animation.
                    if (t->TagState() != DistrictTagState::Chosen) {
                        t->SetState(DistrictTagState::Enabled);
                        ChooseDistrict(t);
                    }
                    t->ShowAddedAnimation();
                }
        } else {
            Log::Error("Error this is error how stage can be stage < campaignDistricts.Length");
            Log::Error("stage=" + std::to_string(stageIndex));
            Log::Error("campaignDistricts.Length=" + std::to_string(stageLists.size()));
        }
    }
    if (areaLeftList) areaLeftList->FillList(availableDistricts);
}

bool DistrictsViewPanel::IsChosen(DistrictDataTag* tag) const {
    return std::find(chosen_.begin(), chosen_.end(), tag) != chosen_.end();
}

void DistrictsViewPanel::RemoveChosen(DistrictDataTag* tag) {
    chosen_.erase(std::remove(chosen_.begin(), chosen_.end(), tag), chosen_.end());
}

// The tag leaves both the Chosen state and chosen_ before the connection check, otherwise the
// search could still pass through it or take it as the root. If it was the root, the next entry of
// chosen_ takes over. Neighbours are disabled last, when the cut-off branches have been dealt
// with.
void DistrictsViewPanel::GiveBack(DistrictDataTag* tag) {
    tag->SetState(DistrictTagState::Enabled);
    RemoveChosen(tag);
    CheckNeighboursRootConnection(tag);
    DisableNeighbours(tag);
}

// Adds a district to the choice. With validation on, a tag that is not Enabled is silently turned
// away. The warning check and the texts come after the push because they work from the finished
// choice.
void DistrictsViewPanel::ChooseDistrict(DistrictDataTag* tag) {
    if (IsChosen(tag)) {
        Log::Error("ChosenDistricts.Contains(district)");
        return;
    }
    const bool validate = DevSection<ValidationConfig>().validateDistricts;
    if (validate && tag->TagState() != DistrictTagState::Enabled) return;
    // The first choice closes the whole map; EnableNeighbours below then reopens just the
    // districts next to it. This has to happen before the tag gets its Chosen state, which it
    // would otherwise overwrite.
    if (chosen_.empty() && validate)
        for (DistrictDataTag* t : availableDistricts) t->SetState(DistrictTagState::Disabled);
    tag->SetState(DistrictTagState::Chosen);
    // In a campaign the neighbours stay closed, since its districts come from the stage lists and
    // not from clicks.
    if (!isCampaing) EnableNeighbours(tag);
    chosen_.push_back(tag);
    DetermineTooMuchDistrictsWarningState();
    SetChosenDistrictsInfo();
    UpdateAreaList();
}

void DistrictsViewPanel::UpdateAreaList() {
    if (areaLeftList && areaLeftList->IsShown()) areaLeftList->UpdateList(availableDistricts);
}

// A click toggles a district: a chosen one goes to the view's UnmarkDistrict, another is chosen if
// it can be paid for. Spending the last points is allowed: with 30 available a price of 30 leaves
// 0 and passes, 31 is refused. A tag without data costs 0.
void DistrictsViewPanel::DistrictClicked(DistrictDataTag* tag) {
    if (!loaded || !tag) return;
    if (isCampaing && DevSection<ValidationConfig>().validateDistricts) return;
    if (IsChosen(tag)) {
        UnmarkDistrict(tag);
    } else if (AvailableCareerPoints() - (tag->DistrictsData ? tag->DistrictsData->CareerPoints() : 0) < 0) {
        OnRefusedClick();
        MenuServices::Sounds().WrongClick();
        StartRoutine(DistrictAnimation(tag));
        return;
    } else {
        ChooseDistrict(tag);
    }
    MenuServices::Sounds().ButtonClicked();
    if (IsNewGameView()) CalculateMinMaxCarierPointCost();
}

// Four steps of 0.2 seconds, 0.8 in all, switch the tag between two states while the points image
// goes half transparent, full, half transparent, full. The blinking counter covers overlapping
// refusals, so it reaches 0 only when the last one ends.
engine::Routine DistrictsViewPanel::DistrictAnimation(DistrictDataTag* tag) {
    ++blinking;
    const engine::Color remembered = careerPointsAvailableImage ? careerPointsAvailableImage->color
                                                                : engine::Color::White();
    for (int s : {0, 1, 0, 1}) {
        tag->SetState(static_cast<DistrictTagState>(s ^ 1));
        if (careerPointsAvailableImage) {
            engine::Color c = remembered;
            c.a = s == 1 ? 1.0f : 0.5f;
            careerPointsAvailableImage->color = c;
        }
        co_yield engine::WaitForSeconds{0.2f};
    }
    --blinking;
}

// For each chosen neighbour of the district given back, collects the chosen districts reachable
// from it; if the root is not among them, that neighbour is unmarked. In a chain A-B-C with root
// A, giving back B leaves C without a way to A, so C goes too.
void DistrictsViewPanel::CheckNeighboursRootConnection(DistrictDataTag* tag) {
    for (DistrictDataTag* n : tag->Neighbours()) {
        if (n->TagState() != DistrictTagState::Chosen) continue;
        // Tested inside the loop because UnmarkDistrict can shrink chosen_ between two neighbours,
        // and front() on an empty vector is undefined.
        if (chosen_.empty()) return;
        DistrictDataTag* root = chosen_.front();
        std::vector<DistrictDataTag*> branch{n};
        // The branch grows while it is walked, which makes this a breadth-first search; the index
        // stays valid when push_back reallocates, where an iterator would not.
        for (std::size_t i = 0; i < branch.size(); ++i)
            for (DistrictDataTag* m : branch[i]->Neighbours())
                if (m->TagState() == DistrictTagState::Chosen &&
                    std::find(branch.begin(), branch.end(), m) == branch.end())
                    branch.push_back(m);
        if (std::find(branch.begin(), branch.end(), root) == branch.end()) UnmarkDistrict(n);
    }
}

// Closes the open neighbours that no longer touch a chosen district. One that borders another
// chosen district stays open.
void DistrictsViewPanel::DisableNeighbours(DistrictDataTag* tag) {
    for (DistrictDataTag* n : tag->Neighbours()) {
        if (n->TagState() != DistrictTagState::Enabled) continue;
        const auto& own = n->Neighbours();
        if (std::none_of(own.begin(), own.end(), [](DistrictDataTag* m) { return m->TagState() == DistrictTagState::Chosen; }))
            n->SetState(DistrictTagState::Disabled);
    }
}

void DistrictsViewPanel::EnableNeighbours(DistrictDataTag* tag) {
    for (DistrictDataTag* n : tag->Neighbours())
        if (n->TagState() == DistrictTagState::Disabled) n->SetState(DistrictTagState::Enabled);
}

void DistrictsViewPanel::CheckMinimalCost() {
    for (DistrictDataTag* t : availableDistricts)
        if (t->DistrictsData && t->DistrictsData->CareerPoints() < initialCareerPoints) existsDistrictToBuy = true;
}

// Adds the tile share and the road share of the device's budgets, each rounded down. With 8008 MB
// the budgets are 2000 tiles and 280000 roads, so 1000 tiles and 140000 roads cost 50 + 50 = 100
// percent. At 4 MB the tile budget rounds to 0 and there is no answer, which avoids the division
// by zero.
std::optional<int64_t> DistrictsViewPanel::MemoryCostPercent(int64_t tiles, int64_t roads, int64_t memoryMb) {
    const int64_t tileBudget = TileBudget(memoryMb), roadBudget = RoadBudget(memoryMb);
    if (tileBudget <= 0 || roadBudget <= 0) return std::nullopt;
    return tiles * 100 / tileBudget + roads * 100 / roadBudget;
}

// Estimates the memory the chosen set needs and switches the warning. Tiles are counted over the
// one box around all chosen districts, so two small districts far apart cost the tiles between
// them as well.
void DistrictsViewPanel::DetermineTooMuchDistrictsWarningState() {
    int64_t tiles = 0, roads = 0;
    if (!chosen_.empty()) {
        // The box starts inverted, so the first district's bounds replace all four values.
        Bbox box{FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
        for (DistrictDataTag* t : chosen_) {
            const Bbox& b = t->DistrictsData->bbox;
            box.xMin = std::min(box.xMin, b.xMin);
            box.xMax = std::max(box.xMax, b.xMax);
            box.yMin = std::min(box.yMin, b.yMin);
            box.yMax = std::max(box.yMax, b.yMax);
            roads += t->DistrictsData->roads;
        }
        const GeoTiling tiling;
        const GeoTile nw = tiling.tileForLatLon(MercatorProjection::metersToLat(box.yMax),
                                                MercatorProjection::metersToLon(box.xMin), kTileZoom);
        const GeoTile se = tiling.tileForLatLon(MercatorProjection::metersToLat(box.yMin),
                                                MercatorProjection::metersToLon(box.xMax), kTileZoom);
        // Both corner tiles count, hence the + 1: a box 3 tile steps wide and 1 high covers 4 * 2
        // = 8 tiles. The absolute values keep the count right whichever way the tile rows run.
        tiles = (std::llabs(se.tx - nw.tx) + 1) * (std::llabs(se.ty - nw.ty) + 1);
    }
    const int memory = systemMemoryMb ? systemMemoryMb() : MenuServices::SystemMemoryMb();
    const std::optional<int64_t> cost = MemoryCostPercent(tiles, roads, memory);
    lastTileAmount = tiles;
    lastRoadAmount = roads;
    lastCostPercent = cost.value_or(0);
    Log::Info("Chosen districts tile amount " + std::to_string(tiles));
    Log::Info("Chosen districts roads amount " + std::to_string(roads));
    Log::Info("Chosen districts total percents cost " + std::to_string(lastCostPercent));
    if (!isCampaing && cost && *cost >= 100 && CanShowTooltipText()) {
        // At 100 percent or more the loaded game stops forcing an expansion, so the player is not
        // made to add districts the device may not hold.
        if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->forceAreaExpand = false;
        useTempMinCareerPoints = true;
        if (tooMuchDistrictsWarning) tooMuchDistrictsWarning->SetActive(true);
    } else {
        useTempMinCareerPoints = false;
        // Follows the cost only while there is no warning. Once the warning is on, it keeps the
        // cost from the last check without one.
        tempMinCareerPointsToSpend = costInCareerPoints;
        if (tooMuchDistrictsWarning) tooMuchDistrictsWarning->SetActive(false);
    }
}

// Finds the cheapest and dearest unchosen district next to the choice. If there is none, the
// bounds stay at INT32_MAX and INT32_MIN; the game's own maximum never falls below the configured
// obligation limit. The static copies are written only while a game is loaded.
void DistrictsViewPanel::CalculateMinMaxCarierPointCost() {
    int32_t lo = INT32_MAX, hi = INT32_MIN;
    for (DistrictDataTag* c : chosen_)
        for (DistrictDataTag* n : c->Neighbours()) {
            if (IsChosen(n) || !n->DistrictsData) continue;
            const int32_t price = n->DistrictsData->CareerPoints();
            lo = std::min(lo, price);
            hi = std::max(hi, price);
        }
    distictNeighberCostMinBase = lo;
    distictNeighberCostMaxBase = hi;
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) {
        game->distictNeighberCostMin = lo;
        game->distictNeighberCostMax =
            std::max(hi, DevSection<GameConfig>().careerPointsConfig.obligationNewDistrictLimit);
        distictNeighberCostMinBase2 = game->distictNeighberCostMin;
        distictNeighberCostMaxBase2 = game->distictNeighberCostMax;
    }
}

void DistrictsViewPanel::SetChosenDistrictsInfo() { SetStartButton(); }

void DistrictsViewPanel::ShowTooltip2(const std::string& t1, const std::string& t2, const std::string& t3,
                                      const std::string& t4) {
    if (!psedoTooltipText1) return;
    psedoTooltipText1->SetText(t1);
    if (psedoTooltipText2) {
        psedoTooltipText2->SetText(t2);
        psedoTooltipText2->color = engine::Color::White();
    }
    if (psedoTooltipText3) psedoTooltipText3->SetText(t3);
    if (psedoTooltipText4) psedoTooltipText4->SetText(t4);
}

// Clears the tooltip lines, except that the second goes back to the prompt to choose a starting
// area.
void DistrictsViewPanel::HideTooltip() {
    if (!psedoTooltipText1) return;
    psedoTooltipText1->SetText("");
    if (psedoTooltipText2) {
        psedoTooltipText2->SetText(LEManager::Get("text.descriptions.Choose starting area"));
        psedoTooltipText2->color = engine::Color::White();
    }
    if (psedoTooltipText3) psedoTooltipText3->SetText("");
    if (psedoTooltipText4) psedoTooltipText4->SetText("");
}

void DistrictsViewPanel::Deactivate() {
    if (canvas) canvas->SetActive(false);
    DestroyAreas();
}

// The routine is stopped before the lists are cleared, because it walks availableDistricts between
// frames. The tag pointers are dropped before the viewport destroys its areas, so none is left
// dangling here.
void DistrictsViewPanel::DestroyAreas() {
    HideTooltip();
    if (spawningDistrictsRoutine.IsRunning()) StopRoutine(spawningDistrictsRoutine);
    spawningDistrictsRoutine = {};
    spawnDistrictsWaitingForResult = false;
    chosen_.clear();
    availableDistricts.clear();
    loaded = false;
    if (districtsViewport) districtsViewport->DestroyAreas();
}

void DistrictsViewPanel::TabToggleWhenChoseDifficulty(bool on) {
    for (auto& w : tabTurnOffWhenChoseDificulty)
        if (w) w->SetActive(on);
}

void DistrictsViewPanel::RectTransformInfoActiveDeactive(bool on) {
    if (!rectTransformInfo) return;
    if (on) {
        rectTransformInfo->SetActive(true);
        return;
    }
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (h > 0 && w / h > 1) rectTransformInfo->SetActive(false);
}

void DistrictsViewPanel::OnStartActionStartBtn() {
    if (spawnDistrictsWaitingForResult) Log::Error(" this is very bad spawnDistrictsWaitingForResult=true");
    OnStartActionStartBtn2();
}

void DistrictsViewPanel::OnStartActionStartBtn2() { OnStartAction(); }

void DistrictsViewPanel::OnStartAction() {
    if (onStartAction) onStartAction();
    // The start action may have closed the view; the figure is read now.
    StartServices::menu.availablePointsStatic = AvailableCareerPoints();
}

// Picks the first unchosen neighbour and sends it through DistrictClicked, so prices and the
// campaign lock apply as for a real click. The click waits until the loops are left, since it
// changes chosen_ while they iterate over it. A refused pick leaves the choice unchanged, and the
// next pass tries the same district again.
void DistrictsViewPanel::AddNeighbersCheat(int count) {
    for (int pass = 0; pass < count; ++pass) {
        DistrictDataTag* pick = nullptr;
        for (DistrictDataTag* c : chosen_) {
            for (DistrictDataTag* n : c->Neighbours())
                if (!IsChosen(n)) {
                    pick = n;
                    break;
                }
            if (pick) break;
        }
        if (pick) DistrictClicked(pick);
    }
}

int32_t DistrictsViewPanel::CalculateAllDistrictPrice() const {
    int32_t sum = 0;
    for (DistrictDataTag* t : availableDistricts)
        if (t->DistrictsData) sum += t->DistrictsData->CareerPoints();
    return sum;
}

void DistrictsViewPanel::SetStartBtnTooltip(const std::string& text, bool enabled) {
    auto tip = std::make_shared<TooltipText>();
    tip->text = text;
    tip->HexTextColor = "#FFFFFF";
    tip->textSize = 12;
    tip->alignment = engine::TextAnchor::MiddleLeft;
    startBtnTooltipTriger.tooltip = tip;
    startBtnTooltipTriger.enabled = enabled;
}

// Available and used always add up to the total given: 100 points with a cost of 30 show as 70
// available and 30 used.
void DistrictsViewPanel::UpdateCareerTexts(int32_t totalPoints) {
    if (carrerPointsText) carrerPointsText->SetText(LEManager::GetFormat("text.descriptions.CareerPoints", totalPoints));
    if (carrerPointsAvailableText)
        carrerPointsAvailableText->SetText(
            LEManager::GetFormat("text.descriptions.CareerPointsAvailableSpecial", totalPoints - costInCareerPoints));
    if (carrerPointsUsedText)
        carrerPointsUsedText->SetText(
            LEManager::GetFormat("text.descriptions.CareerPointsUsedSpecial", costInCareerPoints));
}

void DistrictsViewPanel::OnDestroy() {
    // A newer view may already have taken this place in Awake; only the view still registered
    // clears it.
    if (current_ == this) current_ = nullptr;
    chosen_.clear();
    availableDistricts.clear();
}
