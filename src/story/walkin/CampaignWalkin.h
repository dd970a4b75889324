#pragma once
// The campaign's first duty is walked into. The story's walk-in step
// (ShowWalkinCutscene) enters a duty straight from the loaded map, but the
// campaign keeps its first management screen: the guided first duty and the
// deployment tip start from it. So the duty start that screen asks for is
// the walk-in's: the intro "INTRO_V1" plays over it and the camera frames the
// city at once. Every other start, and every other step, is handed on.
#include "app/GameStateServices.h"

class LevelData;

class CampaignWalkin : public IDutyController {
public:
    explicit CampaignWalkin(IDutyController& inner) : inner_(inner) {}

    // A campaign game on its first duty.
    static bool WalksIn(const LevelData* game);

    GameMode GetGameMode() const override { return inner_.GetGameMode(); }
    void StartDuty(bool firstTimeCampane) override;
    void LogExitState(bool exitToMenu) override { inner_.LogExitState(exitToMenu); }
    bool HasDisplayedConversation() const override { return inner_.HasDisplayedConversation(); }
    void SetConversationRolling(bool rolling) override { inner_.SetConversationRolling(rolling); }

private:
    IDutyController& inner_;
};
