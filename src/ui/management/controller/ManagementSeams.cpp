/*
 * Defines the static seams through which the controller reaches the panels, views and editor
 * around it; each is built with its own qualified name as text, so a renamed member needs its
 * string changed too.
 */
#include "ui/management/controller/ManagementSeams.h"

Seam<ISquadsPanel> ManagementSeams::squadsPanel{"ManagementSeams::squadsPanel"};
Seam<IDistrictsTab> ManagementSeams::districts{"ManagementSeams::districts"};
Seam<IDateTimePanel> ManagementSeams::datePanel{"ManagementSeams::datePanel"};
Seam<IMemberViews> ManagementSeams::memberViews{"ManagementSeams::memberViews"};
Seam<IGearEditor> ManagementSeams::gearEditor{"ManagementSeams::gearEditor"};
Seam<IAddDistrictsView> ManagementSeams::addDistricts{"ManagementSeams::addDistricts"};
Seam<IManagementTutorials> ManagementSeams::tutorials{"ManagementSeams::tutorials"};
Seam<IDutyInterfaceFade> ManagementSeams::dutyInterface{"ManagementSeams::dutyInterface"};
