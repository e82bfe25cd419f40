// Stand-ins of the game's web services on loopback, with a test certificate authority made at start.
// Prints "ready <services file>" once every stand-in listens, and runs until interrupted.

#include "StandInServices.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const USAGE = R"(usage: stand-in-services [options]

Serves, on 127.0.0.1 over https with a certificate authority made for this run:
  consent   GET /isgdpr, /privacy-policy
  codes     GET /zofzof-rewards/data.txt (the reward-code table, enciphered)
  social    the social network's OAuth 1.0a PIN flow and its status and follow calls

options:
  --folder DIR           where the certificates go (default: a new folder under $TMPDIR)
  --services-file FILE   where the game's settings for these stand-ins are written
                         (default: DIR/services.conf); to play against the stand-ins, write it as
                         $XDG_CONFIG_HOME/zofzof/services.conf (~/.config/zofzof/services.conf)
  --fault SERVICE=MODE   start a stand-in in a fault mode (repeatable):
                           consent: applicable not-applicable status500 no-field not-json slow refused
                           codes:   ok missing empty bad-length wrong-key status500 slow refused
                           social:  ok status401 status500 missing-fields error-body long-value
                                    long-name long-arabic-name slow refused
                         modes also change while running: POST /_stand-in/fault (service, mode)
  --slow-seconds S       how long a slow reply is held (default 7); a mode switch lets it go at once
  --consumer-key K, --consumer-secret S
                         the app credentials the social stand-in accepts (test dummies by default)
  --codes-key HEX, --codes-iv HEX
                         the reward-code table's AES-256 key (64 hex digits) and vector (32)
  --codes-table FILE     the table's JSON (default: code "standin" for 7 stars, always valid)
  --exit-with-stdin      also stop when standard input closes (a test's pipe: the stand-ins never
                         outlive the test that started them)
)";

// The count of 7 is what the help text promises as 7 stars, so the two have to change together.
const char* const DEFAULT_TABLE
    = R"({"_groups":[{"_name":"stand-in","_code":"standin","_startDate":"Jan 1, 2000","_endDate":"Jan 1, 2100","_items":[{"_type":400,"_count":7}]}]})";

// Only opening is checked: an empty file succeeds with empty text, and a file that cannot be
// opened leaves `text` as it was.
bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

} // namespace

// Returns 2 for a bad command line, 1 when the folder, the servers or the settings file cannot be
// set up, and 0 after --help or a signal.
int main(int argc, char** argv)
{
    StandInServices::Config config;
    // Defaults come before the options are read, so an option simply overwrites its field.
    config.consumerKey = "StandInConsumerKey0000001";
    config.consumerSecret = "StandInConsumerSecret00000000000000000000000000001";
    config.codesKeyHex = "00112233445566778899aabbccddeeff0123456789abcdeffedcba9876543210";
    config.codesIvHex = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    config.codesTableJson = DEFAULT_TABLE;
    std::string servicesFile;
    bool exitWithStdin = false;

    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Takes the next argument and moves the loop's own index past it. With "--folder /tmp/a"
        // at i = 1 it returns argv[2] and leaves i at 2, so the loop goes on at 3. As the last
        // argument, an option without its value ends the program.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "stand-in-services: %s needs a value\n%s", argument.c_str(), USAGE);
                std::exit(2);
            }
            return argv[++i];
        };
        if (argument == "--help" || argument == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (argument == "--folder") {
            config.folder = value();
        } else if (argument == "--services-file") {
            servicesFile = value();
        } else if (argument == "--fault") {
            std::string fault = value();
            // Splits at the first equals sign: "codes=slow" has it at 5, giving "codes" and
            // "slow".
            auto equals = fault.find('=');
            if (equals == std::string::npos) {
                std::fprintf(stderr, "stand-in-services: --fault takes SERVICE=MODE\n");
                return 2;
            }
            // Repeating a service keeps its last mode. The names are not checked here.
            config.faults[fault.substr(0, equals)] = fault.substr(equals + 1);
        } else if (argument == "--exit-with-stdin") {
            exitWithStdin = true;
        } else if (argument == "--slow-seconds") {
            // Text that does not start with a number reads as 0.
            config.slowSeconds = std::atof(value().c_str());
        } else if (argument == "--consumer-key") {
            config.consumerKey = value();
        } else if (argument == "--consumer-secret") {
            config.consumerSecret = value();
        } else if (argument == "--codes-key") {
            config.codesKeyHex = value();
        } else if (argument == "--codes-iv") {
            config.codesIvHex = value();
        } else if (argument == "--codes-table") {
            std::string path = value();
            if (!ReadFile(path, config.codesTableJson)) {
                std::fprintf(stderr, "stand-in-services: cannot read %s\n", path.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "stand-in-services: unknown option %s\n%s", argument.c_str(), USAGE);
            return 2;
        }
    }
    if (config.folder.empty()) {
        // mkdtemp replaces the six X characters in place, so it needs this writable string, which
        // afterwards holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "zofzof-stand-ins-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("stand-in-services: mkdtemp");
            return 1;
        }
        config.folder = pattern;
    }
    // Needed for a folder given with --folder; one that exists already is left alone.
    std::filesystem::create_directories(config.folder);
    if (servicesFile.empty())
        servicesFile = (config.folder / "services.conf").string();

    // Signals are taken by sigwait below, so the servers' threads never see them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // This has to come before Start, because new threads inherit the signal mask of the thread
    // that creates them. sigwait also needs its signals blocked beforehand, or they would take
    // their default action and end the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    StandInServices services;
    if (std::string error = services.Start(config); !error.empty()) {
        std::fprintf(stderr, "stand-in-services: %s\n", error.c_str());
        return 1;
    }
    {
        // The file names the app secret: the user's alone.
        std::ofstream out(servicesFile, std::ios::binary | std::ios::trunc);
        ::chmod(servicesFile.c_str(), 0600);
        // Written only after Start has succeeded, since the text points at the ports of the
        // running servers.
        out << services.ServicesFileText();
        // Flushing here brings write errors out before the ready line, and the enclosing block
        // closes the file before that line is printed.
        if (!out.flush()) {
            std::fprintf(stderr, "stand-in-services: cannot write %s\n", servicesFile.c_str());
            return 1;
        }
    }
    // Goes to stderr, so that a program reading stdout for the ready line does not have to skip
    // it.
    std::fprintf(stderr, "stand-in-services: consent on %s, codes on %s, social on %s; trust %s\n",
        services.Host(StandInServices::Service::Consent).c_str(), services.Host(StandInServices::Service::Codes).c_str(),
        services.Host(StandInServices::Service::Social).c_str(), services.CaFile().c_str());
    std::printf("ready %s\n", servicesFile.c_str());
    // Output to a pipe is held in a buffer, so without the flush a waiting test would not see the
    // line while the servers run.
    std::fflush(stdout);

    // The thread is detached because its read may block for as long as the process lives.
    if (exitWithStdin)
        std::thread([] {
            char buffer[64];
            // Input is read and thrown away. Both end of input (0) and an error (-1) end the loop,
            // and the SIGTERM that follows wakes the sigwait below, so this way of stopping shares
            // the path of a real signal.
            while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) { }
            ::kill(::getpid(), SIGTERM);
        }).detach();
    int received = 0;
    // Either signal ends the wait; which one came makes no difference to the shutdown.
    sigwait(&signals, &received);
    services.Stop();
    return 0;
}
