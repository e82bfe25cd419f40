#pragma once

#include "data/analytics/RewardCodeAnalytics.h"
#include "data/rewardcodes/CodeData.h"
#include "data/rewardcodes/RewardCodeSettings.h"
#include "engine/core/Runtime.h"
#include "foundation/messaging/Messenger.h"
#include "tests/data/save/SaveTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

// A key and vector of the tests' own, so the tables prove that the settings are what the reader uses.
inline const char* TEST_KEY_HEX = "00112233445566778899aabbccddeeff0123456789abcdeffedcba9876543210";
inline const char* TEST_IV_HEX = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
inline const char* OTHER_KEY_HEX = "ffeeddccbbaa99887766554433221100fedcba98765432100123456789abcdef";

inline engine::Bytes FromHex(std::string_view hex)
{
    engine::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

inline RewardCodeSettings TestCodeSettings(std::string address = "https://127.0.0.1:1/zofzof-rewards/data.txt")
{
    RewardCodeSettings settings;
    settings.tableAddress = std::move(address);
    settings.key = FromHex(TEST_KEY_HEX);
    settings.initialisationVector = FromHex(TEST_IV_HEX);
    return settings;
}

// The table text the tools' encoder makes of `json` (the encoder shares no code with the reader).
inline std::string EncodeTable(const std::string& json, const char* keyHex = TEST_KEY_HEX, const char* ivHex = TEST_IV_HEX)
{
    auto input = std::filesystem::temp_directory_path() / ("zofzof-codes-" + std::to_string(::getpid()) + ".json");
    std::ofstream(input, std::ios::binary) << json;
    std::string command
        = std::string("'") + ZOFZOF_REWARD_CODE_ENCODER + "' --key " + keyHex + " --iv " + ivHex + " --in '" + input.string() + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, read);
        EXPECT_EQ(::pclose(pipe), 0) << "the encoder refused the table";
    }
    std::filesystem::remove(input);
    return out;
}

// A table of one group.
inline std::string OneCodeTable(const std::string& code, const std::string& start, const std::string& end, const std::string& itemsJson)
{
    return R"({"_groups":[{"_name":"test","_code":")" + code + R"(","_startDate":")" + start + R"(","_endDate":")" + end + R"(","_items":[)"
        + itemsJson + "]}]}";
}

inline std::string StarsJson(int count) { return R"({"_type":400,"_count":)" + std::to_string(count) + "}"; }
inline std::string ReviveJson(int count) { return R"({"_type":0,"_consumableItemID":2000,"_count":)" + std::to_string(count) + "}"; }

// Every event the records send, with the reward-code event.
class RecordingCodeAnalytics final : public AnalyticsManager, public RewardCodeAnalytics {
public:
    void ZofHatched(CreatureID) override { }
    void EggHatched(EggID) override { }
    void EggUnlocked(EggID) override { }
    void AvatarItemUnlocked(std::string_view) override { }
    void BackgroundUnlocked(std::string_view) override { }
    void DeviceSkinUnlocked(std::string_view) override { }
    void RewardCodeRedeemed(std::string_view code) override { redeemed.emplace_back(code); }

    std::vector<std::string> redeemed;
};

// A save world with an engine run (for the unscaled clock and the HTTP pump) and the test cipher.
class RewardCodeEnvironment : public SaveTestEnvironment {
protected:
    void SetUp() override
    {
        SaveTestEnvironment::SetUp();
        AnalyticsManager::SetInstance(&codeAnalytics);
        RewardCodeSettings::Set(TestCodeSettings());
        _runtime = &TestRun::Current().context().StartRuntime();
        PlayerData::Data();
    }
    void TearDown() override
    {
        TestRun::Current().context().EndRuntime();
        SaveTestEnvironment::TearDown();
    }

    void Frame(float seconds) { _runtime->Step(seconds); }
    void Frames(int count, float seconds)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    // Sets the fake clock to a local wall-clock time (the environment's zone is UTC+2).
    void SetLocalTime(int year, int month, int day, int hour, int minute, int second)
    {
        clock->Set(DateTime(year, month, day, hour, minute, second, DateTimeKind::Local).ToInstant());
    }

    RecordingCodeAnalytics codeAnalytics;

private:
    engine::Runtime* _runtime = nullptr;
};
