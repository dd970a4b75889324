/*
 * Puts the duty screen's objects into the pointers and seams through which other subsystems reach
 * them. The screens, the sound library and the quit dialog are function-local statics, so the raw
 * pointers handed out here stay valid after Install returns.
 */
#include "ui/duty/UiDutyWiring.h"

#include "calls/audio/NamedSounds.h"
#include "incidents/live/Incident.h"
#include "model/duty/DutyServices.h"
#include "ui/duty/radio/AudioLibrary.h"
#include "ui/duty/root/ListRowCommands.h"
#include "ui/duty/mapoverlays/FacilityHighlighters.h"
#include "ui/duty/mapoverlays/MapLayerSetUp.h"
#include "ui/duty/scenes/OnsitePanelSeams.h"
#include "ui/duty/radio/RadioBarWiring.h"
#include "ui/duty/reinforcements/ReinforcementsSeams.h"
#include "ui/duty/root/DutyScreens.h"
#include "ui/duty/root/InGameUISeams.h"
#include "ui/duty/root/QuitDutyDialog.h"
#include "ui/duty/scenes/SceneIconSeams.h"
#include "ui/duty/mapoverlays/DutyTooltipSeam.h"

// Built on the first call; later calls return the same object, so direct callers and users of
// DutyServices::screens share one instance.
DutyScreens& UiDutyWiring::Screens() {
    static DutyScreens screens;
    return screens;
}

void UiDutyWiring::Install() {
    // The radio bar stands on the toolkit's list view, in the duty screen.
    RadioBarWiring::Install();
    ListRowCommands::Register();
    DutyServices::screens = &Screens();
    FacilityHighlighters::Install();
    DutyTooltipSeam::Install();
    SceneIconSeams::Install();
    InGameUISeams::InstallCanvases();
    InGameUISeams::AddSceneParts();
    InGameUISeams::InstallUnitPanels();
    // One library serves two routes: AudioLibrary's main pointer here and
    // AudioServices::namedSounds below.
    static AudioLibrary library;
    AudioLibrary::SetMain(&library);
    // A call's "quitduty" action asks over the duty interface.
    static QuitDutyDialog quitDuty;
    LiveIncidentServices::quitDuty = &quitDuty;
    InGameUISeams::InstallCallScreens();
    AudioServices::namedSounds = &library;
    ReinforcementsSeams::Install();
    MapLayerSetUp::Install();
    OnsitePanelSeams::Install();
}
