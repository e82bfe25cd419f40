// The save of a full game (ten creatures, 200 history entries, every catalogue unlocked): how long it
// takes to serialise, to write durably through the save path, and to load, against writing and
// syncing the same bytes with plain POSIX calls.
#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/platform/CloudSave.h"
#include "engine/platform/FakeCloudSave.h"
#include "engine/platform/MemoryCredentialStore.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/resources/Resources.h"
#include "foundation/JsonSerialize.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path BenchFolder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("zofzof-save-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Builds the full game once, in memory, then moves the save onto the real SQLite store.
PlayerData& FullGame()
{
    static PlayerData* record = [] {
        engine::Log::SetConsoleEnabled(false);
        engine::Platform::SetDataFolder(BenchFolder());
        engine::Platform::SetPreferences(std::make_unique<engine::MemoryPreferences>());
        engine::CloudSave::SetService(std::make_unique<engine::FakeCloudSave>());
        engine::CredentialStore::SetDefault(std::make_unique<engine::MemoryCredentialStore>());

        PlayerData& game = PlayerData::Data();
        for (int i = 0; i < AvatarDatabase::Instance()->ItemCount(); ++i)
            game.AvatarData().UnlockSkin(AvatarDatabase::Instance()->GetItemWithIndex(i)->ID());
        for (int i = 0; i < BackgroundDatabase::Instance()->Count(); ++i)
            game.BackgroundData().UnlockBackground(BackgroundDatabase::Instance()->GetBackgroundFromIndex(i)->ID());
        for (const auto& id : DeviceDatabase::Instance()->ValidSkinIDs())
            game.DeviceViewData().UnlockDevice(id);
        for (EggID egg : EnumUtils<EggID>::GetValues()) {
            game.EggData().UnlockEgg(egg);
            game.EggData().UnlockNextHint(egg);
        }
        for (const auto& creature : game.CreatureProgressData().Creatures()) {
            CreatureID id = creature.id;
            game.CreatureProgressData().RecordCreatureHatched(id);
            for (CreatureFood food : { CreatureFood::Fruit_Apple, CreatureFood::Meat_Ham, CreatureFood::Candy_Cane, CreatureFood::Baked_Pie })
                game.CreatureProgressData().RecordCreatureFoodEaten(id, food);
            for (CreatureGame played : { CreatureGame::Arcade_Invaders, CreatureGame::Gym_Lifting, CreatureGame::School_Math })
                game.CreatureProgressData().RecordCreatureGamePlayed(id, played);
            for (CreatureCareAction action : { CreatureCareAction::Pet, CreatureCareAction::Hug, CreatureCareAction::Music })
                game.CreatureProgressData().RecordCreatureCareAction(id, action);
        }
        for (int slot = 0; slot < PlayerCurrentDevicesData::SLOT_COUNT; ++slot) {
            auto& device = game.CurrentDevicesData().GetSlot(slot);
            device.deviceSkinID = "zof-sunset";
            device.creatureData.isInitialized = true;
            device.creatureData.isHatched = true;
            device.creatureData.creatureID = CreatureID::Shadow;
            device.creatureData.eggID = EggID::Plain;
        }
        PlayerCreatureData finished = game.CurrentDevicesData().GetSlot(0).creatureData;
        for (int i = 0; i < 200; ++i)
            game.CreatureHistoryData().Register(finished, PlayerCreatureHistoryData::HistoryState::TradedIn,
                "/home/player/.local/share/zofzof/history_2024-06-01_12-00-00.png");
        for (int i = 0; i < 300; ++i)
            game.PlayData().IncrementSessionCount();
        for (int i = 0; i < 40; ++i)
            game.ProgressData().RegisterTextMessageViewed(static_cast<TextMessageID>(i));

        engine::Platform::SetPreferences(engine::SqlitePreferences::Open(BenchFolder() / "preferences.db"));
        PlayerData::Save();
        return &game;
    }();
    return *record;
}

std::string FullGameText()
{
    std::string text;
    JsonSerialize::Json::SerializeInto(FullGame(), text);
    return text;
}

void PosixWriteAndSync(const std::string& bytes)
{
    int descriptor = ::open((BenchFolder() / "plain.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    benchmark::DoNotOptimize(written);
    ::fsync(descriptor);
    ::close(descriptor);
}

void Serialize(benchmark::State& state)
{
    PlayerData& game = FullGame();
    std::string text;
    for (auto _ : state) {
        JsonSerialize::Json::SerializeInto(game, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(Serialize)->Unit(benchmark::kMillisecond);

// The whole write of the save path: stamp, serialise, store and flush, refresh the cloud copy.
void SaveDurably(benchmark::State& state)
{
    FullGame();
    for (auto _ : state)
        PlayerData::Save();
}
BENCHMARK(SaveDurably)->Unit(benchmark::kMillisecond)->UseRealTime();

void PosixWriteAndSyncSameBytes(benchmark::State& state)
{
    std::string text = FullGameText();
    for (auto _ : state)
        PosixWriteAndSync(text);
}
BENCHMARK(PosixWriteAndSyncSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in the same iterations, so the disk's mood of the moment affects both alike.
void SaveToPosixRatio(benchmark::State& state)
{
    std::string text = FullGameText();
    double saveSeconds = 0;
    double posixSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        PlayerData::Save();
        auto middle = std::chrono::steady_clock::now();
        PosixWriteAndSync(text);
        auto end = std::chrono::steady_clock::now();
        saveSeconds += std::chrono::duration<double>(middle - start).count();
        posixSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["save_ms"] = benchmark::Counter(saveSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["posix_ms"] = benchmark::Counter(posixSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = saveSeconds / posixSeconds;
}
BENCHMARK(SaveToPosixRatio)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same ratio with the store's SQLite file in write-ahead-log mode (one sync per commit instead of
// the rollback journal's several): the figure behind the proposal to open the store that way.
void SaveToPosixRatioWriteAheadLog(benchmark::State& state)
{
    std::string text = FullGameText();
    std::filesystem::path file = BenchFolder() / "preferences-wal.db";
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database, "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    sqlite3_close(database);
    engine::Platform::SetPreferences(engine::SqlitePreferences::Open(file));
    PlayerData::Save();
    double saveSeconds = 0;
    double posixSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        PlayerData::Save();
        auto middle = std::chrono::steady_clock::now();
        PosixWriteAndSync(text);
        auto end = std::chrono::steady_clock::now();
        saveSeconds += std::chrono::duration<double>(middle - start).count();
        posixSeconds += std::chrono::duration<double>(end - middle).count();
    }
    engine::Platform::SetPreferences(engine::SqlitePreferences::Open(BenchFolder() / "preferences.db"));
    state.counters["save_ms"] = benchmark::Counter(saveSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["posix_ms"] = benchmark::Counter(posixSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = saveSeconds / posixSeconds;
}
BENCHMARK(SaveToPosixRatioWriteAheadLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the stored text into a new record, with its after-read steps.
void Load(benchmark::State& state)
{
    std::string text = FullGameText();
    for (auto _ : state) {
        auto record = JsonSerialize::Json::Deserialize<PlayerData>(text);
        benchmark::DoNotOptimize(record.TotalPlayTime());
    }
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

// The first load of the process: the stored text from the store, the cloud copy, the choice.
void FirstLoadFromTheStore(benchmark::State& state)
{
    FullGame();
    for (auto _ : state) {
        PlayerData::Reload();
        benchmark::DoNotOptimize(PlayerData::Data().TotalPlayTime());
    }
}
BENCHMARK(FirstLoadFromTheStore)->Unit(benchmark::kMillisecond);

} // namespace
