/*
 * Turns a named time zone into a table of UTC offsets by probing the C library, and uses that
 * table to convert local dates to instants. Load refuses names that are not files of the zone
 * database, points TZ at the zone while a ZoneReading lives, and samples 1970 to 2100 for changes
 * of offset. After that TZ plays no part: OffsetAt walks the table, and FromLocal, once
 * IsValidDate has passed the date, tries the offsets OffsetAt gives around it.
 */
#include "app/script/ScriptClock.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <mutex>

namespace script {

namespace {

using namespace std::chrono;

constexpr int FIRST_YEAR = 1970;
constexpr int LAST_YEAR = 2100;

std::filesystem::path ZoneFolder()
{
    // An empty TZDIR counts as unset.
    if (const char* folder = std::getenv("TZDIR"); folder && *folder)
        return folder;
    return "/usr/share/zoneinfo";
}

// Zone names are paths into the database; nothing that could leave it.
bool IsPlausibleZoneName(const std::string& name)
{
    if (name.empty() || name.size() > 64 || name.front() == '/' || name.find("..") != std::string::npos)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '_' || c == '-' || c == '+';
    });
}

bool IsZoneFile(const std::filesystem::path& path)
{
    // With the error code, a path that cannot be examined reads as no zone file instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary);
    char magic[4] {};
    return file.read(magic, 4) && std::string_view(magic, 4) == "TZif";
}

// The C library reads zones through TZ only; the variable is set for the reading and put back.
class ZoneReading {
public:
    // The mutex is not recursive: a second ZoneReading on a thread that already holds one would
    // block for good.
    explicit ZoneReading(const std::string& name)
        : _lock(Mutex())
    {
        // Copied into a string, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ"))
            _old = old;
        // The leading colon has the C library take the rest as a zone file's name, not as a rule
        // written out in TZ itself.
        setenv("TZ", (":" + name).c_str(), 1);
        // localtime_r need not look at TZ again by itself, so the change is made known here.
        tzset();
    }
    // The body runs before the members are destroyed, so TZ is back in place before the lock is
    // let go.
    ~ZoneReading()
    {
        if (_old)
            setenv("TZ", _old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneReading(const ZoneReading&) = delete;
    ZoneReading& operator=(const ZoneReading&) = delete;

    seconds OffsetAt(std::time_t at) const
    {
        std::tm local {};
        localtime_r(&at, &local);
        return seconds { local.tm_gmtoff };
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    std::lock_guard<std::mutex> _lock;
    std::optional<std::string> _old;
};

std::time_t YearStart(int year) { return system_clock::to_time_t(sys_days { std::chrono::year { year } / January / 1 }); }

} // namespace

bool IsValidDate(const LocalDateTime& date)
{
    // This is what knows the length of each month: 29 February passes in 2028 and fails in 2026.
    const year_month_day day { std::chrono::year { date.year }, std::chrono::month { static_cast<unsigned>(date.month) },
        std::chrono::day { static_cast<unsigned>(date.day) } };
    return date.year >= FIRST_YEAR && date.year <= LAST_YEAR && date.month >= 1 && date.month <= 12 && date.day >= 1 && day.ok()
        && date.hour >= 0 && date.hour <= 23 && date.minute >= 0 && date.minute <= 59 && date.second >= 0 && date.second <= 59;
}

// The base offset stays 0 and the table empty, so OffsetAt gives 0 for any instant.
TimeZone TimeZone::Utc()
{
    TimeZone zone;
    zone._name = "UTC";
    return zone;
}

std::optional<TimeZone> TimeZone::Load(const std::string& name, std::string& error)
{
    // Answered without the database, so UTC works on a machine that has none.
    if (name == "UTC")
        return Utc();
    if (!IsPlausibleZoneName(name) || !IsZoneFile(ZoneFolder() / name)) {
        error = "unknown time zone \"" + name + "\" (zone names are like Europe/Berlin or America/New_York, from " + ZoneFolder().string()
            + ")";
        return std::nullopt;
    }
    TimeZone zone;
    zone._name = name;
    ZoneReading reading(name);
    const std::time_t first = YearStart(FIRST_YEAR);
    // The start of 2101, so that changes during 2100 are still found.
    const std::time_t last = YearStart(LAST_YEAR + 1);
    // No zone changes its offset twice within half a day; each change found is narrowed to its second.
    constexpr std::time_t STEP = 12 * 3600;
    zone._baseOffset = reading.OffsetAt(first);
    seconds current = zone._baseOffset;
    for (std::time_t at = first + STEP; at <= last; at += STEP) {
        const seconds offset = reading.OffsetAt(at);
        if (offset == current)
            continue;
        std::time_t before = at - STEP, after = at; // offset(before) == current, offset(after) != current
        // Halving the 43200 seconds of a step takes at most 16 rounds to reach the second of the
        // change.
        while (after - before > 1) {
            const std::time_t middle = before + (after - before) / 2;
            (reading.OffsetAt(middle) == current ? before : after) = middle;
        }
        zone._changes.push_back({ system_clock::from_time_t(after), reading.OffsetAt(after) });
        current = reading.OffsetAt(after);
        // A change and its undoing within one step would be missed, so look again from the change.
        at = after;
    }
    return zone;
}

seconds TimeZone::OffsetAt(engine::Instant instant) const
{
    seconds offset = _baseOffset;
    // Relies on the ascending order in which Load adds the changes; a change applies from its own
    // second on.
    for (const Change& change : _changes) {
        if (instant < change.from)
            break;
        offset = change.offset;
    }
    return offset;
}

std::optional<engine::Instant> TimeZone::FromLocal(const LocalDateTime& local, std::string& error) const
{
    if (!IsValidDate(local)) {
        error = "not a date between 1970 and 2100";
        return std::nullopt;
    }
    const sys_seconds asIfUtc = sys_days { std::chrono::year { local.year } / local.month / local.day } + hours { local.hour }
        + minutes { local.minute } + seconds { local.second };
    const engine::Instant wall = time_point_cast<system_clock::duration>(asIfUtc);
    // The offsets that could apply are those in force a day either side; a candidate holds when the
    // instant it gives has that offset.
    std::optional<engine::Instant> found;
    // With Berlin's clocks going back at 01:00 UTC on 2026-10-25, 02:30 fits both +2 h (00:30 UTC)
    // and +1 h (01:30 UTC), and the earlier is kept. On 2026-03-29 they go forward at 01:00 UTC,
    // and for 02:30 neither 01:30 nor 00:30 UTC has the offset it was made with, so nothing is
    // found.
    for (seconds offset : { OffsetAt(wall - days { 1 }), OffsetAt(wall), OffsetAt(wall + days { 1 }) }) {
        const engine::Instant candidate = wall - offset;
        if (OffsetAt(candidate) == offset && (!found || candidate < *found))
            found = candidate;
    }
    if (!found)
        error = "that local time does not exist in " + _name + " (the clocks skip it)";
    return found;
}

engine::Instant DefaultScriptStart() { return sys_days { std::chrono::year { 2026 } / March / 1 } + hours { 12 }; }

} // namespace script
