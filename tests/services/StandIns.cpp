#include "StandIns.h"

#include <httplib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <random>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// `host` must carry its port, as the text after the last colon is read as a number. The
// certificate is checked against the CA file named in the settings, as the game does it.
std::unique_ptr<httplib::SSLClient> Client(const ServiceSettings& settings, const std::string& host)
{
    auto colon = host.rfind(':');
    auto client = std::make_unique<httplib::SSLClient>(host.substr(0, colon), std::stoi(host.substr(colon + 1)));
    client->set_ca_cert_path(settings.caFile.c_str());
    client->enable_server_certificate_verification(true);
    // Generous: a busy machine slows the handshake, and a switch to refused answers only once that
    // server has finished the requests in flight.
    client->set_connection_timeout(60);
    client->set_read_timeout(60);
    client->set_write_timeout(60);
    return client;
}

} // namespace

StandIns::StandIns(std::initializer_list<std::string> faults, double slowSeconds, const std::string& codesTable)
{
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    _folder = std::filesystem::temp_directory_path() / ("zofzof-stand-ins-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(_folder);
    // The first element is the program's path and also becomes argv[0]. execv does not search
    // PATH, so it has to be a usable path.
    std::vector<std::string> arguments { STAND_IN_SERVICES, "--folder", _folder.string(), "--slow-seconds", std::to_string(slowSeconds),
        "--exit-with-stdin" };
    for (const std::string& fault : faults) {
        arguments.push_back("--fault");
        arguments.push_back(fault);
    }
    if (!codesTable.empty()) {
        const std::filesystem::path table = _folder / "codes-table.json";
        // The temporary stream is closed at the end of this statement, so the table is complete on
        // disk before the program starts.
        std::ofstream(table, std::ios::binary) << codesTable;
        arguments.push_back("--codes-table");
        arguments.push_back(table.string());
    }
    int out[2];
    int in[2];
    // O_CLOEXEC keeps these ends out of other programs the test may start; a stray copy of the
    // input's write end would keep the program from seeing it close. The copies made by dup2 below
    // do not carry the flag, so they survive execv.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0)
        return;
    _pid = ::fork();
    if (_pid == 0) {
        // Only the two pipes reach the program: it never holds the test's own output open.
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(in[0], STDIN_FILENO);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0)
            ::dup2(null, STDERR_FILENO);
        // The pointers lead into the strings of `arguments`, which stay alive until execv replaces
        // the process. execv needs the null pointer as the end of the list.
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(in[0]);
    // Closed with this process, which stops the program even if this object is never destroyed.
    _stdin = in[1];
    // The program says "ready <file>" once every stand-in listens.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Each poll waits at most 200 ms, so the 20-second deadline is noticed even when the program
    // stays silent.
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd wait { out[0], POLLIN, 0 };
        if (::poll(&wait, 1, 200) <= 0)
            continue;
        char buffer[512];
        ssize_t read = ::read(out[0], buffer, sizeof buffer);
        // End of file means that the program ended before it was ready, for example when execv
        // failed and the child left with 127.
        if (read <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(read));
    }
    ::close(out[0]);
    // Six is the length of "ready ". For "ready /tmp/a" the newline is at 12, so 12 - 6 = 6
    // characters are taken. Without a whole line the path stays empty and Started() is false.
    if (line.starts_with("ready ") && line.find('\n') != std::string::npos)
        _servicesFile = line.substr(6, line.find('\n') - 6);
}

StandIns::~StandIns()
{
    if (_stdin >= 0)
        ::close(_stdin);
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        int status = 0;
        // A signal may interrupt the wait, which is then repeated. Waiting also collects the
        // child, and the folder is removed only after it has stopped writing there.
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) { }
    }
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which would end the
    // process if it left the destructor.
    std::filesystem::remove_all(_folder, ignored);
}

bool StandIns::SetFault(const std::string& service, const std::string& mode)
{
    ServiceSettings settings = Settings();
    // A refused service cannot be asked: the social stand-in carries the switch for all.
    auto client = Client(settings, service == "social" ? settings.consentHost : settings.socialApiHost);
    auto result = client->Post("/_stand-in/fault", httplib::Params { { "service", service }, { "mode", mode } });
    return result && result->status == 200;
}

std::string StandIns::TakeRequests()
{
    ServiceSettings settings = Settings();
    auto client = Client(settings, settings.consentHost);
    auto result = client->Get("/_stand-in/requests");
    client->Post("/_stand-in/reset");
    return result ? result->body : std::string();
}

std::string StandIns::PinFor(const std::string& requestToken)
{
    ServiceSettings settings = Settings();
    auto client = Client(settings, settings.socialApiHost);
    // The token goes into the query unescaped, so it must consist of characters a URL may hold.
    auto result = client->Get("/oauth/authenticate?oauth_token=" + requestToken);
    std::smatch match;
    if (!result || !std::regex_search(result->body, match, std::regex("<code id=\"oauth_pin\">([0-9]+)</code>")))
        return {};
    // The match refers to the reply's body, which lives until the digits have been copied into the
    // returned string.
    return match[1];
}
