#pragma once

#include <cerrno>
#include <filesystem>
#include <string>

// A disk that fails on purpose, for the tests of what the game does when the data folder's disk
// refuses a write. The library stands in front of the C library's write, pwrite, writev, fsync and
// fdatasync: every such call on a file under the armed folder counts as one operation (writes and
// syncs alike, numbered from 1), and the plan decides which of them fail with its error, or at which
// one the process is killed as by a power cut. Linked into a test program it is armed in-process
// with a FaultyDisk; put in front of the game program with LD_PRELOAD it reads its plan from
// ZOFZOF_FAULTS (see FaultyDisk::Environment).
class FaultyDisk {
public:
    enum class What { WritesAndSyncs, Writes, Syncs };

    struct Plan {
        std::filesystem::path folder;
        // The first operation that fails (0: none).
        int failAt = 0;
        // Whether every counted operation after failAt fails too (a disk that stays full).
        bool fromThereOn = false;
        int error = ENOSPC;
        What what = What::WritesAndSyncs;
        // Kills the process (SIGKILL) instead of running this operation (0: never).
        int killAt = 0;
        // With killAt: first writes a power-loss record here (see ApplyPowerLoss).
        std::filesystem::path powerLossRecord;
        // A preloaded program writes its count here when it ends, and lists every counted
        // operation ("N write|sync PATH") in the log.
        std::filesystem::path countFile;
        std::filesystem::path operationLog;
    };

    // Arms the plan for this object's life; the count starts from 0.
    explicit FaultyDisk(Plan plan);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // The operations counted so far, and how many of them were failed.
    static int Count();
    static int Failed();

    // The ZOFZOF_FAULTS text of a plan, for a program started with the library preloaded:
    // "folder=PATH;fail=N;from=1;errno=28;what=writes;kill=N;record=PATH;count=PATH;log=PATH".
    static std::string Environment(const Plan& plan);
    // The path of the library.
    static std::filesystem::path Library();
    // The LD_PRELOAD value that puts the library in front of a game program. In a build with
    // AddressSanitizer, whose runtime must be the first library a program loads, the runtime comes
    // first.
    static std::string Preload();

    // Undoes what a power cut at the kill would have lost: every file written under the folder whose
    // name was not yet synced into its folder is removed, and every other file is cut back to the
    // size it had at its last sync. Answers how many files were changed.
    static int ApplyPowerLoss(const std::filesystem::path& record);
    // Writes the power-loss record of this moment, as a kill there would (the process goes on).
    static void CutPowerNow(const std::filesystem::path& record);
};
