#include "services/ServicesWiring.h"

#include "services/media/StoryMedia.h"
#include "story/services/ScenarioServices.h"

void ServicesWiring::Install() {
    static StoryMedia media;
    ScenarioServices::media = &media;
}
