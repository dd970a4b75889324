#pragma once
// One district drawn on the district selection map: its record, its outline in
// view space, its choice state and its neighbours. The look follows the state
// (chosen, choosable, not choosable) through a few plain parameters that the
// tag turns into colours each frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/maths/Polygon.h"

class DistrictBounds;
class DistrictsViewPanel;

namespace engine {
class GameObject;
class Material;
}  // namespace engine

enum class DistrictTagState { Enabled = 0, Chosen = 1, Disabled = 2 };

class DistrictDataTag : public engine::Component {
public:
    // --- model
    std::shared_ptr<DistrictBounds> DistrictsData;
    Polygon::Ptr polygon;
    DistrictsViewPanel* viewPanel = nullptr;
    float sqrkmAll = 0, roadsAll = 0;
    // Island labelling marks.
    bool stop = false;
    int indexIsland = 0;
    // Set by a developer command: the long info text shows the district id.
    static inline bool forCheatShowIDDistrict = false;

    void Init(std::shared_ptr<DistrictBounds> district, DistrictsViewPanel* view, float sqrkmAllCity,
              float roadsAllCity);
    DistrictTagState TagState() const { return tagState_; }
    void SetState(DistrictTagState state);
    // Computed on first read by the owning view, then kept; island links are appended.
    const std::vector<DistrictDataTag*>& Neighbours();
    void SetNeighbours(std::vector<DistrictDataTag*> list);
    void AddNeighborsIlansCase(DistrictDataTag* tag);
    bool NeighboursComputed() const { return neighboursComputed_; }

    // Tooltip lines and the long info text.
    std::string GetText1() const;
    std::string GetNameText() const { return GetText1(); }
    std::string GetText2() const;
    std::string GetText3() const;
    std::string GetText4() const;
    std::string GetInfoText() const;

    // --- drawing
    engine::Color BoarderColor = engine::Color::White();
    engine::Color InteriorColor = engine::Color::White();
    std::vector<std::shared_ptr<engine::Material>> borderMaterials;
    std::shared_ptr<engine::Material> interiorMaterial;
    engine::GameObject* area = nullptr;
    // The look's parameters: "state" 0/1/2, "loaded", "added", "waitSpeed".
    int animState = 2;
    bool loaded = false;
    bool added = false;
    float waitSpeed = 1;
    float addedUntil = 0;
    bool hasAnimator = false;

    void SetPolygon(engine::GameObject* areaObject, std::shared_ptr<engine::Material> material, Polygon::Ptr outline);
    void SetAnimatorState(DistrictTagState state);
    void SetBoundary(std::shared_ptr<engine::Material> lineMaterial);
    void InitAnimation(float delay);
    void SetLoadedBool(const std::vector<int64_t>& currentDistricts);
    void ShowAddedAnimation();
    void ResetAnimation();

    void Update() override;
    void OnDestroy() override;

    // The tag of an object or of the nearest parent that has one.
    static DistrictDataTag* Of(engine::GameObject* object);
    // Escapes "<" so a name from data cannot open a rich-text tag.
    static std::string EscapeRichText(const std::string& text);

private:
    DistrictTagState tagState_ = DistrictTagState::Disabled;
    std::vector<DistrictDataTag*> neighbours_;
    bool neighboursComputed_ = false;
    float loadedAt_ = 0;
};
