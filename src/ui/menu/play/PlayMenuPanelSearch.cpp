/*
 * Turns a name, a globe click, the device's location or a random pick into a web request, and its
 * answer into rows or a playable set of districts. Requests run as routines on the menu, which
 * Init must have set as host, and RunQuery replaces the one before. SetState shows the widget that
 * fits the current step. The clicked suggestion stays in chosenSuggestion, which names the
 * downloaded districts and keys their cache files. Districts that pass the checks go to
 * PlayMenu::ShowDistricts, except that a random place first becomes a row to click. A separate
 * routine proposes a city near the player.
 */
#include "ui/menu/play/PlayMenuPanelSearch.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/language/Lang.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/WebServiceConfig.h"
#include "app/config/ConfigFileWriter.h"
#include "engine/core/Component.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/geo/CoordinatesDistanceExtensions.h"
#include "foundation/geo/MercatorProjection.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/web/CitySearchCache.h"
#include "mapdata/web/CitySuggestion.h"
#include "model/game/NewGameChoices.h"
#include "ui/menu/escape/SavedGames.h"
#include "ui/menu/room/MenuEarth.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/menu/scene/MenuSplashController.h"
#include "ui/menu/widgets/MenuLabel.h"
#include "ui/toolkit/popup/PopUpWindow.h"

using engine::Log;

namespace {
const engine::Color kRow{0.16f, 0.22f, 0.32f, 1};
constexpr float kRowHeight = 56;

// Answers a reference, so assigning or resetting it changes the current new-game choices
// themselves.
std::optional<int64_t>& ChosenOsmId() { return NewGameChoices::Current().freeGameCitySugestionOsmId; }

double RealMilliseconds() { return engine::Time::realtimeSinceStartupAsDouble() * 1000.0; }

// A request's time for analytics: the milliseconds times 1000.
void ReportRequestTime(double startMs, const std::string& name, const std::string& label) {
    // Clamped at zero so that a time is never negative. A request begun at 1000 ms and answered at
    // 1250 ms took 250 ms and is reported as 250000.
    const double elapsed = std::max(0.0, RealMilliseconds() - startMs);
    MenuServices::Analytics().ReportEvent("ClientRequests", name, label, static_cast<int>(std::lround(elapsed * 1000)));
}

// A saved game this near the proposed city makes the proposal pointless.
constexpr double kSaveNearKilometres = 50;
}  // namespace

// ---- CitySuggestionTag ------------------------------------------------------------

std::string CitySuggestionTag::GetCityName(const CitySuggestion& city, const std::vector<std::string>& langs) {
    // The outer loop goes over the languages, so their order decides and not the order of the
    // city's tags: with langs {"de", "en"} and tags en, de the German tag is taken. The first
    // match ends the search even if its name is empty, and then the plain city name is used, not
    // the next language.
    const NameTag* found = nullptr;
    for (const std::string& lang : langs) {
        for (const NameTag& tag : city.nameTags)
            if (tag.lang == lang) {
                found = &tag;
                break;
            }
        if (found) break;
    }
    if (!found || found->name.empty() || found->name == city.name) return city.name;
    // The local name follows in brackets: a tag "Munich" for the city "München" gives "Munich
    // (München)". Equal names were answered above, so no name stands twice.
    return found->name + " (" + city.name + ")";
}

std::string CitySuggestionTag::RegionLine(const std::string& country, const std::string& region,
                                          const std::string& locSet) {
    // Only the "en-US" set puts the country before the region; with any other set the country is
    // left out of the line.
    if (locSet == "en-US") return fmt::format("{0}, {1}", country, region);
    return region;
}

namespace {
// The row's widgets under the panel's list: the flag, name and region on the
// left, the position and population on the right.
void BuildRow(CitySuggestionTag& tag, engine::Widget& list, const std::string& name) {
    tag.button = list.AddChild<engine::Button>(name);
    tag.button->color = kRow;
    tag.button->SetPreferredHeight(kRowHeight);
    // The flag starts 8 from the left edge and is 30 wide, so it ends at 38; the texts' left
    // margin of 46 leaves another 8 between them.
    tag.flagIcon = tag.button->AddChild<engine::Image>("Flag");
    tag.flagIcon->SetAnchors({0, 0.5f}, {0, 0.5f});
    tag.flagIcon->SetPivot({0, 0.5f});
    tag.flagIcon->SetSizeDelta({30, 20});
    tag.flagIcon->SetAnchoredPosition({8, 0});
    // The flag takes no pointer hits of its own, so a click on it counts for the row's button.
    tag.flagIcon->raycastTarget = false;
    tag.cityNameTxt = MenuLabel(*tag.button, "Name", "", 18, engine::TextAnchor::MiddleLeft);
    tag.cityNameTxt->SetWordWrap(false);
    // Name and region share the left 68 percent of the row, position and population the rest, and
    // both columns split at half the height. A change of 0.68 has to be made in all of these
    // anchors together.
    tag.cityNameTxt->SetAnchors({0, 0.5f}, {0.68f, 1});
    tag.cityNameTxt->Stretch(46, 0, 0, 2);
    tag.cityNameTxt->SetAnchors({0, 0.5f}, {0.68f, 1});
    tag.cityRegionTxt = MenuLabel(*tag.button, "Region", "", 12, engine::TextAnchor::MiddleLeft);
    tag.cityRegionTxt->SetWordWrap(false);
    tag.cityRegionTxt->Stretch(46, 2, 0, 0);
    tag.cityRegionTxt->SetAnchors({0, 0}, {0.68f, 0.5f});
    tag.cityPosTxt = MenuLabel(*tag.button, "Position", "", 12, engine::TextAnchor::MiddleRight);
    tag.cityPosTxt->SetWordWrap(false);
    tag.cityPosTxt->Stretch(0, 0, 8, 2);
    tag.cityPosTxt->SetAnchors({0.68f, 0.5f}, {1, 1});
    auto population = tag.button->AddChild<engine::Widget>("Population");
    population->Stretch(0, 2, 8, 0);
    population->SetAnchors({0.68f, 0}, {1, 0.5f});
    tag.cityPopulationObject = population;
    tag.cityPopulationTxt = MenuLabel(*population, "Text", "", 12, engine::TextAnchor::MiddleRight);
    tag.cityPopulationTxt->SetWordWrap(false);
    tag.cityPopulationTxt->Stretch();
}
}  // namespace

