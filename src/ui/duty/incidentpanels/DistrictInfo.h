#pragma once
// The incident panel's district view: a district's name and picture, its
// scene figures (all, reached by a squad, still waiting), its police, fire and
// medical units and its dispatcher's name and portrait. It follows the last district
// shown, so its figures redraw while it changes, until another district is
// shown or a district is destroyed. From it the district's dispatcher is
// removed, or one of the game's hired dispatchers is given the district.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "ui/toolkit/pictures/PersonImage.h"

class Dispatcher;
class DispatcherList;
class PersonResource;
class District;

class DistrictInfo {
public:
    // The person working a district, when one of the game's dispatchers works it.
    static const Dispatcher* PersonOf(const District& district);
    // The person's photo (none without a picture), loaded on first use.
    static std::shared_ptr<engine::Sprite> PhotoOf(const PersonResource& person);
    static constexpr int kPictureSize = 96;
    // The district's picture: its area filled flat, north up, centred in a
    // square of kPictureSize pixels (none without an area).
    static std::shared_ptr<engine::Sprite> PictureOf(const District& district);

    DistrictInfo();

    std::shared_ptr<engine::Text> districtName, incidentNumber, interventionNumber, emergencyNumber,
        policeSquadNumber, fireSquadNumber, medicalSquadNumber, dispatcherName;
    // The dispatcher section, shown once dispatchers are unlocked.
    std::shared_ptr<engine::Widget> dispatcher;
    std::shared_ptr<engine::Button> setDispatcherButton, hideDispatcherButton, removeDispatcher;
    // The figures page and the page listing the hired dispatchers (one row
    // button per dispatcher, in the game's order).
    std::shared_ptr<engine::Widget> districtInfoGO, dispatcherListGO, dispatcherList;
    std::shared_ptr<engine::Image> dispatcherPhoto, distictRawImage;
    // The rows of dispatcherList, made at the first update.
    std::shared_ptr<DispatcherList> dispatcherListView;
    // The dispatcher's headgear and masks over the photo, as their row and
    // their tag on the map show them.
    HeldPersonImage dispatcherPortrait;

    // Wires the buttons; called once the widgets are built.
    void Bind();
    void SetDistrict(District& district);
    void ShowDispatchers();
    void HideDispatchers();
    void UpdateDispatcherList();
    void UpdateDistrictDispatcher();
    void RemoveDispatcher();
    // A dispatcher row's click: the shown district becomes that dispatcher's.
    void AssignDispatcherToDistrict(const std::shared_ptr<Dispatcher>& person);
    bool ListShown() const { return dispatcherListGO && dispatcherListGO->activeSelf(); }
    District* Shown() const { return district_.Get(); }
    bool Follows(const District& district) const { return followed_.Get() == &district && changed_.Connected(); }

private:
    void LockByProgress();

    engine::Handle<District> district_, followed_, pictured_;
    engine::Subscription changed_, destroyed_, unlocked_;
};
