#include "tests/support/faults/FaultyDisk.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace {

using WriteFunction = ssize_t (*)(int, const void*, size_t);
using PwriteFunction = ssize_t (*)(int, const void*, size_t, off_t);
using WritevFunction = ssize_t (*)(int, const struct iovec*, int);
using SyncFunction = int (*)(int);
using RenameFunction = int (*)(const char*, const char*);

template<typename Function> Function Real(const char* name) { return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name)); }

// What a power cut would make of a file written under the folder.
struct Tracked {
    bool nameDurable = true; // its folder was synced since it got its name
    off_t syncedSize = 0;
    bool dirty = false; // written since its last sync
    std::filesystem::path previous; // a copy of the file it replaced by a rename not yet synced
};

struct State {
    std::mutex mutex;
    bool armed = false;
    FaultyDisk::Plan plan;
    std::string folder; // canonical, with a trailing '/'
    int count = 0;
    int failed = 0;
    std::set<std::string> existing; // the files under the folder when it was armed
    std::map<std::string, Tracked> tracked;

    std::ofstream log;

    State()
    {
        if (const char* text = std::getenv("ZOFZOF_FAULTS"); text && *text)
            Arm(Parse(text));
    }

    ~State()
    {
        if (armed && !plan.countFile.empty())
            std::ofstream(plan.countFile, std::ios::trunc) << count << ' ' << failed << '\n';
    }

    static FaultyDisk::Plan Parse(const std::string& text)
    {
        FaultyDisk::Plan plan;
        std::stringstream stream(text);
        std::string item;
        while (std::getline(stream, item, ';')) {
            const auto equals = item.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string key = item.substr(0, equals);
            const std::string value = item.substr(equals + 1);
            if (key == "folder")
                plan.folder = value;
            else if (key == "fail")
                plan.failAt = std::atoi(value.c_str());
            else if (key == "from")
                plan.fromThereOn = value == "1";
            else if (key == "errno")
                plan.error = std::atoi(value.c_str());
            else if (key == "what")
                plan.what = value == "writes" ? FaultyDisk::What::Writes
                    : value == "syncs"        ? FaultyDisk::What::Syncs
                                              : FaultyDisk::What::WritesAndSyncs;
            else if (key == "kill")
                plan.killAt = std::atoi(value.c_str());
            else if (key == "record")
                plan.powerLossRecord = value;
            else if (key == "count")
                plan.countFile = value;
            else if (key == "log")
                plan.operationLog = value;
        }
        return plan;
    }

    void Arm(FaultyDisk::Plan next)
    {
        plan = std::move(next);
        std::error_code error;
        std::filesystem::create_directories(plan.folder, error);
        folder = std::filesystem::weakly_canonical(plan.folder, error).string();
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        count = 0;
        failed = 0;
        tracked.clear();
        existing.clear();
        for (auto it = std::filesystem::recursive_directory_iterator(plan.folder, error);
            !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            existing.insert(std::filesystem::weakly_canonical(it->path(), error).string());
        armed = true;
    }

    // The file's path when it lies under the folder (or is the folder).
    std::optional<std::string> PathUnder(int descriptor) const
    {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
        char target[4096];
        const ssize_t length = ::readlink(link, target, sizeof target - 1);
        if (length <= 0)
            return std::nullopt;
        std::string path(target, static_cast<std::size_t>(length));
        if (path + '/' == folder || path.rfind(folder, 0) == 0)
            return path;
        return std::nullopt;
    }

    void WriteRecord()
    {
        std::ofstream record(plan.powerLossRecord, std::ios::trunc);
        for (const auto& [path, file] : tracked)
            record << path << '\t' << file.nameDurable << '\t' << file.syncedSize << '\t' << file.dirty << '\t' << file.previous.string()
                   << '\n';
    }

    // Counts the operation; answers the errno it fails with (0: it runs).
    int Decide(bool isWrite, const std::string& path)
    {
        ++count;
        if (!plan.operationLog.empty()) {
            if (!log.is_open())
                log.open(plan.operationLog, std::ios::app);
            log << count << ' ' << (isWrite ? "write " : "sync ") << path << std::endl;
        }
        if (plan.killAt > 0 && count == plan.killAt) {
            if (!plan.powerLossRecord.empty())
                WriteRecord();
            ::raise(SIGKILL);
        }
        const bool kind = plan.what == FaultyDisk::What::WritesAndSyncs || (plan.what == FaultyDisk::What::Writes) == isWrite;
        if (plan.failAt <= 0 || !kind)
            return 0;
        if (count == plan.failAt || (plan.fromThereOn && count > plan.failAt)) {
            ++failed;
            return plan.error;
        }
        return 0;
    }

    Tracked& Track(const std::string& path, int descriptor)
    {
        auto found = tracked.find(path);
        if (found != tracked.end())
            return found->second;
        Tracked file;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0)
            file.syncedSize = status.st_size;
        // A file that was not there when the folder was armed has a name no folder sync has kept yet.
        file.nameDurable = existing.count(path) > 0;
        if (!file.nameDurable)
            file.syncedSize = 0;
        return tracked.emplace(path, file).first->second;
    }

