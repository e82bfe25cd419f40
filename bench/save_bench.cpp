// The save of a full game (ten creatures, 200 history entries, every catalogue unlocked): how long it
// takes to serialise, to write durably through the save path, and to load, against writing and
// syncing the same bytes with plain POSIX calls. Everything it writes goes into one temporary folder,
// removed at exit.
#include "data/catalogues/AvatarDatabase.h"
#include "data/catalogues/BackgroundDatabase.h"
#include "data/catalogues/DeviceDatabase.h"
#include "data/save/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/resources/Resources.h"
#include "foundation/JsonSerialize.h"
#include "tests/support/TestRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

// Made on first use, so it outlives the store and everything else opened in it, and removed after them.
struct TemporaryFolder {
    std::filesystem::path path;
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

const std::filesystem::path& BenchFolder()
{
    static const TemporaryFolder folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("zofzof-save-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return TemporaryFolder { path };
    }();
    return folder.path;
}

// Builds the full game once, in memory, then moves the save onto the real SQLite store.
PlayerData& FullGame()
{
    static PlayerData* record = [] {
        engine::Log::SetConsoleEnabled(false);
        // The program's one run (preferences in memory, fake cloud and credentials), ended at exit
        // before the folder goes.
        static TestRun run;
        engine::PlatformServices::Current().UseDataFolder(BenchFolder());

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
            for (CreatureFood food :
                { CreatureFood::Fruit_Apple, CreatureFood::Meat_Ham, CreatureFood::Candy_Cane, CreatureFood::Baked_Pie })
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

        engine::PlatformServices::Current().UsePreferences(engine::SqlitePreferences::Open(BenchFolder() / "preferences.db"));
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

enum class Floor { Rewrite, Overwrite };

// The floors: the same bytes written to a file and synced, with plain POSIX calls. Rewrite empties the
// file first, as a plain file save does; Overwrite writes over a file that already has their size,
// the least any store could pay to make these bytes durable.
void PosixWriteAndSync(const std::string& bytes, Floor floor)
{
    const bool rewrite = floor == Floor::Rewrite;
    int descriptor = ::open(
        (BenchFolder() / (rewrite ? "rewritten.bin" : "overwritten.bin")).c_str(), O_WRONLY | O_CREAT | (rewrite ? O_TRUNC : 0), 0600);
    ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), 0);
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

// The cloud copy's Base64 against the serialise it follows, in the same iterations.
void CloudCopyToSerializeRatio(benchmark::State& state)
{
    PlayerData& game = FullGame();
    std::string text;
    double serializeSeconds = 0;
    double encodeSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        JsonSerialize::Json::SerializeInto(game, text);
        auto middle = std::chrono::steady_clock::now();
        std::string encoded = engine::Crypto::Base64EncodeText(text);
        benchmark::DoNotOptimize(encoded.data());
        auto end = std::chrono::steady_clock::now();
        serializeSeconds += std::chrono::duration<double>(middle - start).count();
        encodeSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["serialize_ms"] = benchmark::Counter(serializeSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["base64_ms"] = benchmark::Counter(encodeSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = encodeSeconds / serializeSeconds;
}
BENCHMARK(CloudCopyToSerializeRatio)->Unit(benchmark::kMillisecond);

// The whole write of the save path: stamp, serialise, store and flush, refresh the cloud copy.
void SaveDurably(benchmark::State& state)
{
    FullGame();
    for (auto _ : state)
        PlayerData::Save();
}
BENCHMARK(SaveDurably)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save path's own work: the same save into a store in memory, which costs next to nothing.
void SaveWithoutDisk(benchmark::State& state)
{
    FullGame();
    engine::PlatformServices::Current().UsePreferences(std::make_unique<engine::MemoryPreferences>());
    PlayerData::Save();
    for (auto _ : state)
        PlayerData::Save();
    engine::PlatformServices::Current().UsePreferences(engine::SqlitePreferences::Open(BenchFolder() / "preferences.db"));
}
BENCHMARK(SaveWithoutDisk)->Unit(benchmark::kMillisecond);

void PosixWriteAndSyncSameBytes(benchmark::State& state)
{
    std::string text = FullGameText();
    for (auto _ : state)
        PosixWriteAndSync(text, Floor::Rewrite);
}
BENCHMARK(PosixWriteAndSyncSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save and both floors in the same iterations, each going first in turn, so the disk's mood of
// the moment affects all alike. ratio is against the rewritten file, ratio_in_place against the
// overwritten one.
void SaveToPosixRatio(benchmark::State& state)
{
    std::string text = FullGameText();
    PosixWriteAndSync(text, Floor::Overwrite);
    const std::function<void()> steps[] = {
        [] { PlayerData::Save(); },
        [&] { PosixWriteAndSync(text, Floor::Rewrite); },
        [&] { PosixWriteAndSync(text, Floor::Overwrite); },
    };
    double seconds[3] = {};
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t turn = 0; turn < 3; ++turn) {
            std::size_t step = (first + turn) % 3;
            auto start = std::chrono::steady_clock::now();
            steps[step]();
            seconds[step] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        first = (first + 1) % 3;
    }
    state.counters["save_ms"] = benchmark::Counter(seconds[0] * 1000, benchmark::Counter::kAvgIterations);
    state.counters["rewrite_ms"] = benchmark::Counter(seconds[1] * 1000, benchmark::Counter::kAvgIterations);
    state.counters["overwrite_ms"] = benchmark::Counter(seconds[2] * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = seconds[0] / seconds[1];
    state.counters["ratio_in_place"] = seconds[0] / seconds[2];
}
BENCHMARK(SaveToPosixRatio)->Unit(benchmark::kMillisecond)->UseRealTime();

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
