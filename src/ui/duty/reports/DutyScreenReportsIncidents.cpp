// The incident side's reports: the bar, the incidents list, the incident panel
// and its district view.
#include "ui/duty/incidentpanels/DistrictInfo.h"
#include "ui/duty/reports/DutyScreenReports.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "city/area/District.h"
#include "city/view/MapCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "incidents/live/Scene.h"
#include "model/people/Dispatcher.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/radio/DispatcherList.h"
#include "ui/duty/reports/OnsiteViewReport.h"
#include "ui/duty/root/InGameUI.h"
#include "model/people/PersonDetails.h"

namespace {

// The district view's district and where its picture stands (window pixels
// from the top left), for probes of the picture.
std::string DistrictState(const IncidentInfo& panel) {
    // Empty for the other views, so the incident report simply carries no district part then.
    if (panel.shownView != IncidentInfo::View::district) return {};
    const District* district = panel.districtInfo->Shown();
    const std::shared_ptr<engine::Image>& picture = panel.districtInfo->distictRawImage;
    std::string state = std::string(" district=") + (district ? district->DistrictName() : std::string("-"));
    if (!picture || !picture->sprite) return state + " picture=none";
    const engine::Rect r = picture->screenRect();
    // The rectangle is measured from the bottom edge, so its upper edge is turned round to count
    // from the top. On a screen 1080 high, a picture at y 200 with height 300 gets top 1080 - 500
    // = 580.
    const int top = engine::Camera::ScreenSize().y - static_cast<int>(std::lround(r.y + r.height));
    // A render texture under the picture means a live preview; any other texture, or none, is
    // reported as the outline.
    return state + fmt::format(" picture={},{},{},{} {}", std::lround(r.x), top, std::lround(r.width),
                               std::lround(r.height),
                               dynamic_cast<engine::RenderTexture*>(picture->sprite->texture.get()) ? "preview"
                                                                                                     : "outline");
}

// The dialogue view's transcript, by its shown lines.
std::string DialogueState(const IncidentInfo& panel) {
    // Like DistrictState, returns an empty string or text with a leading space, so the caller can
    // append it without a separator.
    if (panel.shownView != IncidentInfo::View::dialogue || !panel.dialogue) return {};
    const std::string shown = panel.dialogue->GetParsedText();
    int lines = 0;
    std::size_t at = 0;
    // Counts lines holding something other than spaces and tabs. For "Hello", a line of two spaces
    // and "Bye", the newlines stand at 5 and 8: the first line counts, the second finds its first
    // other character at 8, which is not below 8, and the third counts, giving 2.
    while (at < shown.size()) {
        const std::size_t end = shown.find('\n', at);
        // The newline is not among the skipped characters, so the search over a blank line stops
        // at that line's own end. The last line has no newline, hence the limit at the text's
        // size; a blank rest gives npos, which is not below it either.
        if (shown.find_first_not_of(" \t", at) < std::min(end, shown.size())) ++lines;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return " transcript=" + std::to_string(lines) + " lines";
}

}  // namespace

std::vector<std::string> DutyScreenReports::IncidentPanels() {
    InGameUI* ui = InGameUI::Current();
    if (!ui || !ui->incidentInfo || !ui->newIncidentsButtonsPanel || !ui->incidentsList)
        throw std::runtime_error("no duty interface");
    NewIncidentsButtonsPanel& bar = *ui->newIncidentsButtonsPanel;
    IncidentsList& list = *ui->incidentsList;
    IncidentInfo& panel = *ui->incidentInfo;
    auto shown = [](bool b) { return b ? "shown" : "hidden"; };
    std::string rows;
    // Items that have no row at the moment are left out of the report.
    for (const IncidentRef& item : list.Items())
        if (IncidentListTag* row = list.RowOf(item))
            rows += (rows.empty() ? "" : ", ") + (row->incidentName ? row->incidentName->text : std::string());
    // Indexed by the numeric value of shownView, so the names must stand in the order of
    // IncidentInfo::View, and a view added there needs a name here.
    const char* views[] = {"dialogue", "info", "onsite", "district"};
    // How far the map camera is from the scene the bar jumped to last.
    std::string jump = "-";
    CameraManager* cameras = CameraManager::instance();
    auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr;
    // The dash stays when no jump was made, the scene is gone or the current game camera is not
    // the map camera.
    if (Scene* jumped = bar.lastJumped.Get(); jumped && camera) {
        // Distance over the ground only, the height being ignored: a camera 30 away in x and 40 in
        // z reads 50 m, however high it hangs.
        const engine::Vector3 c = camera->Position(), p = jumped->GetPosition();
        jump = jumped->SceneId() + " camera " + fmt::format("{:.0f}", std::hypot(c.x - p.x, c.z - p.z)) + " m away";
    }
    // A hidden toggle reports no on or off, because its state means nothing to the player then.
    const bool boss = bar.bossToggle && bar.bossToggle->activeSelf();
    return {std::string("Incident panels: new call ") + shown(bar.NewCallShown()) + ", new incident " +
            shown(bar.NewIncidentShown()) + " unclicked=" + std::to_string(bar.unclickedScenes.size()) +
            ", call return " + shown(bar.CallReturnShown()) + ", last jump " + jump + ", boss " + shown(boss) +
            (boss && bar.bossToggle->isOn() ? " on" : boss ? " off" : "") + "; list " +
            (list.IsShown() ? "open" : "closed") + " rows=[" + rows + "]; panel " +
            (panel.IsShown() ? "open" : "closed") + " view=" + views[static_cast<int>(panel.shownView)] +
            " options=" + (panel.dialogueOptionsPanel && panel.dialogueOptionsPanel->activeSelf() ? "shown" : "hidden") +
            DialogueState(panel) + OnsiteViewReport(panel) + DistrictState(panel)};
}

std::vector<std::string> DutyScreenReports::DistrictPanel() {
    InGameUI* ui = InGameUI::Current();
    if (!ui || !ui->incidentInfo) throw std::runtime_error("no duty interface");
    IncidentInfo& panel = *ui->incidentInfo;
    DistrictInfo& view = *panel.districtInfo;
    const District* district = view.Shown();
    std::string rows;
    // Without a list view the rows stay empty and the report is still given; the rows repeat the
    // texts on the labels, not the dispatcher's own data.
    if (view.dispatcherListView)
        for (const std::shared_ptr<Dispatcher>& person : view.dispatcherListView->Items())
            if (DispatcherLabel* row = view.dispatcherListView->RowOf(person))
                rows += fmt::format("{}{} {} apm={} districts={} salary={}", rows.empty() ? "" : ", ", row->name->text,
                                    row->occupation->text, row->skill->text, row->districtsCount->text,
                                    row->salary->text);
    // The photo is tested with its parents, so it reads hidden whenever something around it is
    // switched off, even if the photo itself is on.
    return {fmt::format("District panel: {} view={} district={} dispatcher={} photo={} list {} rows=[{}]",
                        panel.IsShown() ? "open" : "closed",
                        panel.shownView == IncidentInfo::View::district ? "district" : "other",
                        district ? district->DistrictName() : std::string("-"),
                        view.dispatcherName ? view.dispatcherName->text : std::string("-"),
                        view.dispatcherPhoto && view.dispatcherPhoto->activeInHierarchy() ? "shown" : "hidden",
                        view.ListShown() ? "shown" : "hidden", rows)};
}
