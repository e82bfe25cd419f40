#include "tests/support/LoopbackServices.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <fstream>
#include <netinet/in.h>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

LoopbackServices::LoopbackServices()
{
    // A TCP socket bound to a port of its own but not listening: a connection to it is refused at once.
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("could not bind a loopback port for the tests' services");
    _port = ntohs(address.sin_port);

    std::random_device device;
    _configFolder
        = std::filesystem::temp_directory_path() / ("zofzof-test-config-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(_configFolder / "zofzof");
    _servicesFile = _configFolder / "zofzof" / "services.conf";
    const std::string host = "127.0.0.1:" + std::to_string(_port);
    std::ofstream(_servicesFile) << "consent_host = " << host << "\n"
                                 << "publisher_web_host = " << host << "\n"
                                 << "social_api_host = " << host << "\n"
                                 << "store_page_prefix = https://" << host << "/apps/details?id=\n"
                                 << "reward_codes_url = https://" << host << "/rewards/data.txt\n";
}

LoopbackServices::~LoopbackServices()
{
    if (_socket >= 0)
        ::close(_socket);
    std::error_code error;
    std::filesystem::remove_all(_configFolder, error);
}

void LoopbackServices::UseAsDefault() const { ::setenv("XDG_CONFIG_HOME", _configFolder.c_str(), 1); }
