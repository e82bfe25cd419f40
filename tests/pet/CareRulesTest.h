#pragma once

#include "data/progression/GoalManager.h"
#include "data/save/PlayerData.h"
#include "engine/core/Services.h"
#include "foundation/JsonSerialize.h"
#include "foundation/audio/AudioManager.h"
#include "pet/CareAnalytics.h"
#include "pet/CreatureDataContainer.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SaveWorld.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Random numbers at a set point of each asked range (0 its low end, 1 its high end).
class ScriptedRandom final : public engine::Random {
public:
    int Range(int minInclusive, int) override { return minInclusive; }
    float Range(float minInclusive, float maxInclusive) override { return minInclusive + (maxInclusive - minInclusive) * fraction; }
    float Value() override { return fraction; }

    float fraction = 0.5f;
};

// Every care event as "Event:argument".
class RecordingCareAnalytics final : public AnalyticsManager, public CareAnalytics {
public:
    void ZofHatched(CreatureID species) override { events.push_back("ZofHatched:" + EnumName(species)); }
    void EggHatched(EggID egg) override { events.push_back("EggHatched:" + EnumName(egg)); }
    void EggUnlocked(EggID) override { }
    void AvatarItemUnlocked(std::string_view) override { }
    void BackgroundUnlocked(std::string_view) override { }
    void DeviceSkinUnlocked(std::string_view) override { }

    void MinigamePlayed(CreatureGame game, std::int32_t wins) override
    {
        events.push_back("MinigamePlayed:" + EnumName(game) + "," + std::to_string(wins));
    }
    void ZofFed(CreatureFood food, CreaturePreference preference) override
    {
        events.push_back("ZofFed:" + EnumName(food) + "," + EnumName(preference));
    }
    void ZofCaredFor(CreatureCareAction action, CreaturePreference preference) override
    {
        events.push_back("ZofCaredFor:" + EnumName(action) + "," + EnumName(preference));
    }
    void ZofFailed(CreatureCauseOfDeath cause) override { events.push_back("ZofFailed:" + EnumName(cause)); }
    void ZofMurdered(CreatureID species) override { events.push_back("ZofMurdered:" + EnumName(species)); }
    void ZofTradedIn(CreatureID species) override { events.push_back("ZofTradedIn:" + EnumName(species)); }
    void ZofPoopedGood() override { events.push_back("ZofPoopedGood"); }
    void ZofPoopedBad() override { events.push_back("ZofPoopedBad"); }
    void ZofBathed() override { events.push_back("ZofBathed"); }
    void ZofSicknessCured() override { events.push_back("ZofSicknessCured"); }

    // The care events only, without the hatch events of the records.
    std::vector<std::string> CareEvents() const
    {
        std::vector<std::string> care;
        for (const auto& event : events) {
            if (!event.starts_with("ZofHatched") && !event.starts_with("EggHatched"))
                care.push_back(event);
        }
        return care;
    }

    std::vector<std::string> events;
};

// A fresh save world with the game's catalogues and the creature of slot 0 under its care rules. The
// wall clock stands at 2026-03-01 12:00 UTC (local time is UTC unless a test moves the zone).
class CareRulesTest : public RuntimeTest {
protected:
    using Hours = std::chrono::duration<double, std::ratio<3600>>;

    void SetUp() override
    {
        RuntimeTest::SetUp();
        _world.emplace(ZOFZOF_ASSETS_DIR, analytics);
        auto random = std::make_unique<ScriptedRandom>();
        rng = random.get();
        engine::RunContext::Current().UseRandom(std::move(random));
        _soundHandler = AudioManager::AudioHandler::HandlerType([this](const std::string& key) { sounds.push_back(key); });
        AudioManager::OnPlaySFXEvent.Join(_soundHandler);
        PlayerData::Data();
        creature = std::make_unique<CreatureDataContainer>(Record());
    }

    void TearDown() override
    {
        creature.reset();
        _world.reset();
        RuntimeTest::TearDown();
    }

    static void UnloadCatalogues() { SaveWorld::UnloadCatalogues(); }

    static PlayerCreatureData& Record() { return PlayerData::Data().CurrentDevicesData().GetSlot(0).creatureData; }

    // The creature as the store holds it now.
    PlayerCreatureData Saved()
    {
        PlayerData stored = JsonSerialize::Json::Deserialize<PlayerData>(prefs().GetString(PlayerData::KEY).value_or("{}"));
        return stored.CurrentDevicesData().GetSlot(0).creatureData;
    }
    std::string SavedText() { return prefs().GetString(PlayerData::KEY).value_or(""); }

    // After the first trade-in the rules run in full (before it, only neglect for ten days kills).
    static void EndTutorial() { PlayerData::Data().CreatureProgressData().RecordCreatureTradedIn(CreatureID::Default); }

    // A Plain egg hatched into the Default species now.
    void Hatched()
    {
        creature->Init(EggID::Plain);
        creature->Hatch(CreatureID::Default);
    }

    void Advance(double hours) { clock().Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(Hours(hours))); }
    static DateTime Now() { return DateTime::Now(); }
    static double HoursBetween(DateTime from, DateTime to) { return TotalSeconds(to - from) / 3600.0; }

    double Stat(CreatureStat stat) { return Record().GetTimedValue(stat)->Value(); }
    void SetStat(CreatureStat stat, double value) { Record().GetTimedValue(stat)->SetValue(value); }
    // Every value at its good bound under the species' rates.
    void Refresh()
    {
        SetStat(CreatureStat::Fun, 1);
        SetStat(CreatureStat::Care, 1);
        SetStat(CreatureStat::Fullness, 1);
        SetStat(CreatureStat::Filth, 0);
        SetStat(CreatureStat::Bladder, 0);
        SetStat(CreatureStat::Fatigue, 0);
    }

    std::unique_ptr<CreatureDataContainer> creature;
    ScriptedRandom* rng = nullptr;
    RecordingCareAnalytics analytics;
    std::vector<std::string> sounds;

private:
    std::optional<SaveWorld> _world;
    AudioManager::AudioHandler::HandlerType _soundHandler;
};
