/*
 * Hands the flush at duty start to the list views' shared updating list.
 */
#include "ui/toolkit/screens/ToolkitDutyScreens.h"

#include "ui/toolkit/lists/ListViewAbstract.h"

void ToolkitDutyScreens::FlushListViews() { ListViewAbstract::ClearUpdatingList(); }