    void Synced(const std::string& path, int descriptor)
    {
        struct stat status {};
        if (::fstat(descriptor, &status) != 0)
            return;
        if (S_ISDIR(status.st_mode)) {
            for (auto& [name, file] : tracked)
                if (std::filesystem::path(name).parent_path() == path) {
                    file.nameDurable = true;
                    if (!file.previous.empty()) {
                        std::error_code ignored;
                        std::filesystem::remove(file.previous, ignored);
                        file.previous.clear();
                    }
                }
            return;
        }
        Tracked& file = Track(path, descriptor);
        file.syncedSize = status.st_size;
        file.dirty = false;
    }
};

State& Faults()
{
    static State state;
    return state;
}

// Set while the layer itself writes (a copy, its record), which it does not count.
thread_local bool inside = false;

// Runs a write-like call under the plan; -1 with the plan's errno when it fails.
template<typename Call> ssize_t Guarded(int descriptor, bool isWrite, Call&& call)
{
    if (inside)
        return call();
    State& state = Faults();
    std::unique_lock lock(state.mutex);
    if (!state.armed)
        return lock.unlock(), call();
    const std::optional<std::string> path = state.PathUnder(descriptor);
    if (!path)
        return lock.unlock(), call();
    inside = true;
    const int error = state.Decide(isWrite, *path);
    if (error != 0) {
        inside = false;
        errno = error;
        return -1;
    }
    if (isWrite)
        state.Track(*path, descriptor).dirty = true;
    const ssize_t result = call();
    const int saved = errno;
    if (!isWrite && result == 0)
        state.Synced(*path, descriptor);
    inside = false;
    errno = saved;
    return result;
}

} // namespace

extern "C" {

ssize_t write(int descriptor, const void* data, size_t size)
{
    static const auto real = Real<WriteFunction>("write");
    return Guarded(descriptor, true, [&] { return real(descriptor, data, size); });
}

ssize_t pwrite(int descriptor, const void* data, size_t size, off_t offset)
{
    static const auto real = Real<PwriteFunction>("pwrite");
    return Guarded(descriptor, true, [&] { return real(descriptor, data, size, offset); });
}

ssize_t pwrite64(int descriptor, const void* data, size_t size, off_t offset)
{
    static const auto real = Real<PwriteFunction>("pwrite64");
    return Guarded(descriptor, true, [&] { return real(descriptor, data, size, offset); });
}

ssize_t writev(int descriptor, const struct iovec* vectors, int count)
{
    static const auto real = Real<WritevFunction>("writev");
    return Guarded(descriptor, true, [&] { return real(descriptor, vectors, count); });
}

int fsync(int descriptor)
{
    static const auto real = Real<SyncFunction>("fsync");
    return static_cast<int>(Guarded(descriptor, false, [&] { return static_cast<ssize_t>(real(descriptor)); }));
}

int fdatasync(int descriptor)
{
    static const auto real = Real<SyncFunction>("fdatasync");
    return static_cast<int>(Guarded(descriptor, false, [&] { return static_cast<ssize_t>(real(descriptor)); }));
}

// A rename is not counted; for a power cut it leaves the new name unkept until its folder is synced.
int rename(const char* from, const char* to)
{
    static const auto real = Real<RenameFunction>("rename");
    if (inside)
        return real(from, to);
    State& state = Faults();
    std::lock_guard lock(state.mutex);
    if (!state.armed)
        return real(from, to);
    std::error_code error;
    const std::string source = std::filesystem::weakly_canonical(from, error).string();
    const std::string target = std::filesystem::weakly_canonical(to, error).string();
    if (target.rfind(state.folder, 0) != 0)
        return real(from, to);
    inside = true;
    Tracked moved;
    if (auto found = state.tracked.find(source); found != state.tracked.end()) {
        moved = found->second;
        state.tracked.erase(found);
    } else {
        struct stat status {};
        moved.syncedSize = ::stat(from, &status) == 0 ? status.st_size : 0;
    }
    moved.nameDurable = false;
    // What a power cut would bring back in place of the new file: the one it replaces.
    if (std::filesystem::exists(target, error)) {
        const std::filesystem::path previous = target + ".faulty-previous";
        std::filesystem::copy_file(target, previous, std::filesystem::copy_options::overwrite_existing, error);
        if (!error)
            moved.previous = previous;
    }
    const int result = real(from, to);
    const int saved = errno;
    if (result == 0)
        state.tracked[target] = moved;
    inside = false;
    errno = saved;
    return result;
}

} // extern "C"

