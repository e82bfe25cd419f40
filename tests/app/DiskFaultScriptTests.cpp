// The game program on a disk that fails on purpose (tests/support/faults/FaultyDisk.h, preloaded):
// a disk full from any write of a session to its end, one failing write or sync at launch, and
// kills and power cuts at every write and sync around a trade-in and a death. After each, a launch
// on a healthy disk must find the last saved progress, and every history entry with its photo and
// no photo without an entry. Each campaign tries a spread of its points; ZOFZOF_FAULT_CAMPAIGN=full
// tries every one and prints the counts.
#include "tests/app/ScriptRun.h"

#include "data/catalogues/CreatureProperties.h"
#include "data/save/PlayerData.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/render/PngCodec.h"
#include "tests/support/faults/FaultyDisk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <random>
#include <sstream>

namespace {

constexpr const char* CREATURE = "_currentDevicesData/_devices/0/creatureData";

// A session of ordinary play on a save with a hatched creature: the care screen and back, a wait.
constexpr const char* SESSION = "zone Europe/Berlin\nclock to 2026-03-04 10:00\nwait 3s\npress centre\nwait 1s\n"
                                "press back\nwait 2s\npress right\npress centre\nwait 2s\npress back\nwait 2s\nquit\n";
// A launch that only looks at what it loaded.
constexpr const char* LAUNCH = "zone Europe/Berlin\nclock to 2026-03-04 12:00\nwait 2s\ndump save loaded.json\n"
                               "dump settings settings.json\nquit\n";

bool Full()
{
    const char* mode = std::getenv("ZOFZOF_FAULT_CAMPAIGN");
    return mode && std::string(mode) == "full";
}

// The points of 1..count a campaign tries: all of them in a full campaign, else about `spread`.
std::vector<int> Points(int count, int spread)
{
    std::vector<int> points;
    const int step = Full() ? 1 : std::max(1, count / spread);
    for (int point = 1; point <= count; point += step)
        points.push_back(point);
    if (!points.empty() && points.back() != count)
        points.push_back(count);
    return points;
}

std::filesystem::path Scratch(const std::string& name)
{
    auto folder = std::filesystem::temp_directory_path() / ("zofzof-faults-" + name + "-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path CopyOf(const std::filesystem::path& folder, const std::filesystem::path& into)
{
    std::filesystem::remove_all(into);
    std::filesystem::copy(folder, into, std::filesystem::copy_options::recursive);
    return into;
}

ScriptRun::Options Faulty(const std::filesystem::path& data, const FaultyDisk::Plan& plan)
{
    ScriptRun::Options options;
    options.dataFolder = data;
    options.environment = { "LD_PRELOAD=" + FaultyDisk::Preload(), "ZOFZOF_FAULTS=" + FaultyDisk::Environment(plan) };
    return options;
}

ScriptRun Launch(const std::filesystem::path& data)
{
    ScriptRun::Options options;
    options.dataFolder = data;
    return ScriptRun::PlayText(LAUNCH, options);
}

int CountIn(const std::filesystem::path& file)
{
    std::ifstream stream(file);
    int count = 0;
    stream >> count;
    return count;
}

// The record last committed to the store, read by SQLite itself: what "the last saved progress" is.
nlohmann::json Committed(const std::filesystem::path& data)
{
    sqlite3* database = nullptr;
    nlohmann::json record;
    if (sqlite3_open_v2((data / "preferences.db").c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT value FROM preferences WHERE key = ?", -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, PlayerData::KEY, -1, SQLITE_STATIC);
            if (sqlite3_step(statement) == SQLITE_ROW)
                record = nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), nullptr, false);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return record;
}

double PlayTime(const nlohmann::json& record)
{
    const nlohmann::json& time = JsonAt(record, "_playData/_totalPlayTime");
    return time.is_number() ? time.get<double>() : -1;
}

// Whether a loaded record holds at least the progress of `saved`: its hatched creature, its stars and
// its play time.
bool HoldsProgressOf(const nlohmann::json& loaded, const nlohmann::json& saved, std::string& why)
{
    if (saved.is_null() || saved.is_discarded())
        return true;
    if (JsonAt(loaded, std::string(CREATURE) + "/isHatched") != JsonAt(saved, std::string(CREATURE) + "/isHatched")
        || JsonAt(loaded, std::string(CREATURE) + "/creatureID") != JsonAt(saved, std::string(CREATURE) + "/creatureID")) {
        why = "the creature was lost";
        return false;
    }
    if (JsonAt(loaded, "_currency") != JsonAt(saved, "_currency")) {
        why = "the stars differ";
        return false;
    }
    if (PlayTime(loaded) + 1e-6 < PlayTime(saved)) {
        why = "play time went back from " + std::to_string(PlayTime(saved)) + " to " + std::to_string(PlayTime(loaded));
        return false;
    }
    return true;
}

// Every history entry has its photo, whole, and every photo an entry.
bool PhotosMatchTheHistory(const std::filesystem::path& data, const nlohmann::json& loaded, std::string& why)
{
    std::set<std::string> named;
    const nlohmann::json& entries = JsonAt(loaded, "_creatureHistoryData/_creatures");
    for (const nlohmann::json& entry : entries.is_array() ? entries : nlohmann::json::array()) {
        const std::string path = entry.value("_photoPath", "");
        if (path.empty()) {
            why = "an entry without a photo";
            return false;
        }
        const std::filesystem::path file = data / std::filesystem::path(path).filename();
        named.insert(file.filename().string());
        std::ifstream stream(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), {});
        if (!engine::PngCodec::Decode(bytes)) {
            why = "the photo " + file.filename().string() + (bytes.empty() ? " is missing or empty" : " is no picture");
            return false;
        }
    }
    for (const auto& item : std::filesystem::directory_iterator(data)) {
        const std::string name = item.path().filename().string();
        if (name.rfind("history_", 0) == 0 && !named.count(name)) {
            why = "the orphan photo " + name;
            return false;
        }
    }
    return true;
}

// Runs `job` for every point, a few at a time.
template<typename Job> void ForEachPoint(const std::vector<int>& points, Job job)
{
    constexpr std::size_t AT_ONCE = 3;
    for (std::size_t first = 0; first < points.size(); first += AT_ONCE) {
        std::vector<std::future<void>> running;
        for (std::size_t i = first; i < std::min(points.size(), first + AT_ONCE); ++i)
            running.push_back(std::async(std::launch::async, job, points[i]));
        for (auto& one : running)
            one.get();
    }
}

struct Tally {
    std::mutex mutex;
    int tried = 0;
    int kept = 0;
    std::vector<std::string> lost;

    void Add(bool ok, const std::string& what)
    {
        std::lock_guard lock(mutex);
        ++tried;
        ok ? ++kept : (lost.push_back(what), 0);
    }
    void Print(const std::string& campaign) const
    {
        std::cout << "[campaign] " << campaign << ": " << kept << " of " << tried << " kept everything" << std::endl;
        for (const std::string& one : lost)
            std::cout << "[campaign]   lost: " << one << std::endl;
    }
};

// The first day played: a save with a hatched creature.
const std::filesystem::path& FirstDaySave()
{
    static std::filesystem::path folder;
    static std::once_flag once;
    std::call_once(once, [] {
        ScriptRun day = ScriptRun::Play("first-day.script");
        EXPECT_EQ(day.ExitCode(), 0) << day.Output();
        folder = CopyOf(day.DataFolder(), Scratch("first-day") / "data");
    });
    return folder;
}

} // namespace

TEST(DiskFaultCampaignTest, ADiskFullFromAnyWriteOfASessionLosesNoSavedProgress)
{
    const std::filesystem::path base = FirstDaySave();
    const nlohmann::json before = Committed(base);
    ASSERT_EQ(JsonAt(before, std::string(CREATURE) + "/isHatched"), true);
    const std::filesystem::path scratch = Scratch("full");

    FaultyDisk::Plan counting;
    counting.folder = CopyOf(base, scratch / "count");
    counting.countFile = scratch / "count.txt";
    ScriptRun healthy = ScriptRun::PlayText(SESSION, Faulty(counting.folder, counting));
    ASSERT_EQ(healthy.ExitCode(), 0) << healthy.Output();
    const int operations = CountIn(counting.countFile);
    ASSERT_GT(operations, 0);

    Tally tally;
    ForEachPoint(Points(operations, 12), [&](int from) {
        FaultyDisk::Plan plan;
        plan.folder = CopyOf(base, scratch / ("at-" + std::to_string(from)));
        plan.failAt = from;
        plan.fromThereOn = true;
        ScriptRun session = ScriptRun::PlayText(SESSION, Faulty(plan.folder, plan));
        const nlohmann::json saved = Committed(plan.folder);
        ScriptRun next = Launch(plan.folder);
        std::string why = "the next launch ended with " + std::to_string(next.ExitCode());
        const bool ok = next.ExitCode() == 0 && HoldsProgressOf(next.Json("loaded.json"), saved.is_null() ? before : saved, why)
            && HoldsProgressOf(next.Json("loaded.json"), before, why);
        tally.Add(ok, "full from operation " + std::to_string(from) + " of " + std::to_string(operations) + ": " + why);
        EXPECT_TRUE(ok) << "the disk full from operation " << from << ": " << why << "\n" << session.Output() << "\n" << next.Output();
    });
    tally.Print("disk full from a write of the session to its end, then a healthy launch");
    std::filesystem::remove_all(scratch);
}

TEST(DiskFaultCampaignTest, OneFailingWriteOrSyncAtLaunchLosesNothing)
{
    const std::filesystem::path base = FirstDaySave();
    const nlohmann::json before = Committed(base);
    const std::filesystem::path scratch = Scratch("launch");
    ScriptRun reference = Launch(CopyOf(base, scratch / "reference"));
    ASSERT_EQ(reference.ExitCode(), 0) << reference.Output();
    const nlohmann::json settings = reference.Json("settings.json");

    FaultyDisk::Plan counting;
    counting.folder = CopyOf(base, scratch / "count");
    counting.countFile = scratch / "count.txt";
    ASSERT_EQ(ScriptRun::PlayText("wait 1 frames\nquit\n", Faulty(counting.folder, counting)).ExitCode(), 0);
    const int operations = CountIn(counting.countFile);
    ASSERT_GT(operations, 0);

    Tally tally;
    for (int error : { ENOSPC, EIO }) {
        ForEachPoint(Points(operations, 8), [&](int at) {
            FaultyDisk::Plan plan;
            plan.folder = CopyOf(base, scratch / ("at-" + std::to_string(at) + "-" + std::to_string(error)));
            plan.failAt = at;
            plan.error = error;
            ScriptRun faulty = ScriptRun::PlayText(LAUNCH, Faulty(plan.folder, plan));
            ScriptRun next = Launch(plan.folder);
            std::string why = "the next launch ended with " + std::to_string(next.ExitCode());
            bool ok = next.ExitCode() == 0 && HoldsProgressOf(next.Json("loaded.json"), before, why);
            if (ok && next.Json("settings.json") != settings) {
                ok = false;
                why = "the settings changed";
            }
            const std::string what = std::string(error == ENOSPC ? "ENOSPC" : "EIO") + " at launch operation " + std::to_string(at) + " of "
                + std::to_string(operations);
            tally.Add(ok, what + ": " + why);
            EXPECT_TRUE(ok) << what << ": " << why << "\n" << faulty.Output();
        });
    }
    tally.Print("one failing write or sync at launch");
    std::filesystem::remove_all(scratch);
}

namespace {

// Kills, or power cuts, at every write and sync from a little before the first history photo is
// written to a little after the save that follows it; then a healthy launch. Kills and power cuts
// are tests of their own, so that the halves of a campaign run side by side.
void KillsAroundThePhoto(const std::string& name, const std::filesystem::path& base, const std::string& script, bool powerCut)
{
    const std::filesystem::path scratch = Scratch(name);
    FaultyDisk::Plan logging;
    logging.folder = CopyOf(base, scratch / "log");
    logging.operationLog = scratch / "operations.txt";
    ScriptRun healthy = ScriptRun::Play(script, Faulty(logging.folder, logging));
    ASSERT_EQ(healthy.ExitCode(), 0) << healthy.Output();

    // The operations of the photo and of the saves after it.
    int photo = 0;
    int stepSync = 0;
    std::ifstream log(logging.operationLog);
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        int number = 0;
        std::string kind, path;
        fields >> number >> kind;
        std::getline(fields >> std::ws, path);
        if (!photo && path.find("history_") != std::string::npos)
            photo = number;
        else if (photo && !stepSync && kind == "sync" && path.find("preferences.db") != std::string::npos)
            stepSync = number;
    }
    ASSERT_GT(photo, 0) << "the script takes a photo";
    ASSERT_GT(stepSync, 0) << "and saves after it";
    const int first = std::max(1, photo - 3);
    const int last = stepSync + 4;
    std::vector<int> points;
    for (int point : Points(last - first + 1, 6))
        points.push_back(first + point - 1);

