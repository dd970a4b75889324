/*
 * Defines the one shared seam through which callers reach the add-districts view.
 */
#include "ui/management/summary/DistrictsAddView.h"

Seam<IDistrictsAddView> DistrictsAddViewService::view{"DistrictsAddViewService::view"};