// Sets the tag up for a suggested city, which must not be null. Without a panel or its list no
// widgets are built, but the tag still knows its city and position and ChooseCity still works when
// there is a panel.
void CitySuggestionTag::Init(PlayMenuPanelSearch* panel, std::shared_ptr<CitySuggestion> city, bool cached) {
    panelSearch = panel;
    citySuggestion = std::move(city);
    districtsData = nullptr;
    fromCache = cached;
    // The system language goes before the game's, the same order Languages() gives, so the row and
    // the districts loaded later carry the same name.
    const std::string name = GetCityName(*citySuggestion, {Lang::GetSysLang(), Lang::GetGameLang()});
    if (panel && panel->suggestionContent) BuildRow(*this, *panel->suggestionContent, name);
    lat = citySuggestion->lat;
    lon = citySuggestion->lon;
    // Without a list BuildRow did not run, and every widget used below would be null.
    if (!button) return;
    cityNameTxt->SetText(name);
    cityRegionTxt->SetText(RegionLine(citySuggestion->country, citySuggestion->region, LEManager::CurrentLocSet()));
    // A missing population hides the whole field, so the row does not show a zero or an empty
    // number.
    const bool hasPopulation = citySuggestion->population != nullptr;
    cityPopulationObject->SetActive(hasPopulation);
    if (hasPopulation) cityPopulationTxt->SetText(std::to_string(citySuggestion->population->value));
    cityPosTxt->SetText(MercatorProjection::LatLonToString(lat, lon));
    flagIcon->SetSprite(CountryFlagSprite(citySuggestion->iso));
    flagIcon->color = engine::Color::White();
    // The handlers keep this tag's address, so the tag must not move while its button lives. The
    // panel holds its rows by unique_ptr for that reason: the vector may grow without moving a
    // tag.
    ButtonAssignment::Assign(*button, [this] { ChooseCity(); });
    button->On(engine::PointerEventType::Enter).AddListener([this](const engine::PointerEventData&) {
        if (panelSearch) panelSearch->ShowOnEarth(lat, lon);
    });
    button->On(engine::PointerEventType::Exit).AddListener([this](const engine::PointerEventData&) {
        if (panelSearch) panelSearch->EarthIdle();
    });
}

// Sets the tag up for districts that are already downloaded, as for a random place. They must not
// be null, since their name and position are read at once. citySuggestion is cleared, which is how
// ChooseCity tells the two kinds apart.
void CitySuggestionTag::Init(PlayMenuPanelSearch* panel, std::shared_ptr<DistrictsData> districts) {
    panelSearch = panel;
    citySuggestion = nullptr;
    districtsData = std::move(districts);
    fromCache = false;
    if (panel && panel->suggestionContent) BuildRow(*this, *panel->suggestionContent, districtsData->name);
    lat = districtsData->lat;
    lon = districtsData->lon;
    if (!button) return;
    // The set's country and flag are taken from its first district; with no districts the region
    // line stays empty and the flag is looked up with an empty code.
    const std::vector<std::shared_ptr<DistrictBounds>> areas = districtsData->Districts();
    cityNameTxt->SetText(districtsData->name);
    cityRegionTxt->SetText(areas.empty() ? std::string() : areas.front()->country);
    cityPopulationObject->SetActive(false);
    cityPosTxt->SetText(MercatorProjection::LatLonToString(lat, lon));
    flagIcon->SetSprite(CountryFlagSprite(areas.empty() ? std::string() : areas.front()->isoCode));
    flagIcon->color = engine::Color::White();
    ButtonAssignment::Assign(*button, [this] { ChooseCity(); });
}

// A suggestion still needs its districts, from the cache or the web; a row that already holds them
// goes straight to the district view.
void CitySuggestionTag::ChooseCity() {
    if (!panelSearch) return;
    if (citySuggestion) panelSearch->GetDistrictsDataSuggestion(citySuggestion);
    else if (districtsData) panelSearch->ShowDistrictsData(districtsData);
}

