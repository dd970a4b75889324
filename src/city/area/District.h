#pragma once
// One district of the playable city: its record, its point-of-interest
// provider, the outline that selects it, its centre, its road connections,
// the incident scenes and units inside it now, the AI dispatcher working it,
// and the renderers of its border lines and filled area. The city area owns
// the districts; the district factory makes each and calls Init.
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "city/area/DistrictParticipants.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponentsFwd.h"
#include "engine/core/Seam.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/Location.h"
#include "mapdata/MapServices.h"
#include "mapdata/poi/ClosestPoiResponse.h"
#include "mapdata/poi/PoiType.h"

class DistrictBounds;
class IVerifyEventHandlers;
class IDistrictPOI;
class IObjectOnMap;
class NavConnection;
class Polygon;

class District : public engine::Component, public IMapDistrict {
public:
    // Every live district, in creation order.
    static std::vector<District*>& AllListDistrict();
    static inline engine::Event<> OnDistrictDestroy;
    static inline engine::Event<> DispatcherChangedStatic;
    static constexpr const char* SHADER_COLOR_PROP = "_Tint";
    static constexpr const char* WIDTH_PROP = "_Width";
    static constexpr const char* COLOR_PROP = "_Color";

    engine::Event<const std::unordered_set<IDistrictUnit*>&> OnUnitsChanged;
    engine::Event<> OnDistrictDataInfoNeedUpdate;
    engine::Event<> SetSortingOrderChange;
    std::function<void(int)> SceneCountChanged = [](int) {};
    std::function<void(const void*)> DispatcherChanged = [](const void*) {};
    // Shows a dispatcher's radio message (its name) in the district's merged
    // tag; answers false, showing nothing, while no tag is shown. Set by the tag.
    std::function<bool(const std::string&)> ShowMessage = [](const std::string&) { return false; };

    std::shared_ptr<IDistrictPOI> poi;
    // The point kinds the district has; always ends with ROAD after Init.
    std::vector<PoiType> existingPois;
    // The filled area's renderer (hidden unless highlighted).
    engine::Handle<engine::MeshRendererComponent> renderedPolygonObject;
    engine::Color defaultAreaColor = engine::Color::White();
    std::unordered_set<NavConnection*> NavConnections;
    bool hideScenes = false;
    std::shared_ptr<::DistrictBounds> DistrictBounds;
    std::shared_ptr<IDistrictDispatcher> DistrictDispatcher;
    std::shared_ptr<Polygon> SelectionArea;
    engine::Vector3 CenterPoint;
    // Set by the factory; the area colour is not read then.
    bool TestMode = false;
    // One per border line.
    std::vector<engine::Handle<engine::LineRendererComponent>> borderRenderers;
    engine::Color defaultBoarderColor = engine::Color::White();
    engine::Color selectedBoarderColor = engine::Color::White();

    // The district's speech bubble, made when the district wakes by the hook
    // the radio installs (none without it).
    static SeamFn<engine::Component*(District&)> makeRadioTooltip;
    engine::Handle<engine::Component> RadioTolTip;

    void Awake() override;
    void OnDestroy() override;

    // renderedPolygonObject: the render-area object, whose mesh renderer is
    // the district's filled area.
    void Init(std::shared_ptr<::DistrictBounds> districtBounds, std::shared_ptr<IDistrictPOI> poi,
              engine::GameObject* renderedPolygonObject, engine::Vector3 centerPoint, std::shared_ptr<Polygon> selectionArea);
    static void CleanStatic();
    // Developer check after a scene change: listeners still on OnDistrictDestroy.
    static void VerifyHandlers(IVerifyEventHandlers& verifier);

    virtual std::shared_ptr<IDistrictPOI> POI() const { return poi; }
    virtual std::string DistrictName() const;
    // The district's weight among the districts drawing incidents: its
    // record's road figure (a water district's own share).
    virtual float DistrictIncidentArea() const;
    virtual int DefaultRenderQueue() const { return 2000; }
    virtual int SelectedRenderQueue() const { return 2001; }
    virtual void SetHighlightArea(bool active, bool playSound);

    // The preview picture: the district seen from straight above with its
    // area highlighted, 200 pixels square.
    static constexpr int kPreviewSize = 200;
    std::shared_ptr<engine::RenderTexture> texture;
    // Makes the preview's texture and frames the camera on the district (a
    // copy of the camera is kept). The picture is drawn at its first use, so
    // that it shows the map's pictures, which may still be arriving while
    // the city loads.
    void RenderPreviewTexture(const engine::Camera& camera);
    // The preview, drawn first if it has not been; none before
    // RenderPreviewTexture and where nothing draws (headless).
    std::shared_ptr<engine::RenderTexture> PreviewTexture();
    // The framing the preview is drawn with; none without a selection area.
    const std::optional<engine::Camera>& PreviewCamera() const { return previewCamera_; }
    // The temporary camera object the previews are framed with,
    // "cam-for-district-previews", seeing every layer but "Tag"; and its end.
    static engine::GameObject* CreatePreviewCamera();
    static void DestroyPreviewCamera(engine::GameObject* camera);

    // Dispatcher-list order: districts with a dispatcher first, then by the
    // dispatchers' list order, then by name.
    static int Compare(const District* x, const District* y);

