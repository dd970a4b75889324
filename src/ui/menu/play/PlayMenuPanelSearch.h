#pragma once
// The free game's city search: the packaged cities' rows, then a name field
// whose search asks the map web service for cities; a chosen city's districts
// come from the districts cache or the service and open the district view.
// Chosen cities are kept (suggestion and districts) and listed as recent
// cities when the panel opens. The device's location finds the cities near
// it, and at start proposes the city the player is in.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "mapdata/web/WebServiceManagerRoutines.h"
#include "start/SavesData.h"
#include "ui/menu/play/PlayMenu.h"

class CitySuggestion;
class DistrictsData;
class PlayMenuPanelSearch;

namespace engine {
class Component;
class Image;
class InputField;
class Toggle;
}  // namespace engine

// One result row.
class CitySuggestionTag {
public:
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Text> cityNameTxt, cityRegionTxt, cityPosTxt, cityPopulationTxt;
    std::shared_ptr<engine::Widget> cityPopulationObject;
    std::shared_ptr<engine::Image> flagIcon;
    std::shared_ptr<engine::Button> deleteLabel;
    std::shared_ptr<CitySuggestion> citySuggestion;
    std::shared_ptr<DistrictsData> districtsData;
    PlayMenuPanelSearch* panelSearch = nullptr;
    bool fromCache = false;
    float lat = 0, lon = 0;

    void Init(PlayMenuPanelSearch* panel, std::shared_ptr<CitySuggestion> city, bool cached);
    void Init(PlayMenuPanelSearch* panel, std::shared_ptr<DistrictsData> districts);
    void ChooseCity();
    // A recent city's row only: its suggestion file goes, and the row.
    void Delete();

    // The name in the first of `langs` that has a tag; with a different tag
    // name, "tag (name)".
    static std::string GetCityName(const CitySuggestion& city, const std::vector<std::string>& langs);
    // "{country}, {region}" in "en-US", the region alone otherwise.
    static std::string RegionLine(const std::string& country, const std::string& region, const std::string& locSet);
};

class PlayMenuPanelSearch : public PlayMenuPanelPackagedCities {
public:
    enum class CurrentState : int32_t { SEARCHING = 0, DOWNLOADING = 1, ERROR = 2, SUGGESTIONS = 3, NOT_FOUND = 4, TO_SMALL = 5, NONE = 6 };

    std::shared_ptr<engine::InputField> searchInput;
    std::shared_ptr<engine::Toggle> smallCity;
    std::shared_ptr<engine::Widget> suggestionPanel, suggestionContent;
    std::shared_ptr<engine::Button> searchBtn, searchByLoc, randomBtn;
    std::shared_ptr<engine::Widget> searchingBar, downloadingBar, errorBar, notFoundBar, toSmallBar;

    std::shared_ptr<WebServiceManagerRoutines> webServiceManager = std::make_shared<WebServiceManagerRoutines>();
    std::shared_ptr<CitySuggestion> chosenSuggestion;
    std::shared_ptr<DistrictsData> randomizedPlace;
    // The result rows (the packaged cities' are the base's `rows`).
    std::vector<std::unique_ptr<CitySuggestionTag>> suggestionRows;
    CurrentState state = CurrentState::NONE;
    // The component whose frames step the panel's requests (the play menu's).
    engine::Component* host = nullptr;
    // The per-user folder of the caches (tests set theirs).
    std::string userDir;

    PlayMenuPanelSearch() = default;
    PlayMenuPanelSearch(const PlayMenuPanelSearch&) = delete;
    PlayMenuPanelSearch& operator=(const PlayMenuPanelSearch&) = delete;
    // Stops the location service the panel started.
    ~PlayMenuPanelSearch() override;

    void Init(PlayMenu* menu) override;
    void Activate(PlayMenuPanel* from) override;
    void Deactivate() override;
    void Back() override;
    void ResetPanel();
    void SetState(CurrentState value);
    // Enter in the name field.
    void Submit();

    void SearchByName();
    void SearchByLatLon(float lat, float lon);
    void SearchByIp();
    void GenerateRandomPlace();
    void SearchRandomPlace();
    void GetDistrictsDataByIp();
    // The cities near the device's location.
    void GetDistrictsDataByLocation();
    // At start: the city the device is in, offered in a dialog.
    void SuggestCityToPlayer();
    // The first save within `kilometres` of the point, or null.
    static std::shared_ptr<SavesData::SaveData> SaveNear(const std::vector<std::shared_ptr<SavesData::SaveData>>& saves,
                                                         float lat, float lon, double kilometres);
    void GetDistrictsDataSuggestion(std::shared_ptr<CitySuggestion> city);
    void ShowDistrictsData(std::shared_ptr<DistrictsData> districts);
    void ShowOnEarth(float lat, float lon);
    void EarthIdle();
    void GlobeClickedLatLon(float lat, float lon);

    // The rows of a list: a web answer keeps the cities of the smallest
    // language score, nearest the player's known place first.
    void TranslateResponse(std::vector<std::shared_ptr<CitySuggestion>> cities, bool fromCache);
    static std::vector<std::shared_ptr<CitySuggestion>> OrderAnswer(std::vector<std::shared_ptr<CitySuggestion>> cities,
                                                                    float playerLat, float playerLon);
    void LoadSuggestions();
    void RemoveRows();
    void AddRandomPlaceRow(std::shared_ptr<DistrictsData> districts);
    void RemoveRow(CitySuggestionTag* row);

    // The caches.
    void SaveCitySuggestion();
    void SaveToCache(const DistrictsData& districts);
    bool LoadDistrictsDataFromCache(int64_t osmId, std::shared_ptr<CitySuggestion> city);
    static std::shared_ptr<DistrictsData> LoadDistrictsDataFromCacheStatic(int64_t osmId);

    // Checks a districts answer; the reason when the city cannot be played.
    enum class DistrictsVerdict { PLAYABLE, NOT_FOUND, TO_SMALL };
    static DistrictsVerdict JudgeDistricts(const DistrictsData& districts, int32_t minRoads);

private:
    // The globe's clicks reach the panel while it is open.
    void ListenToGlobe(bool accept);
    engine::Subscription globeClicks_;
    void RunQuery(engine::Routine routine);
    void StopQueries();
    engine::Routine Search(std::function<engine::Routine(WebServiceManagerRoutines::ResponsePtr)> request,
                           std::string analyticTag);
    engine::Routine GetDistrictsData(engine::Routine request, WebServiceManagerRoutines::ResponsePtr response,
                                     std::string label, bool randomPlace);
    engine::Routine RandomPlaceRoutine();
    // Starts the location service and polls it once a second until it runs
    // (then sets `running`) or fails, at most 20 times.
    engine::Routine WaitForLocation(std::shared_ptr<bool> running);
    engine::Routine LocationSearch();
    engine::Routine CityProposal();
    void ProposeCity(std::shared_ptr<CitySuggestion> city);
    void StopLocation();
    engine::RoutineHandle locationQuery_, proposal_;
    bool locationStarted_ = false;
    std::vector<std::string> Languages() const;
    engine::RoutineHandle runningQuery_;
};