FaultyDisk::FaultyDisk(Plan plan)
{
    State& state = Faults();
    std::lock_guard lock(state.mutex);
    inside = true;
    state.Arm(std::move(plan));
    inside = false;
}

FaultyDisk::~FaultyDisk()
{
    State& state = Faults();
    std::lock_guard lock(state.mutex);
    state.armed = false;
}

int FaultyDisk::Count()
{
    State& state = Faults();
    std::lock_guard lock(state.mutex);
    return state.count;
}

int FaultyDisk::Failed()
{
    State& state = Faults();
    std::lock_guard lock(state.mutex);
    return state.failed;
}

std::string FaultyDisk::Environment(const Plan& plan)
{
    const char* what = plan.what == What::Writes ? "writes" : plan.what == What::Syncs ? "syncs" : "both";
    std::string text = "folder=" + plan.folder.string() + ";fail=" + std::to_string(plan.failAt) + ";from=" + (plan.fromThereOn ? "1" : "0")
        + ";errno=" + std::to_string(plan.error) + ";what=" + what + ";kill=" + std::to_string(plan.killAt);
    if (!plan.powerLossRecord.empty())
        text += ";record=" + plan.powerLossRecord.string();
    if (!plan.countFile.empty())
        text += ";count=" + plan.countFile.string();
    if (!plan.operationLog.empty())
        text += ";log=" + plan.operationLog.string();
    return text;
}

std::filesystem::path FaultyDisk::Library() { return ZOFZOF_FAULTY_DISK_LIBRARY; }

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __asan_init();
#endif

std::string FaultyDisk::Preload()
{
    std::string preload = Library().string();
#if defined(__SANITIZE_ADDRESS__)
    Dl_info runtime {};
    if (dladdr(reinterpret_cast<void*>(&__asan_init), &runtime) && runtime.dli_fname)
        preload = std::string(runtime.dli_fname) + ":" + preload;
#endif
    return preload;
}

void FaultyDisk::CutPowerNow(const std::filesystem::path& record)
{
    State& state = Faults();
    std::lock_guard lock(state.mutex);
    inside = true;
    state.plan.powerLossRecord = record;
    state.WriteRecord();
    inside = false;
}

int FaultyDisk::ApplyPowerLoss(const std::filesystem::path& record)
{
    std::ifstream stream(record);
    std::string line;
    int changed = 0;
    while (std::getline(stream, line)) {
        std::stringstream fields(line);
        std::string path, previous;
        int nameDurable = 1, dirty = 0;
        long long syncedSize = 0;
        std::getline(fields, path, '\t');
        fields >> nameDurable >> syncedSize >> dirty;
        fields.ignore(1);
        std::getline(fields, previous);
        std::error_code error;
        if (!std::filesystem::exists(path, error))
            continue;
        if (!nameDurable) {
            if (!previous.empty())
                std::filesystem::rename(previous, path, error);
            else
                std::filesystem::remove(path, error);
            ++changed;
        } else if (dirty && std::filesystem::file_size(path, error) != static_cast<std::uintmax_t>(syncedSize)) {
            std::filesystem::resize_file(path, static_cast<std::uintmax_t>(syncedSize), error);
            ++changed;
        }
    }
    return changed;
}
