/*
 * Defines the seams behind Tutorials() and Analytics(), each labelled with its qualified name.
 */
#include "ui/toolkit/services/ToolkitServices.h"

Seam<IToolkitTutorials> ToolkitServices::tutorials{"ToolkitServices::tutorials"};
Seam<IToolkitAnalytics> ToolkitServices::analytics{"ToolkitServices::analytics"};
