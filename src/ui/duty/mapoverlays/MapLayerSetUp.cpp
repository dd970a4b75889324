/*
 * Makes the city set-up's layer-button step fill the current duty screen's layer list; without a
 * screen or a list the step does nothing.
 */
#include "ui/duty/mapoverlays/MapLayerSetUp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "model/duty/CitySetUpServices.h"
#include "ui/duty/mapoverlays/MapLayerList.h"
#include "ui/duty/root/InGameUI.h"

void MapLayerSetUp::Install() {
    CitySetUpSteps::initLayerButtons = [] {
        InGameUI* ui = InGameUI::Current();
        if (ui && ui->mapLayers) ui->mapLayers->Init();
    };
}
