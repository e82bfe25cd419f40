#pragma once

#include <filesystem>
#include <string>

// A certificate authority made for one run of the stand-ins, and a server certificate it signs for
// the loopback address. The game is pointed at ca.pem; the keys stay in the folder (readable by the
// user alone) and die with it.
struct TestAuthority {
    std::filesystem::path caCertificate;     // ca.pem
    std::filesystem::path serverCertificate; // server.pem
    std::filesystem::path serverKey;         // server-key.pem

    // Empty `error` on success.
    static TestAuthority Make(const std::filesystem::path& folder, std::string& error);
};
