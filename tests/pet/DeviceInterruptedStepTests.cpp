// A trade-in or a death is one saved step: a process killed anywhere in it leaves the store as before
// the step or as after it. Each case runs the step in a child process on a SQLite store and kills it,
// either at one of the store's writes or at a random moment, then reads what the store kept.
#include "tests/pet/DeviceSceneTest.h"

#include "data/catalogues/DeviceDatabase.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/SqlitePreferences.h"

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <functional>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Forwards to a store and kills its own process at the nth Save(), before or after the write.
class KillingPreferences final : public engine::Preferences {
public:
    // Takes ownership of the store. Saves are numbered from 1, so INT_MAX in effect means no kill.
    KillingPreferences(std::unique_ptr<engine::Preferences> inner, int killAtSave, bool afterWrite)
        : _inner(std::move(inner))
        , _killAtSave(killAtSave)
        , _afterWrite(afterWrite)
    {
    }

    bool HasKey(std::string_view key) const override { return _inner->HasKey(key); }
    std::optional<std::string> GetString(std::string_view key) const override { return _inner->GetString(key); }
    std::optional<int> GetInt(std::string_view key) const override { return _inner->GetInt(key); }
    std::optional<float> GetFloat(std::string_view key) const override { return _inner->GetFloat(key); }
    void SetString(std::string_view key, std::string_view value) override { _inner->SetString(key, value); }
    void SetInt(std::string_view key, int value) override { _inner->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { _inner->SetFloat(key, value); }
    void DeleteKey(std::string_view key) override { _inner->DeleteKey(key); }
    void DeleteAll() override { _inner->DeleteAll(); }
    // Counts first, so the first call is number 1. Killed before the write, the inner store is
    // never asked to save; killed after it, the data is saved but the caller never gets the
    // result. SIGKILL cannot be caught, so no destructor or exit handler gets a chance to tidy up.
    bool Save() override
    {
        ++saves;
        if (saves == _killAtSave && !_afterWrite)
            raise(SIGKILL);
        bool written = _inner->Save();
        if (saves == _killAtSave && _afterWrite)
            raise(SIGKILL);
        return written;
    }

    // Public because the child reads it through a reference after handing the object itself to the
    // platform services.
    int saves = 0;

private:
    std::unique_ptr<engine::Preferences> _inner;
    int _killAtSave;
    bool _afterWrite;
};

// Sent through the pipe as raw bytes, so it must stay free of pointers and owning members. Saves
// stay at -1 when no report arrived.
struct ChildReport {
    int saves = -1;
    std::int64_t stepNanoseconds = 0;
};

class InterruptedStepTest : public DeviceSceneTest {
protected:
    using Step = std::function<void(Device&)>;

    void SetUp() override
    {
        DeviceSceneTest::SetUp();
        _file = dataFolder() / "interrupted.sqlite";
    }

    // The record the store starts every case from: slot 0 holds the default device and a hatched
    // creature of lineage 2 with experience.
    void PrepareStart(bool dead)
    {
        PlayerCurrentDevicesData::DeviceData& slot = Slot(0);
        slot.deviceSkinID = DeviceDatabase::DeviceDefault;
        // A lineage of 2 must become 3 after a trade-in, which neither a reset nor an untouched
        // record can imitate.
        slot.creatureData.familyLineageLength = 2;
        CreatureDataContainer creature(slot.creatureData);
        creature.Init(EggID::Plain);
        creature.Hatch(CreatureID::Default);
        slot.creatureData.experience = 300;
        if (dead)
            creature.SetAsMurderedAtGraveyard();
        PlayerData::Save();
        // Keeps the saved text itself, so every case can start from identical bytes. The record to
        // compare with is parsed back from that text, which puts it through the same conversion as
        // the records read after a step.
        _start = *prefs().GetString(PlayerData::KEY);
        before = JsonSerialize::Json::Deserialize<PlayerData>(_start);
    }

