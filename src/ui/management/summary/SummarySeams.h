#pragma once
// The summary's add-districts view, opened by the controller's district purchase.
namespace SummarySeams {
void InstallAddDistricts();
}
