#pragma once

#include "engine/core/RunLocal.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

// Where the publisher's and the social network's services live and the app's keys for them. Read
// from a services file in the user's config folder ($XDG_CONFIG_HOME/zofzof/services.conf, else
// ~/.config/zofzof/services.conf), "key = value" lines, '#' comments; a missing file leaves the
// defaults below. None of these values is ever logged.
struct ServiceSettings {
    // host[:port] of the consent-applicability service (GET /isgdpr).
    std::string consentHost = "isgdpr.orrimark.example";
    // host[:port] of the publisher's web site (GET /privacy-policy).
    std::string publisherWebHost = "www.orrimark.example";
    // host[:port] of the social network's OAuth and REST endpoints.
    std::string socialApiHost = "api.twitter.example";
    // The app's client identifier and secret issued by the social network; empty until configured.
    std::string socialConsumerKey;
    std::string socialConsumerSecret;
    // The numeric account id of each followable account, by its member name ("Brackle", "Quillo", ...).
    std::map<std::string, std::string> socialUserIds {
        { "Brackle", "1000000001" },
        { "Quillo", "1000000002" },
        { "Varnet", "1000000003" },
        { "Oskel", "1000000004" },
        { "ZofZof", "1000000005" },
        { "Orrimark", "1000000006" },
    };
    // The store page of the game is this prefix followed by the application identifier.
    std::string storePagePrefix = "https://store.example/apps/details?id=";
    std::string applicationId = "com.brackle.zofzof";
    // The reward-code table: its https address, AES-256 key and vector in hex. Unset keeps the
    // reward-code defaults.
    std::optional<std::string> rewardCodesUrl;
    std::optional<std::string> rewardCodesKeyHex;
    std::optional<std::string> rewardCodesIvHex;
    // A certificate file the HTTP client trusts instead of the system's (the stand-in services'
    // authority, for tests and for playing against them); empty: the system's certificates.
    std::filesystem::path caFile;

    static const ServiceSettings& Current() { return *_current; }
    static void Set(ServiceSettings settings) { *_current = std::move(settings); }

    static std::filesystem::path DefaultFile();
    // The settings in `file` over the defaults. A missing file gives the defaults; a line that is no
    // setting is skipped with a warning naming its line number, never its text (the first few such
    // lines are named, then a count of the rest).
    static ServiceSettings Read(const std::filesystem::path& file);
    static ServiceSettings Parse(std::string_view text);

private:
    // Defined in the .cpp: inside the class the type is not complete yet, which the run-local's
    // constraints need.
    static engine::RunLocal<ServiceSettings> _current;
};
