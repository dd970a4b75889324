/*
 * Connects the management controller's add-districts request to the current DutySummary, through a
 * view pointer held in ManagementSeams.
 */
#include "ui/management/summary/SummarySeams.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/summary/DutySummary.h"

namespace {

// The management controller's district purchase opens the summary's
// add-districts view.
class SummaryAddDistricts : public IAddDistrictsView {
public:
    void ShowAddDistrictPanel() override {
        // Without a current summary the request is dropped silently.
        if (DutySummary* summary = DutySummary::instance()) summary->ShowAddDistrictPanel();
    }
};

}  // namespace

void SummarySeams::InstallAddDistricts() {
    // Static, so the stored address stays valid after the call; installing again stores the same
    // one.
    static SummaryAddDistricts addDistricts;
    ManagementSeams::addDistricts = &addDistricts;
}