// Removes a recent city from the disk and the list. It does nothing for rows fresh from the web or
// made from districts, as fromCache is false there. Only the suggestion's file goes; the districts
// cached for the same id stay.
void CitySuggestionTag::Delete() {
    if (!fromCache || !citySuggestion || !panelSearch) return;
    const std::string path =
        CitySearchCache::FilePath(panelSearch->userDir, CitySearchCache::SUGGESTIONS_DIRECTORY, citySuggestion->osmId);
    // With an error_code the removal does not throw, and a file that is already gone is no error,
    // so its row is still removed. On a real error the row stays, in step with the file.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) {
        Log::Warning("Error when trying to delete file: " + path + " - " + ec.message());
        return;
    }
    // This destroys the tag itself, so nothing may use its members after the call.
    panelSearch->RemoveRow(this);
}

// ---- PlayMenuPanelSearch ------------------------------------------------------------

void PlayMenuPanelSearch::Init(PlayMenu* menu) {
    PlayMenuPanelPackagedCities::Init(menu);
    // Must be set before SuggestCityToPlayer, which starts its routine on the host and gives up
    // without one.
    host = menu;
    // A folder set before Init is kept; only an empty one is replaced by the user's default
    // folder.
    if (userDir.empty()) userDir = engine::Paths::UserDir();
    // An exception in this block is logged and skips the rest of it, yet the cache folders are
    // still created and the state still set below, so the panel can open.
    try {
        webServiceManager->InitializeAddresses();
        SuggestCityToPlayer();
        if (searchBtn) ButtonAssignment::Assign(*searchBtn, [this] { SearchByName(); });
        if (searchByLoc) ButtonAssignment::Assign(*searchByLoc, [this] { GetDistrictsDataByLocation(); });
        if (randomBtn) ButtonAssignment::Assign(*randomBtn, [this] { SearchRandomPlace(); });
        if (searchInput) searchInput->onSubmit.AddListener([this](const std::string&) { SearchByName(); });
    } catch (const std::exception& e) {
        Log::Error(std::string("try catchPlayMenuPanelSearch error ") + e.what());
    }
    CitySearchCache::CreateFolders(userDir);
    SetState(CurrentState::NONE);
}

// The globe starts taking clicks before the list is filled with the remembered random place or the
// recent cities.
void PlayMenuPanelSearch::Activate(PlayMenuPanel* from) {
    PlayMenuPanelPackagedCities::Activate(from);
    ListenToGlobe(true);
    LoadSuggestions();
}

void PlayMenuPanelSearch::Deactivate() {
    PlayMenuPanelPackagedCities::Deactivate();
    ListenToGlobe(false);
}

void PlayMenuPanelSearch::ListenToGlobe(bool accept) {
    // There may be no globe, and then the panel works without clicks on it.
    GlobeClicker* globe = GlobeClicker::instance();
    if (!globe) return;
    globe->AcceptsClicks = accept;
    // The subscription outlives the closing of the panel and only AcceptsClicks is switched.
    // Without the Connected check each reopening would add a handler and one click would start
    // several searches.
    if (accept && !globeClicks_.Connected())
        globeClicks_ = globe->OnClickLatLon.Subscribe([this](float lat, float lon) { GlobeClickedLatLon(lat, lon); });
}

void PlayMenuPanelSearch::Back() {
    PlayMenuPanelPackagedCities::Back();
    // Going back forgets the random place; otherwise LoadSuggestions would show it again at the
    // next opening instead of the recent cities.
    randomizedPlace = nullptr;
    ResetPanel();
}

// Brings the panel back to its empty state: no bar, rows, text or chosen city, and no routine that
// could still fill it.
void PlayMenuPanelSearch::ResetPanel() {
    SetState(CurrentState::NONE);
    RemoveRows();
    // The input and the toggle are reset without notice, so their listeners do not take the reset
    // for the player's doing.
    if (searchInput) searchInput->SetTextWithoutNotify("");
    if (smallCity) smallCity->SetIsOnWithoutNotify(false);
    chosenSuggestion = nullptr;
    StopQueries();
}

// Shows the one widget that belongs to the state and hides the others. NONE is not in the table,
// so it hides all of them. A widget that was not built is skipped.
void PlayMenuPanelSearch::SetState(CurrentState value) {
    state = value;
    const std::pair<CurrentState, engine::Widget*> shown[] = {
        {CurrentState::SEARCHING, searchingBar.get()}, {CurrentState::DOWNLOADING, downloadingBar.get()},
        {CurrentState::ERROR, errorBar.get()},         {CurrentState::SUGGESTIONS, suggestionPanel.get()},
        {CurrentState::NOT_FOUND, notFoundBar.get()},  {CurrentState::TO_SMALL, toSmallBar.get()}};
    for (const auto& [which, widget] : shown)
        if (widget) widget->SetActive(which == value);
    Log::Info(fmt::format("City search state {}", static_cast<int>(value)));
}

void PlayMenuPanelSearch::Submit() { SearchByName(); }

// Starts a query in place of the one still running, so an older answer cannot overwrite a newer
// one. It must not be called from inside the running query, which would be stopping itself; a
// routine that needs a follow-up yields it instead, as RandomPlaceRoutine does.
void PlayMenuPanelSearch::RunQuery(engine::Routine routine) {
    if (!host) return;
    if (runningQuery_) host->StopRoutine(runningQuery_);
    // A search started meanwhile wins over the location still awaited.
    if (locationQuery_) host->StopRoutine(locationQuery_);
    locationQuery_ = {};
    runningQuery_ = host->StartRoutine(std::move(routine));
}