    Tally tally;
    ForEachPoint(points, [&](int at) {
        FaultyDisk::Plan plan;
        const std::string tag = (powerCut ? "power-" : "kill-") + std::to_string(at);
        plan.folder = CopyOf(base, scratch / tag);
        plan.killAt = at;
        if (powerCut)
            plan.powerLossRecord = scratch / (tag + ".record");
        ScriptRun killed = ScriptRun::Play(script, Faulty(plan.folder, plan));
        if (powerCut)
            FaultyDisk::ApplyPowerLoss(plan.powerLossRecord);
        ScriptRun next = Launch(plan.folder);
        std::string why = "the next launch ended with " + std::to_string(next.ExitCode());
        const bool ok = next.ExitCode() == 0 && PhotosMatchTheHistory(plan.folder, next.Json("loaded.json"), why);
        tally.Add(ok, tag + ": " + why);
        EXPECT_TRUE(ok) << (powerCut ? "a power cut" : "a kill") << " at operation " << at << ": " << why << "\n" << next.Output();
    });
    tally.Print(name + (powerCut ? ": power cuts" : ": kills") + " at operations " + std::to_string(first) + ".." + std::to_string(last)
        + " (the photo at " + std::to_string(photo) + ", the save after it at " + std::to_string(stepSync) + ")");
    std::filesystem::remove_all(scratch);
}

// The games played, and the creature's growth then set complete, so that the next games trade it in.
void KillsAroundATradeIn(bool powerCut)
{
    ScriptRun play = ScriptRun::Play("games-play.script");
    ASSERT_EQ(play.ExitCode(), 0) << play.Output();
    {
        auto store = engine::SqlitePreferences::Open(play.DataFolder() / "preferences.db");
        nlohmann::json save = nlohmann::json::parse(store->GetString(PlayerData::KEY).value_or("{}"));
        save["_currentDevicesData"]["_devices"][0]["creatureData"]["experience"]
            = CreatureProperties::EXPERIENCE_REQUIRED_TO_COMPLETE_DEFAULT;
        store->SetString(PlayerData::KEY, save.dump());
        ASSERT_TRUE(store->Save());
    }
    KillsAroundThePhoto("trade-in", play.DataFolder(), "games-trade.script", powerCut);
}

} // namespace

TEST(DiskFaultCampaignTest, KillsAroundATradeInLeaveEveryEntryWithItsPhoto) { KillsAroundATradeIn(false); }

TEST(DiskFaultCampaignTest, PowerCutsAroundATradeInLeaveEveryEntryWithItsPhoto) { KillsAroundATradeIn(true); }

TEST(DiskFaultCampaignTest, KillsAroundADeathLeaveEveryEntryWithItsPhoto)
{
    KillsAroundThePhoto("death", FirstDaySave(), "first-day-alone.script", false);
}

TEST(DiskFaultCampaignTest, PowerCutsAroundADeathLeaveEveryEntryWithItsPhoto)
{
    KillsAroundThePhoto("death", FirstDaySave(), "first-day-alone.script", true);
}
