#pragma once
// The gameplay command set's count of the end-of-duty summary's incident rows.
namespace SummaryCommands {

// Adds it to the gameplay scene's set (the management screens' install does).
void Register();

}  // namespace SummaryCommands