// Unlike RunQuery this also ends the city proposal. The handles are cleared even without a host,
// so no later call stops a routine by an old handle.
void PlayMenuPanelSearch::StopQueries() {
    for (engine::RoutineHandle* handle : {&runningQuery_, &locationQuery_, &proposal_}) {
        if (host && *handle) host->StopRoutine(*handle);
        *handle = {};
    }
}

PlayMenuPanelSearch::~PlayMenuPanelSearch() { StopLocation(); }

void PlayMenuPanelSearch::StopLocation() {
    // Only a service that WaitForLocation started is stopped, and only once; a panel that never
    // asked for the location leaves it alone.
    if (!locationStarted_) return;
    locationStarted_ = false;
    MenuServices::Location().Stop();
}

// The order matters: GetCityName takes the first of these languages that has a tag.
std::vector<std::string> PlayMenuPanelSearch::Languages() const { return {Lang::GetSysLang(), Lang::GetGameLang()}; }

// Serves both the search button and the input's submit. An empty text leaves the running query and
// the shown rows as they are.
void PlayMenuPanelSearch::SearchByName() {
    const std::string name = searchInput ? searchInput->text() : std::string();
    if (name.empty()) return;
    const bool small = smallCity && smallCity->isOn();
    // The request works on copies of the client, the text and the toggle, so what the player
    // changes while it waits does not alter it.
    auto client = webServiceManager;
    RunQuery(Search([client, name, small](WebServiceManagerRoutines::ResponsePtr r) {
        return client->TranslateByNameService(name, small, r);
    }, "translateName"));
}

// Used by a click on the globe and by the device's location once it is known; the answer is listed
// like that of a search by name.
void PlayMenuPanelSearch::SearchByLatLon(float lat, float lon) {
    const bool small = smallCity && smallCity->isOn();
    auto client = webServiceManager;
    RunQuery(Search([client, small, lat, lon](WebServiceManagerRoutines::ResponsePtr r) {
        return client->TranslateByLocService(small, lat, lon, r);
    }, "translateLatLon"));
}

void PlayMenuPanelSearch::SearchByIp() {
    const bool small = smallCity && smallCity->isOn();
    auto client = webServiceManager;
    RunQuery(Search([client, small](WebServiceManagerRoutines::ResponsePtr r) {
        return client->TranslateByIpService(small, r);
    }, "translateIp"));
}

// Makes the same request that RandomPlaceRoutine falls back to, but as a query of its own.
void PlayMenuPanelSearch::GenerateRandomPlace() {
    const bool small = smallCity && smallCity->isOn();
    auto client = webServiceManager;
    RunQuery(Search([client, small](WebServiceManagerRoutines::ResponsePtr r) {
        return client->RandomSuggestion(small, r);
    }, "randomSuggestion"));
}

// The common path of the suggestion requests: send, time, parse, then show rows, "not found" or an
// error. The parameters are taken by value because the routine outlives the call; references to
// the callers' temporaries would dangle after the first co_yield.
engine::Routine PlayMenuPanelSearch::Search(std::function<engine::Routine(WebServiceManagerRoutines::ResponsePtr)> request,
                                            std::string analyticTag) {
    const bool small = smallCity && smallCity->isOn();
    const double startMs = RealMilliseconds();
    SetState(CurrentState::SEARCHING);
    // The request fills this shared response while the routine is suspended; it is read only after
    // the co_yield returns.
    auto response = std::make_shared<WebServiceManagerRoutines::Response>();
    co_yield request(response);
    ReportRequestTime(startMs, analyticTag, small ? "withSmallCities" : "withoutSmallCities");
    std::string error;
    std::shared_ptr<SuggestionList> list;
    // From here on either list is set, or error tells why there is none.
    if (response->code != WebServiceManager::ResponseCode::PASS || !response->request)
        error = "no answer" + (response->request ? ": " + response->request->error : std::string());
    else
        list = CitySearchCache::ParseSuggestions(response->request->text(), &error);
    if (list && list->status == ResponseStatus::NOT_FOUND) {
        SetState(CurrentState::NOT_FOUND);
        co_return;
    }
    // An OK answer without cities does not count as success: it falls through and is logged as its
    // status with "0 cities", and the error bar shows.
    if (list && list->status == ResponseStatus::OK && !list->cities.empty()) {
        TranslateResponse(list->cities, false);
        co_return;
    }
    if (list) error = "status " + std::to_string(static_cast<int>(list->status)) + ", " +
                      std::to_string(list->cities.size()) + " cities";
    Log::Warning("Translate service failed (" + analyticTag + "): " + error);
    SetState(CurrentState::ERROR);
}

// Keeps only the cities with the lowest langScore, then puts those nearest to the player first.
// With scores 2, 1, 1 the first city is dropped and the other two are sorted.
std::vector<std::shared_ptr<CitySuggestion>> PlayMenuPanelSearch::OrderAnswer(
    std::vector<std::shared_ptr<CitySuggestion>> cities, float playerLat, float playerLon) {
    // Null entries go first, since front() and the loops below read each city without a check.
    cities.erase(std::remove(cities.begin(), cities.end(), nullptr), cities.end());
    if (cities.empty()) return cities;
    int32_t best = cities.front()->langScore;
    for (const auto& c : cities) best = std::min(best, c->langScore);
    cities.erase(std::remove_if(cities.begin(), cities.end(), [best](const auto& c) { return c->langScore != best; }),
                 cities.end());
    // A coordinate of 1000 or more lies outside any latitude or longitude and stands for an
    // unknown position; the cities then keep the order of the answer.
    if (playerLat < 1000 && playerLon < 1000) {
        // Squared degrees are enough for comparing. For a player at (50, 20) a city at (52, 21)
        // gets 4 + 1 = 5 and one at (50, 19) gets 1, so the second comes first. The stable sort
        // leaves equal distances in the answer's order.
        auto distance = [&](const CitySuggestion& c) {
            return (playerLat - c.lat) * (playerLat - c.lat) + (playerLon - c.lon) * (playerLon - c.lon);
        };
        std::stable_sort(cities.begin(), cities.end(),
                         [&](const auto& a, const auto& b) { return distance(*a) < distance(*b); });
    }
    return cities;
}