    // As the map data sees the district.
    std::int64_t Id() const override;
    std::string ObjectName() const override;
    IDistrictPOI* DistrictPoi() override { return POI().get(); }
    // The provider's fast lookup first (when configured) unless it finds nothing.
    std::string GetNearestAddress(engine::Vector3 position) override;
    void ChangeBorderColor(std::optional<engine::Color> color) override;
    engine::Color SelectedBorderColor() const override { return selectedBoarderColor; }

    // Points of interest.
    bool HasPoiOfType(PoiType type) const;
    // False for an empty list.
    bool HasPoiOfTypes(const std::vector<PoiType>& types) const;
    // The provider's road connections whose end point lies within range (boundary included).
    std::vector<std::shared_ptr<NavConnection>> GetNavConnectionsInRange(engine::Vector3 position, float range) const;
    void AssignNavConnectionToPoi(const std::vector<std::shared_ptr<NavConnection>>& navConnections);
    // Both ask the poi field itself, not the virtual POI.
    void AddExistingPois(PoiType type) override;
    void RemoveExistingPois(PoiType type) override;
    void AddPoi(std::shared_ptr<IObjectOnMap> objectOnMap, PoiType type, bool thinOut);
    void OrderStationsByDistance();
    // The daughter school on a school of the district, else on a building.
    void AddDaughterSchoolPoi();
    // Draws a point of the kind (the stored index of a saved game wins when it
    // names one of the points); false, with a log line, when nothing is placed.
    bool AddDaughterSchoolPoi(PoiType onPoi);

    // Scenes and units.
    void RegisterScene(IDistrictScene* scene);
    void UnregisterScene(IDistrictScene* scene);
    void RegisterUnit(IDistrictUnit* unit);
    void UnregisterUnit(IDistrictUnit* unit);
    int SceneCount() const { return static_cast<int>(scenes_.size()); }
    const std::unordered_set<IDistrictScene*>& Scenes() const { return scenes_; }
    const std::unordered_set<IDistrictUnit*>& Units() const { return units_; }
    int GetNumberOfUnits(std::int32_t squadType) const;
    // Its scenes the player has reacted to (a squad sent or on its way).
    int InterventionCount() const;
    int PoliceUnitCount() const;
    int FireUnitCount() const;
    int MedicalUnitCount() const;
    // The record's price and country (0 and empty without a record).
    std::int32_t CareerPoints();
    std::string CountryIso() const;

    // Dispatcher.
    void AssignDispatcher(std::shared_ptr<IDistrictDispatcher> dispatcher);
    void RemoveDispatcher(bool destroyFace);
    // The dispatcher's face on the district's bubble (nothing without a bubble).
    void ShowDispatcherFace();
    void HideDispatcherFace();
    void RemoveDispatcherFace();
    void OnDutyStarted();
    void InvokeEventSetSortingOrderChange() { SetSortingOrderChange.Invoke(); }

    // Display.
    void ChangeBorderColor(const engine::Color* color);
    void SetAreaColor(const engine::Color* color);
    // Maps a camera height of 0.3..41 linearly onto a border width of 0.15..1 (not clamped).
    void ChangeLineWidth(float cameraDistance);
    static float LineWidthForDistance(float cameraDistance);

    // Points of interest, through the provider; the Location answers carry an
    // unknown flag when the provider found nothing.
    // Sets the provider and lists every type it has, then ROAD.
    void SetPoiProvider(std::shared_ptr<IDistrictPOI> provider);
    bool ListsPoiType(PoiType type) const;
    Location GetPoiOfType(PoiType type);
    Location GetPoiOfTypeWithDistanceFromPosition(PoiType type, engine::Vector3 from, float distance);
    Location GetPoiOfTypeAwayFromUnitsAndIncydents(PoiType type, float minDistance,
                                                   const std::vector<IMapUnit*>& units = {},
                                                   const std::vector<IMapIncident*>& incidents = {});
    Location GetNextStation(PoiType type);
    Location GetClosestPoiOfTypeByDistance(PoiType type, engine::Vector3 startPoint);
    engine::Routine GetClosestPoiOfType(PoiType type, engine::Vector3 startPoint,
                                        std::shared_ptr<ClosestPoiResponse> result, SearchType searchType,
                                        std::vector<IMapIncident*> incidents);
    std::shared_ptr<IObjectOnMap> DeletePoi(PoiType type, engine::Vector3 position);
    // Folds the scene and unit tags into the district (hide) or back out.
    void ToggleMergedScenes(bool hide);
    // The duty's last scene went: nothing is left to fold.
    void ToggleMergedSecenesOff();

    // The one shared pointer the game state's weak pointers come from. The
    // scene owns the district, so the pointer owns nothing; it is let go when
    // the district is destroyed, which expires the weak ones at once.
    std::shared_ptr<District> SharedHandle();

private:
    engine::MeshRendererComponent* AreaRenderer() const { return renderedPolygonObject.Get(); }
    void ClearLocalStatics();

    std::unordered_set<IDistrictScene*> scenes_;
    std::unordered_set<IDistrictUnit*> units_;
    // Each registered scene's player-reacted subscription, dropped as it leaves.
    std::unordered_map<IDistrictScene*, engine::Subscription> sceneSubscriptions_;
    std::shared_ptr<District> self_;
    std::optional<engine::Camera> previewCamera_;
    bool previewDrawn_ = false;
};
