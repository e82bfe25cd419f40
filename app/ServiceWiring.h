#pragma once

#include <filesystem>
#include <optional>

// Reads the web services' settings for the current run (the given file, else the user's services
// file) and hands them to those who fetch: the reward-code download, and the HTTP client when the
// settings name a certificate authority of their own.
// `consent`: the tracking-consent answer given on the command line, stored before the consent check.
void ConfigureServices(const std::optional<std::filesystem::path>& servicesFile, std::optional<bool> consent = std::nullopt);

// The consent module's start-up: the applicability request before the first scene; once it has loaded,
// the persistent service objects (the start scene asks for consent and starts the services).
void RegisterServiceStartupHooks();

// The services behind the lower subsystems' fronts for the current run: haptics, the rating prompt,
// the start scene's consent step.
void InstallServices();
