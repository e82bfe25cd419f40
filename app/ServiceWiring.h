#pragma once

#include <filesystem>
#include <optional>

// Reads the web services' settings for the current run (the given file, else the user's services
// file) and hands them to those who fetch: the reward-code download, and the HTTP client when the
// settings name a certificate authority of their own.
void ConfigureServices(const std::optional<std::filesystem::path>& servicesFile);