    void WriteStart()
    {
        // The store is closed when this returns, before any fork, because an open SQLite
        // connection must not be carried into a child process.
        auto store = engine::SqlitePreferences::Open(_file);
        ASSERT_NE(store, nullptr);
        store->SetString(PlayerData::KEY, _start);
        ASSERT_TRUE(store->Save());
    }

    PlayerData Stored()
    {
        // Opens the file afresh, so the result is what reached the disk and not what some process
        // held in memory. A missing record reads as an empty one, which the outcome checks report
        // as half-way.
        auto store = engine::SqlitePreferences::Open(_file);
        return JsonSerialize::Json::Deserialize<PlayerData>(store->GetString(PlayerData::KEY).value_or("{}"));
    }

    // Runs the step in a child that loads the store and is killed at its nth write (before or after
    // it), or, with `killAfter`, by this process that long after the step began. Without a kill the
    // child reports how many writes it made and how long the step took.
    ChildReport RunChild(const Step& step, int killAtSave, bool afterWrite, std::optional<std::chrono::microseconds> killAfter = {})
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            ADD_FAILURE() << "no pipe";
        pid_t child = fork();
        if (child == 0) {
            // Each side closes the end it does not use. The parent's copy of the write end matters
            // most: while it stayed open, reading from a killed child would wait forever instead
            // of meeting the end of the pipe.
            close(pipeEnds[0]);
            auto store = engine::SqlitePreferences::Open(_file);
            if (!store)
                _exit(3);
            auto killing = std::make_unique<KillingPreferences>(std::move(store), killAtSave, afterWrite);
            KillingPreferences& counter = *killing;
            // The store is replaced first and the player data dropped next, so the load that
            // follows comes from the child's store and not from the copy inherited through the
            // fork.
            engine::PlatformServices::Current().UsePreferences(std::move(killing));
            PlayerData::Unload();
            PlayerData::Data();
            Device& device = engine::GameObject::Create("Device").AddComponent<Device>();
            device.SetDataContainer(std::make_unique<DeviceDataContainer>(PlayerData::Data().CurrentDevicesData().GetSlot(0)));
            // Sent once setup is complete, so the parent's delay is measured from about the start
            // of the step and not from the start of the process.
            char ready = 'r';
            if (write(pipeEnds[1], &ready, 1) != 1)
                _exit(4);
            auto begin = std::chrono::steady_clock::now();
            step(device);
            // The count covers every save since the wrapper was made, the same numbering the kill
            // uses, so each number up to it can be used as a kill point. The time covers the step
            // alone.
            ChildReport report { counter.saves,
                std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin).count() };
            if (write(pipeEnds[1], &report, sizeof report) != sizeof report)
                _exit(5);
            _exit(0);
        }
        close(pipeEnds[1]);
        ChildReport report;
        char ready = 0;
        // The read stands first so that the ready byte is consumed even when no timed kill is
        // wanted; otherwise the report below would start one byte too early.
        if (read(pipeEnds[0], &ready, 1) == 1 && killAfter) {
            std::this_thread::sleep_for(*killAfter);
            kill(child, SIGKILL);
        }
        // A child killed before reporting gives an end of pipe and leaves the defaults. One that
        // finished before the kill reached it still has its report waiting here.
        ChildReport received;
        if (read(pipeEnds[0], &received, sizeof received) == sizeof received)
            report = received;
        close(pipeEnds[0]);
        int status = 0;
        // Waits until the child is gone, so the caller does not read the store while the step may
        // still be writing.
        waitpid(child, &status, 0);
        // A clean exit is demanded only of the run without a kill; in the others, dying by signal
        // is the expected end.
        if (!killAfter && killAtSave == INT_MAX) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the step's child failed";
        }
        return report;
    }

    PlayerData before;

private:
    std::filesystem::path _file;
    std::string _start;
};

