#pragma once

#include "engine/platform/CloudSave.h"

#include <map>

namespace engine {

// A cloud-save service in memory for tests: pushes copy the local values to the "remote" ones and
// can be made to fail.
class FakeCloudSave final : public CloudSave {
public:
    std::string GetString(std::string_view name) const override;
    void SetString(std::string_view name, std::string_view value) override;
    [[nodiscard]] CloudPushResult Push() override;

    void SetPushFails(bool fails) { _pushFails = fails; }
    int PushCount() const { return _pushCount; }
    // The value the last successful push sent.
    std::string RemoteString(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> _values;
    std::map<std::string, std::string, std::less<>> _remote;
    bool _pushFails = false;
    int _pushCount = 0;
};

} // namespace engine
