/*
 * Points the onsite view and its tooltips at the duty screen's panel and tooltip window, function
 * statics that stay valid after Install returns.
 */
#include "ui/duty/onsitepanel/OnsitePanelSeams.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "onsite/stage/OnsiteScene.h"
#include "ui/duty/onsitepanel/OnsitePanelPicture.h"

void OnsitePanelSeams::Install() {
    static DutyOnsitePanel onsitePanel;
    OnsiteView::panel = &onsitePanel;
    static DutyOnsiteTooltipWindow onsiteTooltips;
    OnsiteTooltip::window = &onsiteTooltips;
}