// The two rewards differ, so paying one in place of the other would not pass for a finished trade.
constexpr int STARS = 11;
constexpr int EXPERIENCE = 40;
const std::string PHOTO = "/data/history_2026.03.01[12.00.00.000].png";

// "before", "after", or what is wrong with the store.
std::string TradeInOutcome(const PlayerData& before, const PlayerData& after)
{
    // The casts are needed because these getters are not const; the records are only compared
    // here.
    const PlayerCreatureData& old = const_cast<PlayerData&>(before).CurrentDevicesData().GetSlot(0).creatureData;
    const PlayerCreatureData& now = const_cast<PlayerData&>(after).CurrentDevicesData().GetSlot(0).creatureData;
    const int traded = const_cast<PlayerData&>(after).GetCreatureTradedInCount(CreatureID::Default);
    const int tradedBefore = const_cast<PlayerData&>(before).GetCreatureTradedInCount(CreatureID::Default);
    const std::string state = "stars " + std::to_string(after.Currency()) + ", experience " + std::to_string(after.PlayerLevelExperience())
        + ", traded " + std::to_string(traded) + ", history " + std::to_string(after.CreatureHistoryCount()) + ", initialised "
        + std::to_string(now.isInitialized) + ", lineage " + std::to_string(now.familyLineageLength) + ", activity "
        + std::to_string(static_cast<int>(now.currentActivity));
    // All fields must stand on the same side of the step. If the 11 stars were paid while the
    // creature was still initialised, this fails on the currency and the finished check fails on
    // the creature, so the result is "half-way" with the values listed.
    const bool untouched = now.isInitialized && now.isHatched && now.familyLineageLength == old.familyLineageLength
        && now.currentActivity == CreatureActivity::None && after.Currency() == before.Currency()
        && after.PlayerLevelExperience() == before.PlayerLevelExperience() && traded == tradedBefore
        && after.CreatureHistoryCount() == before.CreatureHistoryCount() && !after.HasProgressFlag(ProgressFlag::Traded_A_Zof);
    if (untouched)
        return "before";
    const bool done = !now.isInitialized && now.familyLineageLength == old.familyLineageLength + 1
        && after.Currency() == before.Currency() + STARS && after.PlayerLevelExperience() == before.PlayerLevelExperience() + EXPERIENCE
        && traded == tradedBefore + 1 && after.CreatureHistoryCount() == before.CreatureHistoryCount() + 1
        && const_cast<PlayerData&>(after).GetCreatureHistoryAtIndex(after.CreatureHistoryCount() - 1)->State()
            == PlayerCreatureHistoryData::HistoryState::TradedIn
        && after.HasProgressFlag(ProgressFlag::Traded_A_Zof);
    return done ? "after" : "half-way: " + state;
}

std::string DeathOutcome(const PlayerData& before, const PlayerData& after)
{
    auto& slot = const_cast<PlayerData&>(after).CurrentDevicesData().GetSlot(0);
    const std::string state = "history " + std::to_string(after.CreatureHistoryCount()) + ", skin '" + slot.deviceSkinID + "', initialised "
        + std::to_string(slot.creatureData.isInitialized);
    // A dead creature still in its slot with the old history count is the start. An emptied slot
    // with skin "none" and exactly one more entry is the end; two more entries match neither and
    // are reported as half-way.
    if (slot.creatureData.isInitialized && slot.creatureData.failState == CreatureFailState::Dead
        && slot.deviceSkinID == DeviceDatabase::DeviceDefault && after.CreatureHistoryCount() == before.CreatureHistoryCount())
        return "before";
    if (!slot.creatureData.isInitialized && slot.deviceSkinID == "none"
        && after.CreatureHistoryCount() == before.CreatureHistoryCount() + 1)
        return "after";
    return "half-way: " + state;
}

} // namespace

