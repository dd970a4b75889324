/*
 * Forwards the duty's requests and keeps no state: the flush goes to the list views, the two
 * volumes to the menu audio, and the error report question to the windows service.
 */
#include "ui/toolkit/services/ToolkitDutyScreens.h"

#include "app/state/GameStateServices.h"
#include "ui/toolkit/lists/ListViewAbstract.h"

void ToolkitDutyScreens::FlushListViews() { ListViewAbstract::ClearUpdatingList(); }

void ToolkitDutyScreens::SetMenuMusicVolume(float volume) { GameStateServices::MenuAudio().SetMusicVolume(volume, false); }

void ToolkitDutyScreens::SetMenuBackgroundVolume(float volume) {
    GameStateServices::MenuAudio().SetBackgroundVolume(volume, false);
}

bool ToolkitDutyScreens::ErrorReporterShown() const { return GameStateServices::Windows().IsErrorReportShowing(); }
