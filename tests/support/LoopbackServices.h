#pragma once

#include <filesystem>

// A services file whose every host is a loopback port that refuses connections, and the config
// folder that holds it as the program's default ($XDG_CONFIG_HOME/zofzof/services.conf). A program a
// test starts without a services file of its own then meets a refusal at once and plays offline: no
// request, not even a name lookup, leaves the machine, and the tester's own services file is never read.
class LoopbackServices {
public:
    LoopbackServices();
    ~LoopbackServices();
    LoopbackServices(const LoopbackServices&) = delete;
    LoopbackServices& operator=(const LoopbackServices&) = delete;

    // Sets XDG_CONFIG_HOME to the folder, for this process and every program it starts.
    void UseAsDefault() const;
    const std::filesystem::path& ConfigFolder() const { return _configFolder; }
    const std::filesystem::path& ServicesFile() const { return _servicesFile; }
    int Port() const { return _port; }

private:
    std::filesystem::path _configFolder;
    std::filesystem::path _servicesFile;
    // Bound and never listened on: held for the object's life so that no other program takes the port.
    int _socket = -1;
    int _port = 0;
};