TEST_F(InterruptedStepTest, ATradeInKilledAtAnyWriteIsPaidWhollyOrNotAtAll)
{
    PrepareStart(false);
    const Step step = [](Device& device) { device.PrepareTradeIn(STARS, PHOTO, EXPERIENCE); };
    WriteStart();
    // The run without a kill supplies the number of writes and shows that the step completes. The
    // check that follows matters because a count of 0 or -1 would leave the loop below with
    // nothing to test.
    ChildReport full = RunChild(step, INT_MAX, false);
    ASSERT_GT(full.saves, 0);
    ASSERT_EQ(TradeInOutcome(before, Stored()), "after");

    for (int save = 1; save <= full.saves; ++save) {
        for (bool afterWrite : { false, true }) {
            SCOPED_TRACE("killed " + std::string(afterWrite ? "after" : "before") + " write " + std::to_string(save));
            // The store is put back before each child, so no case inherits the result of another.
            // With three writes this makes six runs, one on either side of each write.
            WriteStart();
            RunChild(step, save, afterWrite);
            std::string outcome = TradeInOutcome(before, Stored());
            EXPECT_TRUE(outcome == "before" || outcome == "after") << outcome;
        }
    }
}

TEST_F(InterruptedStepTest, ATradeInKilledAtRandomMomentsIsPaidWhollyOrNotAtAll)
{
    PrepareStart(false);
    const Step step = [](Device& device) { device.PrepareTradeIn(STARS, PHOTO, EXPERIENCE); };
    WriteStart();
    ChildReport full = RunChild(step, INT_MAX, false);
    ASSERT_EQ(TradeInOutcome(before, Stored()), "after");
    // Kills spread over the step and a little beyond it.
    const auto span = std::max<std::int64_t>(full.stepNanoseconds / 1000 * 3 / 2, 50);
    // The span is in microseconds: a step of 400000 ns gives 400, then 600 with the extra half,
    // while a step of 20000 ns gives 30 and is raised to 50. The seed fixes the random sequence,
    // though the actual moments still vary with the span and the scheduler.
    std::mt19937 random(20260301);
    std::uniform_int_distribution<std::int64_t> moment(0, span);
    for (int attempt = 0; attempt < 60; ++attempt) {
        WriteStart();
        const std::chrono::microseconds killAfter(moment(random));
        // INT_MAX keeps the child from killing itself, so the delay chosen here is the only thing
        // that cuts it short.
        RunChild(step, INT_MAX, false, killAfter);
        std::string outcome = TradeInOutcome(before, Stored());
        EXPECT_TRUE(outcome == "before" || outcome == "after") << "killed after " << killAfter.count() << " us: " << outcome;
    }
}

TEST_F(InterruptedStepTest, ADeathInterruptedAgainAndAgainRecordsOneHistoryEntry)
{
    PrepareStart(true);
    const Step step = [](Device& device) { device.HandleCreatureDeath(PHOTO); };
    WriteStart();
    ChildReport full = RunChild(step, INT_MAX, false);
    ASSERT_GT(full.saves, 0);
    ASSERT_EQ(DeathOutcome(before, Stored()), "after");

    // Every interruption before the last write leaves the dead creature; the store is not reset in
    // between, so each attempt starts from what the last one left.
    WriteStart();
    for (int save = 1; save <= full.saves; ++save) {
        SCOPED_TRACE("killed before write " + std::to_string(save));
        // Each kill comes before the write, and the next child resumes from whatever is stored. An
        // entry saved apart from the emptying of the slot would pile up here and show as half-way.
        RunChild(step, save, false);
        std::string outcome = DeathOutcome(before, Stored());
        EXPECT_TRUE(outcome == "before" || outcome == "after") << outcome;
    }
    // A last run without a kill must finish the death from whatever the interruptions left, and
    // the total must still be one entry more than at the start.
    RunChild(step, INT_MAX, false);
    EXPECT_EQ(DeathOutcome(before, Stored()), "after");
    EXPECT_EQ(Stored().CreatureHistoryCount(), before.CreatureHistoryCount() + 1);
}