// Replaces the rows with the given cities. Cached ones keep the order in which they were listed,
// and their tags are marked so that Delete works on them.
void PlayMenuPanelSearch::TranslateResponse(std::vector<std::shared_ptr<CitySuggestion>> cities, bool fromCache) {
    RemoveRows();
    SetState(CurrentState::SUGGESTIONS);
    if (!fromCache) {
        const PlayerConfig& player = Config::instance().playerConfig;
        cities = OrderAnswer(std::move(cities), player.lat, player.lon);
    }
    for (const auto& city : cities) {
        // Cached cities did not pass through OrderAnswer, which drops the nulls of a web answer.
        if (!city) continue;
        auto row = std::make_unique<CitySuggestionTag>();
        row->Init(this, city, fromCache);
        suggestionRows.push_back(std::move(row));
    }
    Log::Info(fmt::format("City suggestions shown: {}{}", suggestionRows.size(), fromCache ? " recent" : ""));
}

// The button belongs to the list and not to the tag, so clearing the tags alone would leave
// buttons whose handlers point to tags that are gone.
void PlayMenuPanelSearch::RemoveRows() {
    for (auto& row : suggestionRows)
        if (row->button) row->button->Destroy();
    suggestionRows.clear();
}

void PlayMenuPanelSearch::RemoveRow(CitySuggestionTag* row) {
    // Looks the row up by address; one that is no longer in the list is ignored.
    auto it = std::find_if(suggestionRows.begin(), suggestionRows.end(), [row](const auto& r) { return r.get() == row; });
    if (it == suggestionRows.end()) return;
    if ((*it)->button) (*it)->button->Destroy();
    suggestionRows.erase(it);
}

// Adds to the rows without clearing them, so the callers remove the old ones first.
void PlayMenuPanelSearch::AddRandomPlaceRow(std::shared_ptr<DistrictsData> districts) {
    auto row = std::make_unique<CitySuggestionTag>();
    row->Init(this, std::move(districts));
    suggestionRows.push_back(std::move(row));
}

void PlayMenuPanelSearch::LoadSuggestions() {
    // A random place found earlier wins over the recent cities until Back forgets it, so the
    // player finds it again on returning from the district view.
    if (randomizedPlace) {
        RemoveRows();
        SetState(CurrentState::SUGGESTIONS);
        AddRandomPlaceRow(randomizedPlace);
        return;
    }
    std::vector<std::string> failures;
    std::vector<CitySearchCache::Listed> listed = CitySearchCache::ListSuggestions(userDir, &failures);
    for (const std::string& failure : failures) Log::Warning("Error during loading city suggestion file: " + failure);
    // With no recent cities the state and the rows stay as they were, and no empty list is opened.
    if (listed.empty()) return;
    std::vector<std::shared_ptr<CitySuggestion>> cities;
    for (auto& entry : listed) cities.push_back(entry.city);
    TranslateResponse(std::move(cities), true);
}

void PlayMenuPanelSearch::SearchRandomPlace() { RunQuery(RandomPlaceRoutine()); }

// Asks for the id of a random place, then for its districts. If the answer is no usable id, it
// searches for random suggestions instead.
engine::Routine PlayMenuPanelSearch::RandomPlaceRoutine() {
    SetState(CurrentState::SEARCHING);
    auto response = std::make_shared<WebServiceManagerRoutines::Response>();
    co_yield webServiceManager->RandomPlace(response);
    std::string text = response->request && response->code == WebServiceManager::ResponseCode::PASS
                           ? response->request->text()
                           : std::string();
    // The id may come as a quoted string: "1234" with its quotes, escaped or not, becomes 1234.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\\' || c == '"'; }), text.end());
    int64_t id = 0;
    const char* end = text.data() + text.size();
    // The whole text must be one number. For "12ab" the parse succeeds with 12 but stops before
    // the end, so ptr differs from end and the fallback runs.
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    // The follow-up runs inside this routine, so it is the one query running.
    if (text.empty() || ec != std::errc() || ptr != end) {
        const bool small = smallCity && smallCity->isOn();
        auto client = webServiceManager;
        co_yield Search([client, small](WebServiceManagerRoutines::ResponsePtr r) {
            return client->RandomSuggestion(small, r);
        }, "randomSuggestion");
        co_return;
    }
    ChosenOsmId() = id;
    auto districts = std::make_shared<WebServiceManagerRoutines::Response>();
    // The same response object goes to the request, which fills it, and to GetDistrictsData, which
    // reads it. The final true turns the result into a row and does not open it.
    co_yield GetDistrictsData(webServiceManager->DistrictsFromLocationService(id, districts), districts, "RandomPlace",
                              true);
}

