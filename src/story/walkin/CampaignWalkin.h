#pragma once
// The campaign's first duty is walked into. The story's walk-in step
// (ShowWalkinCutscene) enters a duty straight from the loaded map, but the
// campaign keeps its first management screen: the guided first duty and the
// deployment tip start from it. So the duty start that screen asks for is
// the walk-in's: the intro "INTRO_V1" plays over it and the camera frames the
// city at once. Every other start is left as asked. The duty controller asks
// this through the story's duty seam.
class LevelData;

namespace CampaignWalkin {

// A campaign game on its first duty.
bool WalksIn(const LevelData* game);
// Whether a duty start asked for as `firstTimeCampane` runs as the first
// campaign duty: it does when asked so, or when the current game walks in.
bool StartsAsWalkIn(bool firstTimeCampane);

}  // namespace CampaignWalkin
