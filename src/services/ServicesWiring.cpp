#include "services/ServicesWiring.h"

#include "services/credits/CreditsManager.h"
#include "services/media/StoryMedia.h"
#include "story/services/ScenarioServices.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/menu/services/MenuServices.h"

void ServicesWiring::Install() {
    static StoryMedia media;
    ScenarioServices::media = &media;
    // The credits: the main menu's button and those after a campaign's end.
    static MenuCredits menuCredits;
    MenuServices::credits = &menuCredits;
    static SummaryCredits summaryCredits;
    DutySummary::credits = &summaryCredits;
}
