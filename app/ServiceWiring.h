#pragma once

#include <filesystem>
#include <optional>

// Reads the web services' settings for the current run (the given file, else the user's services
// file) and hands them to those who fetch: the reward-code download, and the HTTP client when the
// settings name a certificate authority of their own.
// `consent`: the tracking-consent answer given on the command line, stored before the consent check.
void ConfigureServices(const std::optional<std::filesystem::path>& servicesFile, std::optional<bool> consent = std::nullopt);

// The consent module's start-up: the applicability request before the first scene, and once it has
// loaded the popup where consent is asked for; the answer starts the services that depend on it.
void RegisterServiceStartupHooks();

// The services behind the lower subsystems' fronts for the current run: haptics, the rating prompt.
void InstallServices();
