#pragma once
// The situational mail rules: after a duty they read the statistics and the
// roster and queue the matching mails; before a duty, the empty-units rule.
// The mail box decides what of it is delivered.
class LevelData;

class AfterDutyMails {
public:
    // Good job, bad job, beer, need gear, injured man, outnumbered, bored, in
    // this order. The bored rule also keeps every member's reserve-duty count.
    static void CheckMails(LevelData& game);
};

class BeforeDutyMails {
public:
    static void CheckMails(LevelData& game);
};
