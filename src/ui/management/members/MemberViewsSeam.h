#pragma once
// The member and vehicle information views of the shops, as the controller
// and the shell reach them; and the duty screen's crew tags' skill lines.
namespace MemberViewsSeam {
void Install();
void InstallSkillLines();
}  // namespace MemberViewsSeam
