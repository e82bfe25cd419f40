#pragma once

#include "services/settings/ServiceSettings.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <sys/types.h>

// The stand-in services program (tools/standins) started for a test on free loopback ports in a
// folder of its own, and stopped (by its process id) when the object goes.
class StandIns {
public:
    // `faults`: "service=mode" pairs the stand-ins start in; `codesTable`: the reward-code table's JSON
    // served instead of the stand-in's own (one code, "standin", for 7 stars, always valid).
    explicit StandIns(std::initializer_list<std::string> faults = {}, double slowSeconds = 7, const std::string& codesTable = {});
    ~StandIns();
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    bool Started() const { return _pid > 0 && !_servicesFile.empty(); }
    const std::filesystem::path& ServicesFile() const { return _servicesFile; }
    const std::filesystem::path& Folder() const { return _folder; }
    ServiceSettings Settings() const { return ServiceSettings::Read(_servicesFile); }

    // Switches a stand-in's fault mode while it runs; false when refused.
    bool SetFault(const std::string& service, const std::string& mode);
    // The social requests as the stand-in received them (method, path, headers, body), then forgets them.
    std::string TakeRequests();
    // The PIN the authorisation page shows for a request token (as a browser would), or "".
    std::string PinFor(const std::string& requestToken);

private:
    std::filesystem::path _folder;
    std::filesystem::path _servicesFile;
    pid_t _pid = -1;
    int _stdin = -1;
};
