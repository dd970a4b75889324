// The census runs' player at the mail panel between duties: every mail that
// asks is answered.
#ifdef CONTROLROOM_TEST_PLAYER

#include "devtools/testplayer/Player.h"

#include <cstddef>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "devtools/testplayer/PlayerSupport.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "ui/management/mail/MailPanel.h"

using engine::Log;

namespace testplayer {

// The mail panel opened and every mail that asks answered with one of its
// replies; ok turns false when the panel went away under the answers.
engine::Routine Player::AnswerMails(std::shared_ptr<bool> ok) {
    if (PressShown("InfoButtons/MailPanelButton")) {
        co_yield Pause(1.0f);
        co_yield FinishTutorials();
        if (MailPanel* mails = MailPanel::instance())
            for (MailLabel* row : mails->Rows()) {
                if (!row || !row->mail || row->mail->usedOption != 0) continue;
                row->ButtonAction();
                co_yield Pause(0.5f);
                if (!MailPanel::instance()) {
                    *ok = false;
                    co_return;
                }
                // Each offered reply as likely as another, as the seed
                // draws it: people answer the same mail both ways.
                std::vector<engine::Button*> offered;
                for (const auto& answer : row->answerButtons)
                    if (answer && answer->IsInteractable()) offered.push_back(answer.get());
                if (!offered.empty()) {
                    const std::size_t pick = looksDraw_() % offered.size();
                    Log::Info(fmt::format("Test player answers mail {0} with reply {1}", row->mail->id, pick + 1));
                    offered[pick]->Press();
                    co_yield Pause(0.5f);
                }
                if (!MailPanel::instance()) {
                    *ok = false;
                    co_return;
                }
            }
    }
}

}  // namespace testplayer

#endif
