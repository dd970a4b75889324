#pragma once
// The call location panel: while a caller is being located, a search bar and
// coordinates that close in on the caller as the search runs; once the scene
// is on the map, its address and coordinates and a button that zooms to it.
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/core/Seam.h"

class Conversation;
class ICallerScene;
class IPosMapper;

class CallLocationPanel : public engine::Panel {
public:
    explicit CallLocationPanel(std::string widgetName = "CallLocationPanel");
    // The panel with its parts, the look ours.
    static std::shared_ptr<CallLocationPanel> Build();

    // World position to latitude and longitude (the city's mapper); none
    // while no city is loaded.
    static SeamFn<std::optional<engine::Vector2>(engine::Vector3)>& WorldToLatLon();
    // Latitude and longitude of a world point through a city mapper whose
    // source is Web Mercator metres; none when the mapper cannot go back.
    static std::optional<engine::Vector2> MercatorLatLon(const IPosMapper& mapper, engine::Vector3 world);

    void SetIncident(const std::shared_ptr<ICallerScene>& scene, const std::shared_ptr<Conversation>& callOfScene);
    void SetConversationLocation(const std::shared_ptr<Conversation>& conversation);
    void SetIncidentLocation(const std::shared_ptr<ICallerScene>& scene);
    void SetLocationAddress(const std::string& address);
    void SetLocation(engine::Vector3 worldPosition);
    void ShowLocationPanel();
    void HideLocationPanel();
    void ZoomOnScene();

    // One frame of the search view (the owner's per-frame step).
    void UpdateSearch();
    // The address is fitted to its box once the box is laid out.
    void AfterLayout() override;
    // A long address shrinks to stay on one line; past the smallest size on
    // one line it wraps onto two, shrinking further only if it must.
    void FitAddress();
    // The search blur of one coordinate at progress p.
    float Blur(float coordinate, float progress);

    std::shared_ptr<ICallerScene> scene;
    std::shared_ptr<Conversation> currentConversation;
    std::shared_ptr<engine::Image> pinImage;
    std::shared_ptr<engine::Widget> callLocationPanel;
    std::shared_ptr<engine::Image> progressBar;
    std::shared_ptr<engine::Text> locationCoordinates;
    std::shared_ptr<engine::Widget> incidentLocationPanel;
    std::shared_ptr<engine::Text> incidentLocationAddress;
    std::shared_ptr<engine::Text> incidentLocation;
    std::shared_ptr<engine::Button> locationButton;
    float rangeRandomStart = 0.5f;
    float rangeRandomEnd = 0.05f;
    float randomAllFrame = 0.01f;
    static constexpr float kAddressFontSize = 16;
    static constexpr float kAddressOneLineMinSize = 11;
    static constexpr float kAddressMinSize = 8;
    int count = 0;
    float randomThisFrame = 0;
    float howOftenCangeRandom = 10;
    // The jitter's draws, from the game's seed: the coordinates shown close in
    // alike on every run of a seed (tests seed it themselves).
    std::mt19937 random;

private:
    std::string fittedText_;
    engine::Vector2 fittedBox_;
};
