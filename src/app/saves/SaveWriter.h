#pragma once
// Writes the save folder's files on a worker thread, so that a save costs the
// frame only its serialising. Writes run one at a time in the order queued.
// The files of one batch (a game file, then its summary) are written in order
// and stop at the first that fails, so a summary never describes a game file
// that was not written; a failure is logged as an error. Each file replaces
// the old one whole (a temporary file renamed over it), so a process killed
// mid-write leaves the previous save as it was. A failed file the player
// must hear of (tellPlayer) is told in the dialog (SaveNotices).
//
// Whatever reads, deletes or writes save-folder files on the main thread
// first calls Wait(), and so sees every save queued before it. Quitting the
// application waits too: a queued save is finished, never dropped.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class SaveWriter {
public:
    struct File {
        std::string path;
        std::string text;
        // For the log: "Could not save <what> to <path>: <error>".
        std::string what;
        // A written file logs "Saved <path> length=<size>" unless quiet.
        bool quiet = false;
        // When set, makes the text instead of `text`, on the thread that
        // writes the file; what it holds is freed there too.
        std::function<std::string()> makeText;
        // A failure is shown to the player, not only logged.
        bool tellPlayer = false;
    };

    // Queues one batch; returns at once.
    static void Queue(std::vector<File> files);
    // Waits for the queue, then writes the batch on the calling thread as the
    // worker would; how many of its files were written (a failure stops it).
    static std::size_t Write(std::vector<File> files);
    // Blocks until every queued batch is written (or has failed).
    static void Wait();
    // Whether nothing is queued or being written.
    static bool Idle();
    // While held, the worker starts no further file (Wait blocks until it is
    // let go): tests use it to keep a save pending.
    static void Hold(bool hold);
};
