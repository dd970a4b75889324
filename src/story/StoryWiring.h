#pragma once
// Puts the story library into the hooks of the layers below it: the duty's
// "any" calls generator (run at every duty start, answering the calls it
// adds) and the clearing of the scenario-event registry when a city is set
// up and when the main menu is entered. Story modules: their
// activation and call counts (the story services), their subscriptions to
// the duty controller and its queue of delayed scripts (the duty's story
// side) and the walk-in of the campaign's first duty (the script command
// ShowStoryModules is the developer tools').
namespace StoryWiring {

void Install();

}  // namespace StoryWiring