void PlayMenuPanelSearch::GetDistrictsDataByIp() {
    // With no chosen city the districts keep the name they came with and are not cached.
    chosenSuggestion = nullptr;
    auto response = std::make_shared<WebServiceManagerRoutines::Response>();
    RunQuery(GetDistrictsData(webServiceManager->DistrictsFromIpService(response), response, "IpToDistricts", false));
}

// Both the city and its id must be set before the query starts: GetDistrictsData reads
// chosenSuggestion after the download to name and cache the districts.
void PlayMenuPanelSearch::GetDistrictsDataSuggestion(std::shared_ptr<CitySuggestion> city) {
    if (!city) return;
    chosenSuggestion = city;
    ChosenOsmId() = city->osmId;
    // A cache hit has already opened the district view, so no request follows. The skipCache
    // setting forces the download.
    if (!DevSection<WebServiceConfig>().skipCache && LoadDistrictsDataFromCache(city->osmId, city)) return;
    auto response = std::make_shared<WebServiceManagerRoutines::Response>();
    RunQuery(GetDistrictsData(webServiceManager->DistrictsFromLocationService(city->osmId, response), response,
                              "LocToDistricts", false));
}

// One district with more than minRoads roads makes the city playable. With a minimum of 100, a
// district of 100 is not enough and one of 101 is. A city without districts is TO_SMALL.
PlayMenuPanelSearch::DistrictsVerdict PlayMenuPanelSearch::JudgeDistricts(const DistrictsData& districts,
                                                                          int32_t minRoads) {
    if (districts.status == ResponseStatus::NOT_FOUND) return DistrictsVerdict::NOT_FOUND;
    for (const auto& area : districts.Districts())
        if (area->roads > minRoads) return DistrictsVerdict::PLAYABLE;
    return DistrictsVerdict::TO_SMALL;
}

// Waits for the request, checks its answer and hands the districts on. Each problem ends in a
// state of its own: NOT_FOUND, TO_SMALL, or ERROR for anything thrown in the block below.
engine::Routine PlayMenuPanelSearch::GetDistrictsData(engine::Routine request,
                                                      WebServiceManagerRoutines::ResponsePtr response, std::string label,
                                                      bool randomPlace) {
    const double startMs = RealMilliseconds();
    SetState(CurrentState::DOWNLOADING);
    co_yield std::move(request);
    // The bar gives way to the list before the answer is checked, so on success the rows are there
    // when the player comes back; the failing paths set their own state after this.
    SetState(CurrentState::SUGGESTIONS);
    ReportRequestTime(startMs, label, "");
    try {
        if (response->code != WebServiceManager::ResponseCode::PASS || !response->request)
            throw std::runtime_error("no answer" + (response->request ? ": " + response->request->error : std::string()));
        std::string error;
        std::shared_ptr<DistrictsData> districts = CitySearchCache::ParseDistricts(response->request->text(), &error);
        if (!districts) throw std::runtime_error(error);
        // Tested before the general status check, which would report a missing city as a service
        // error.
        if (districts->status == ResponseStatus::NOT_FOUND) {
            SetState(CurrentState::NOT_FOUND);
            co_return;
        }
        // A service error is told as one, not as a city too small to play.
        if (districts->status != ResponseStatus::OK)
            throw std::runtime_error(fmt::format("District data status was not OK (status = {0})",
                                                 districts->status == ResponseStatus::ERROR ? "ERROR" : "unknown") +
                                     (districts->error.empty() ? "" : ": " + districts->error));
        const int32_t minRoads = DevSection<GameConfig>().careerPointsConfig.startingDistrictsMinRoads;
        if (JudgeDistricts(*districts, minRoads) == DistrictsVerdict::TO_SMALL) {
            SetState(CurrentState::TO_SMALL);
            co_return;
        }
        if (randomPlace) {
            // Kept so that LoadSuggestions can show the place again at the next opening. The
            // player starts it by clicking the row, which calls ShowDistrictsData.
            randomizedPlace = districts;
            RemoveRows();
            SetState(CurrentState::SUGGESTIONS);
            AddRandomPlaceRow(districts);
            co_return;
        }
        if (chosenSuggestion) {
            // The districts take the name the player saw in the row. For a fake set the first
            // district also gets the city's own name, without the translated form.
            districts->name = CitySuggestionTag::GetCityName(*chosenSuggestion, Languages());
            const auto areas = districts->Districts();
            if (districts->fake && !areas.empty()) areas.front()->name = chosenSuggestion->name;
        }
        if (playMenu) playMenu->CampaignPlay = false;
        // Saved after the renaming, so the file holds the shown name, and before ShowDistricts
        // hands the set to the menu.
        SaveToCache(*districts);
        Log::Info(fmt::format("City districts downloaded: {} ({} districts)", districts->name, districts->Districts().size()));
        if (playMenu) playMenu->ShowDistricts(districts);
    } catch (const std::exception& e) {
        Log::Warning(fmt::format("{0} service failed: {1}", label, e.what()));
        SetState(CurrentState::ERROR);
    }
}

void PlayMenuPanelSearch::ShowDistrictsData(std::shared_ptr<DistrictsData> districts) {
    // Clears the suggestion and the id of an earlier choice, so that neither is tied to these
    // districts. This happens even when there is nothing to show.
    chosenSuggestion = nullptr;
    ChosenOsmId().reset();
    if (!playMenu || !districts) return;
    playMenu->CampaignPlay = false;
    playMenu->ShowDistricts(std::move(districts));
}

