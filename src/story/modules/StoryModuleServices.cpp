/*
 * Defines the two seams behind Screens() and Objectives(), each labelled with its qualified name.
 */
#include "story/modules/StoryModuleServices.h"

Seam<IStoryModuleScreens> StoryModuleServices::screens{"StoryModuleServices::screens"};
Seam<IStoryObjectives> StoryModuleServices::objectives{"StoryModuleServices::objectives"};
