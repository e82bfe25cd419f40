#pragma once

#include "data/analytics/EconomyAnalytics.h"
#include "data/save/PlayerData.h"
#include "engine/core/Random.h"
#include "engine/core/RunContext.h"
#include "engine/platform/AchievementService.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SaveWorld.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A random source that answers from a script and records every draw as "Range(min,max)" or "Value".
// Once the script of a kind runs out, an integer draw answers max - 1 (which leaves a shuffle in its
// order) and a fraction 0.
class ScriptedRandom final : public engine::Random {
public:
    int Range(int minInclusive, int maxExclusive) override
    {
        draws.push_back("Range(" + std::to_string(minInclusive) + "," + std::to_string(maxExclusive) + ")");
        if (maxExclusive <= minInclusive)
            return minInclusive;
        if (integers.empty())
            return maxExclusive - 1;
        int value = integers.front();
        integers.pop_front();
        EXPECT_GE(value, minInclusive) << "scripted outside " << draws.back();
        EXPECT_LT(value, maxExclusive) << "scripted outside " << draws.back();
        return value;
    }
    float Range(float minInclusive, float maxInclusive) override
    {
        draws.push_back("Range(float)");
        return minInclusive + Value() * (maxInclusive - minInclusive);
    }
    float Value() override
    {
        draws.push_back("Value");
        if (fractions.empty())
            return 0.f;
        float value = fractions.front();
        fractions.pop_front();
        return value;
    }

    std::deque<int> integers;
    std::deque<float> fractions;
    std::vector<std::string> draws;
};

// The analytics facade, recording the economy's events as "Event:argument".
class RecordingEconomyAnalytics final : public AnalyticsManager, public EconomyAnalytics {
public:
    void ZofHatched(CreatureID) override { }
    void EggHatched(EggID) override { }
    void EggUnlocked(EggID) override { }
    void AvatarItemUnlocked(std::string_view) override { }
    void BackgroundUnlocked(std::string_view) override { }
    void DeviceSkinUnlocked(std::string_view) override { }

    void StarsEarned(std::int32_t amount) override { events.push_back("StarsEarned:" + std::to_string(amount)); }
    void StarsSpent(std::int32_t cost) override { events.push_back("StarsSpent:" + std::to_string(cost)); }
    void PlayerLevelReached(std::int32_t level) override { events.push_back("PlayerLevelReached:" + std::to_string(level)); }
    void ItemUsed(ConsumableItemID id) override { events.push_back("ItemUsed:" + EnumName(id)); }
    void GoalRewardCollected(GoalType type, std::int32_t index) override
    {
        events.push_back("GoalRewardCollected:" + EnumName(type) + ":" + std::to_string(index));
    }

    std::vector<std::string> events;
};

// A fresh engine (RuntimeTest: fake clock, preferences in memory) with the save world of its run (SaveWorld),
// achievements and notifications as fakes, recording analytics, a scripted random source, the catalogues of
// the chosen folder and no goal table built yet. The save loads on the first Data().
class ProgressionTest : public RuntimeTest {
protected:
    enum class Catalogues { Test, Gift, Game };

    explicit ProgressionTest(Catalogues catalogues = Catalogues::Test)
        : _catalogues(catalogues)
    {
    }

    void SetUp() override
    {
        RuntimeTest::SetUp();
        _world.emplace(CatalogueFolder(), analytics);
        auto achievementService = std::make_unique<engine::FakeAchievementService>();
        achievements = achievementService.get();
        engine::PlatformServices::Current().UseAchievements(std::move(achievementService));
        auto notificationService = std::make_unique<engine::FakeNotificationService>();
        notifications = notificationService.get();
        engine::PlatformServices::Current().UseNotifications(std::move(notificationService));
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        engine::RunContext::Current().UseRandom(std::move(scripted));
    }

    void TearDown() override
    {
        _world.reset();
        RuntimeTest::TearDown();
    }

    static void UnloadCatalogues() { SaveWorld::UnloadCatalogues(); }

    // Stores a save text (the fields it names over a new record's defaults) and loads it.
    PlayerData& LoadSave(const std::string& json)
    {
        PlayerData::Unload();
        prefs().SetString(PlayerData::KEY, json);
        return PlayerData::Data();
    }

    PlayerData& Data() { return PlayerData::Data(); }
    int Writes() { return prefs().SaveCount(); }
    std::string StoredSave() { return prefs().GetString(PlayerData::KEY).value_or(""); }

    engine::FakeAchievementService* achievements = nullptr;
    engine::FakeNotificationService* notifications = nullptr;
    ScriptedRandom* random = nullptr;
    RecordingEconomyAnalytics analytics;

private:
    std::filesystem::path CatalogueFolder() const
    {
        switch (_catalogues) {
        case Catalogues::Test: return std::filesystem::path(ZOFZOF_TEST_DATA_DIR) / "catalogues";
        case Catalogues::Gift: return std::filesystem::path(ZOFZOF_TEST_DATA_DIR) / "gift_catalogues";
        case Catalogues::Game: break;
        }
        return ZOFZOF_ASSETS_DIR;
    }

    Catalogues _catalogues;
    std::optional<SaveWorld> _world;
};