void PlayMenuPanelSearch::ShowOnEarth(float lat, float lon) { MenuServices::Globe().ShowPlace(lat, lon); }
void PlayMenuPanelSearch::EarthIdle() { MenuServices::Globe().Idle(); }

void PlayMenuPanelSearch::GlobeClickedLatLon(float lat, float lon) {
    // The subscription stays alive while the panel is closed, so a click that arrives then is
    // dropped here.
    if (!playMenu || !playMenu->IsCurrentPanel(this)) return;
    ShowOnEarth(lat, lon);
    SearchByLatLon(lat, lon);
}

// ---- the device's location ---------------------------------------------------------

engine::Routine PlayMenuPanelSearch::WaitForLocation(std::shared_ptr<bool> running) {
    IDeviceLocation& location = MenuServices::Location();
    // The flag set next to the start lets StopLocation end the service later, even if this routine
    // is stopped halfway.
    location.Start();
    locationStarted_ = true;
    using Status = IDeviceLocation::Status;
    Status status = location.CurrentStatus();
    // Waits at most 20 times one second, and only while the service is stopped or starting.
    // RUNNING or FAILED ends the wait at once.
    for (int waits = 0; waits < 20 && (status == Status::STOPPED || status == Status::INITIALISING); ++waits) {
        co_yield engine::WaitForSeconds{1};
        status = location.CurrentStatus();
    }
    if (status == Status::FAILED) {
        Log::Info("Unable to determine device location");
        co_return;
    }
    // Still stopped or starting after the last wait. The caller's flag is set only past this
    // point, so it stays false on both failures.
    if (status != Status::RUNNING) {
        Log::Info("Timed out");
        co_return;
    }
    *running = true;
}

void PlayMenuPanelSearch::GetDistrictsDataByLocation() {
    IDeviceLocation& location = MenuServices::Location();
    // The answer to the permission request is not awaited here; the location search starts at once
    // and has the service's own waiting time to succeed.
    if (!location.HasCoarsePermission()) location.RequestCoarsePermission();
    // Its own routine, not RunQuery's: the search it ends with goes through
    // RunQuery, and a search started while it waits stops it.
    if (!host) return;
    // A second press starts the wait anew, so two location searches never run side by side.
    if (locationQuery_) host->StopRoutine(locationQuery_);
    locationQuery_ = host->StartRoutine(LocationSearch());
}

engine::Routine PlayMenuPanelSearch::LocationSearch() {
    // The nested routine reports through this shared flag, which lives as long as either routine
    // needs it.
    auto running = std::make_shared<bool>(false);
    co_yield WaitForLocation(running);
    if (!*running) co_return;
    const IDeviceLocation& location = MenuServices::Location();
    Log::Info("Device location: " + MercatorProjection::LatLonToString(location.Latitude(), location.Longitude()));
    // The search's RunQuery must not stop this routine, which ends with it.
    locationQuery_ = {};
    SearchByLatLon(location.Latitude(), location.Longitude());
}

void PlayMenuPanelSearch::SuggestCityToPlayer() {
    // The player's option turns the proposal off before any permission is asked for or the
    // location service is started.
    if (Config::instance().playerConfig.options.gameplay.dontShowSuggestedCityPopUp || !host) return;
    if (proposal_) host->StopRoutine(proposal_);
    proposal_ = host->StartRoutine(CityProposal());
}

// Finds the player's city in the background and proposes it. Each failure ends the routine with at
// most a log line, as the player did not ask for this search.
engine::Routine PlayMenuPanelSearch::CityProposal() {
    IDeviceLocation& location = MenuServices::Location();
    if (!location.HasCoarsePermission()) {
        location.RequestCoarsePermission();
        // Looks for the permission once a second. The check after the eleventh second is the last;
        // without the permission by then the routine gives up.
        for (int waits = 1;; ++waits) {
            co_yield engine::WaitForSeconds{1};
            if (location.HasCoarsePermission()) break;
            if (waits >= 11) {
                Log::Error("StartLocationService2 count > 10 wait 10 second you not give premision end");
                co_return;
            }
        }
    }
    auto running = std::make_shared<bool>(false);
    co_yield WaitForLocation(running);
    if (!*running) co_return;
    // Silent: no status bar, no timing.
    const bool small = smallCity && smallCity->isOn();
    auto response = std::make_shared<WebServiceManagerRoutines::Response>();
    co_yield webServiceManager->TranslateByLocService(small, location.Latitude(), location.Longitude(), response);
    // The dialog's texts come from LEManager, so the routine waits until the languages are loaded.
    co_yield engine::WaitUntil([] { return LEManager::IsInitialized; });
    std::string error;
    std::shared_ptr<SuggestionList> list;
    if (response->code != WebServiceManager::ResponseCode::PASS || !response->request)
        error = "no answer" + (response->request ? ": " + response->request->error : std::string());
    else
        list = CitySearchCache::ParseSuggestions(response->request->text(), &error);
    if (list && list->status == ResponseStatus::NOT_FOUND) co_return;
    std::shared_ptr<CitySuggestion> best;
    // Takes the first city of the answer that is not null; the answer is not reordered by
    // OrderAnswer here.
    if (list && list->status == ResponseStatus::OK)
        for (const auto& city : list->cities)
            if (city) {
                best = city;
                break;
            }
    if (!best) {
        // A parsed list has left error empty, so the reason is made from its status.
        if (list) error = "status " + std::to_string(static_cast<int>(list->status)) + ", no city";
        Log::Warning("Translate service failed (city proposal): " + error);
        co_return;
    }
    // The dialog waits for the menu's cover to go, which lets no click through;
    // shown a frame after, it follows the menu's "shown" line in every run.
    co_yield engine::WaitWhile(&MenuSplashController::Covering);
    co_yield nullptr;
    ProposeCity(best);
}

