/*
 * Connects the management screens to the hooks that other parts of the game call, in a single
 * pass. It stores addresses of long-lived objects and registers templates and scene parts, and
 * keeps no state beyond the one static object below.
 */
#include "ui/management/ManagementWiring.h"

#include "model/duty/DutyServices.h"
#include "ui/management/controller/ControllerSeams.h"
#include "ui/management/summary/SummaryCommands.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/nextduty/DistrictsSeams.h"
#include "ui/management/members/GearEditor.h"
#include "ui/management/members/HospitalLists.h"
#include "ui/management/members/MemberViewsSeam.h"
#include "ui/management/shell/ManagementDutyScreens.h"
#include "ui/management/shell/ManagementSceneParts.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/management/summary/SummarySeams.h"

void ManagementWiring::Install() {
    ControllerSeams::Install();
    SummaryCommands::Register();
    // Static because DutyServices keeps only a plain pointer, so the object has to outlive this
    // call. It is built on the first Install, and a repeated call would hand over the same one.
    static ManagementDutyScreens screens;
    DutyServices::managementScreens = &screens;
    ManagementSceneParts::InstallCanvases();
    ControllerSeams::InstallModelScreens();
    DistrictsSeams::InstallTags();
    ControllerSeams::InstallMapMarkers();
    ControllerSeams::InstallMapPicks();
    ControllerSeams::InstallSwipes();
    ManagementSceneParts::Add();
    // The row templates of the summary's lists and of the hospital lists.
    SummaryLists::RegisterTemplates();
    HospitalLists::RegisterTemplates();
    ControllerSeams::InstallStoryScreens();
    MemberViewsSeam::Install();
    SummarySeams::InstallAddDistricts();
    DistrictsSeams::InstallTab();
    ManagementSeams::gearEditor = &GearEditor::Seam();
    ManagementSceneParts::RegisterSelectionGlow();
    MemberViewsSeam::InstallSkillLines();
}
