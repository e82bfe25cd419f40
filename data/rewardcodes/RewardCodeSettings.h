#pragma once

#include "engine/platform/Crypto.h"

#include <string>

// Where the reward-code table lives and how it is enciphered. The game runs on the defaults below;
// the program (or a test) may replace them before the first download. None of these values is ever
// written to the log.
struct RewardCodeSettings {
    // An HTTPS address of the table text; only https addresses are fetched.
    std::string tableAddress = "https://rewards.zofzof.example/zofzof-rewards/data.txt";
    // AES-256-CBC: a 32-byte key and a 16-byte initialisation vector, the same for every table.
    engine::Bytes key = DefaultKey();
    engine::Bytes initialisationVector = DefaultInitialisationVector();
    // The download is given up after this long (the transfer's own limit and the frame loop's).
    float timeoutSeconds = 10;
    // A code is tried no sooner than this after its download was requested.
    float readyDelaySeconds = 2;

    // The settings in force.
    static const RewardCodeSettings& Current();
    static void Set(RewardCodeSettings settings);
    // Back to the built-in defaults.
    static void Reset();

    static engine::Bytes DefaultKey();
    static engine::Bytes DefaultInitialisationVector();
};