// Answers the first save within the distance in list order, not the nearest one; a save at exactly
// the limit counts. Null entries are skipped, and null is the answer when none is near.
std::shared_ptr<SavesData::SaveData> PlayMenuPanelSearch::SaveNear(
    const std::vector<std::shared_ptr<SavesData::SaveData>>& saves, float lat, float lon, double kilometres) {
    for (const auto& save : saves)
        if (save && CoordinatesDistanceExtensions::DistanceTo({save->lat, save->lon}, {lat, lon}) <= kilometres)
            return save;
    return nullptr;
}

void PlayMenuPanelSearch::ProposeCity(std::shared_ptr<CitySuggestion> city) {
    Config& config = Config::instance();
    // The position is stored even if no dialog follows, because OrderAnswer sorts later searches
    // by it. It is the found city's position, not the device's exact one.
    config.playerConfig.lat = city->lat;
    config.playerConfig.lon = city->lon;
    config.SavePlayerConfig();
    // The player may have opened another panel during the waits; the proposal is then dropped and
    // does not cover it.
    if (!playMenu || !playMenu->IsCurrentPanel(&playMenu->mainPanel)) return;
    if (playMenu->loadGamePanel)
        if (auto save = SaveNear(playMenu->loadGamePanel->GetSaves(), city->lat, city->lon, kSaveNearKilometres)) {
            Log::Info(fmt::format(
                "Player have save '{0}' close to his world position, suggested city popup will not be displayed",
                save->fileName));
            return;
        }
    Log::Info("City proposed: " + city->name);
    std::string text;
    // The pattern comes from a language file, so it may not fit the single argument; the dialog
    // then shows the bare city name.
    try {
        text = fmt::format(fmt::runtime(LEManager::Get("text.descriptions.City Suggestion")), city->name);
    } catch (const fmt::format_error&) {
        text = city->name;
    }
    PopUpWindow::CreatePopUpWindow(
        playMenu->GetPlayMenuCanvas(), text,
        [this, city] {
            if (!playMenu) return;
            // The panel is opened first because a cached city opens the district view at once, and
            // a later SetPanel would replace that view again.
            playMenu->SetPanel(this, &playMenu->mainPanel);
            GetDistrictsDataSuggestion(city);
        },
        [] {}, {}, LEManager::Get("text.descriptions.Yes"), LEManager::Get("text.descriptions.No"), "", "", "", true,
        true);
    PopUpWindow::ShowToggle();
}

// ---- caches -------------------------------------------------------------------------

void PlayMenuPanelSearch::SaveCitySuggestion() {
    // Writes the chosen city's file, which LoadSuggestions lists among the recent cities at the
    // next opening. A failure is only logged and the game goes on.
    if (!chosenSuggestion) return;
    std::string error;
    if (!CitySearchCache::SaveCitySuggestion(userDir, *chosenSuggestion, &error))
        Log::Warning("Error when trying to save city suggestion: " + error);
}

void PlayMenuPanelSearch::SaveToCache(const DistrictsData& districts) {
    // Only a chosen city's districts are kept: those of the network location
    // or of a random-place row are not.
    if (!chosenSuggestion) return;
    std::string error;
    // Keyed by the suggestion's id, the same id LoadDistrictsDataFromCache reads by when the city
    // is chosen again.
    if (!CitySearchCache::SaveDistricts(userDir, chosenSuggestion->osmId, districts, &error))
        Log::Warning("Error when trying to save districts data: " + error);
    SaveCitySuggestion();
}

// Opens the district view from the cached file and answers true, or answers false so that the
// caller downloads the districts.
bool PlayMenuPanelSearch::LoadDistrictsDataFromCache(int64_t osmId, std::shared_ptr<CitySuggestion> city) {
    std::string error;
    std::shared_ptr<DistrictsData> districts = CitySearchCache::ReadDistricts(userDir, osmId, &error);
    if (!districts) {
        // An empty error means there was simply nothing to read and is not logged; only a file
        // that could not be read gives a warning.
        if (!error.empty()) Log::Warning("Error during loading districts data file: " + std::to_string(osmId) + " - " + error);
        return false;
    }
    if (city) {
        chosenSuggestion = city;
        // Named afresh, since the file carries the name from the time of saving and the language
        // may have changed since.
        districts->name = CitySuggestionTag::GetCityName(*city, Languages());
    }
    if (playMenu) playMenu->CampaignPlay = false;
    // The suggestion is written again on each use of the cache, so its file is there even if it
    // had been deleted from the list.
    SaveCitySuggestion();
    Log::Info("City districts read from the cache: " + districts->name);
    if (playMenu) playMenu->ShowDistricts(districts);
    return true;
}

std::shared_ptr<DistrictsData> PlayMenuPanelSearch::LoadDistrictsDataFromCacheStatic(int64_t osmId) {
    return CitySearchCache::LoadDistrictsDataFromCacheStatic(osmId);
}
