// Composition-root checks of joins the registry of seams showed empty: each
// fails when its library's install leaves the slot at its default.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calls/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/Seam.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/story/MailBox.h"
#include "model/story/MailToSend.h"
#include "onsite/stage/OnsiteScene.h"

void CompositionRootRunGame();

namespace {

// The names on the known list of seam defaults (tests/game), the same list
// the whole-program runs are checked against.
std::set<std::string> KnownDefaults() {
    std::ifstream in(CR_KNOWN_DEFAULTS);
    std::set<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == ' ' || line[0] == '\t') continue;
        names.insert(line.substr(0, line.find_first_of(" \t")));
    }
    return names;
}

// What the running game leaves empty and what its run reached are both on the
// known list, and the list names no seam the program does not have.
TEST(CompositionRoot, SeamsLeftEmptyAndDefaultsReachedAreTheKnownOnes) {
    CompositionRootRunGame();
    const std::set<std::string> known = KnownDefaults();
    ASSERT_FALSE(known.empty()) << CR_KNOWN_DEFAULTS;
    for (const std::string& name : SeamBase::NotInstalled())
        EXPECT_TRUE(known.count(name)) << name << " is left empty by the running game and not on the known list";
    for (const std::string& name : SeamBase::DefaultsReached())
        EXPECT_TRUE(known.count(name)) << "the run reached the default of " << name << ", not on the known list";
    std::set<std::string> registered;
    for (const SeamBase* seam : SeamBase::All()) registered.insert(seam->Name());
    for (const std::string& name : known)
        // (an interface's own operation, "IDutyUnits::...", is no seam of its own)
        if (!(name.size() > 1 && name[0] == 'I' && std::isupper(static_cast<unsigned char>(name[1]))))
            EXPECT_TRUE(registered.count(name)) << name << " is on the known list but no such seam exists";
}

// A promotion below the top rank queues the member's promotion mail.
TEST(CompositionRoot, APromotedMemberGetsThePromotionMail) {
    CompositionRootRunGame();
    MailBox::Reset();
    auto game = std::make_shared<LevelData>();
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    auto member = std::make_shared<Fireman>();
    member->appearance = std::make_shared<PersonDetails>();
    member->AddExperience(1500);  // rank 1
    const auto& queue = MailBox::Current().Queue();
    const bool promoted = std::any_of(queue.begin(), queue.end(), [](const std::shared_ptr<MailToSend>& m) {
        return m && m->mail && m->mail->id == "mail_promote";
    });
    EXPECT_TRUE(promoted) << "no promotion mail: the promotion hook is not installed";
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
    MailBox::Reset();
}

// A bomb going off on site plays the explosion on the duty's audio.
TEST(CompositionRoot, ABombOnSitePlaysTheExplosion) {
    CompositionRootRunGame();
    AudioManager* audio = AudioManager::Create();
    engine::LogCapture log;
    // Without its clip the audio says so: the bomb reached it.
    audio->explosionClip = nullptr;
    OnsiteScene::playBombExplosion();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "explosion clip is null"))
        << "the bomb's explosion never reaches the audio";
    engine::Object::Destroy(audio->gameObject());
}

}  // namespace
