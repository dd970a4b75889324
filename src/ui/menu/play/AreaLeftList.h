#pragma once
// The folding list beside the district map that names the districts not yet
// chosen; pressing a name centres the map on that district. The district view
// fills it when its districts get their start states and updates it after
// each choice. Districts that share a name share one label.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Text;
class Widget;
}  // namespace engine

class DistrictDataTag;
class DistrictsViewport;

class AreaLabel {
public:
    std::shared_ptr<engine::Button> button;
    std::shared_ptr<engine::Text> nameText;
    const std::string& AreaName() const;
    // The tag's name; the button centres the map on the tag's outline.
    void Initialize(DistrictDataTag& tag, const std::function<void(const std::vector<engine::Vector2>&)>& centreOn);
};

class AreaLeftList {
public:
    std::shared_ptr<engine::Button> activeToggle;
    // root holds the toggle and the scroll view, in the parent's top-left corner.
    std::shared_ptr<engine::Widget> root, districtLeftScrollRect, content, arrow;
    std::vector<std::unique_ptr<AreaLabel>> areaLabels;
    bool filled = false;
    // Centres the district map on outline points (the view's camera).
    std::function<void(const std::vector<engine::Vector2>&)> centreOn;

    // Builds the toggle and the list under the parent, folds once and binds the toggle.
    // A district view places it with Build, binds the names to its map with
    // CentreWith, fills it when its tags get their start states and updates it
    // after each choice and unchoice.
    void Build(engine::Widget& parent);
    // The names centre this map's camera on their districts (nothing while
    // the map has no camera).
    void CentreWith(DistrictsViewport* viewport);
    void ToggleDistrictLeftScrollView();
    // Shows or hides the whole list (toggle included); the fold stays as it was.
    void SetShown(bool on);
    bool IsShown() const;
    void FillList(const std::vector<DistrictDataTag*>& tags);
    void UpdateList(const std::vector<DistrictDataTag*>& tags);
    // The labels' names, in order.
    std::vector<std::string> Names() const;

private:
    void CreateAreaLabel(DistrictDataTag& tag);
    void RemoveLabel(std::size_t index);
    float arrowAngle_ = 0;
};
