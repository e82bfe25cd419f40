#include "engine/platform/FakeCloudSave.h"

namespace engine {

std::string FakeCloudSave::GetString(std::string_view name) const
{
    auto found = _values.find(name);
    return found == _values.end() ? std::string() : found->second;
}

void FakeCloudSave::SetString(std::string_view name, std::string_view value)
{
    // The save's copy is large and set on every save: its old text's room is reused.
    if (auto found = _values.find(name); found != _values.end())
        found->second.assign(value);
    else
        _values.emplace(std::string(name), std::string(value));
}

CloudPushResult FakeCloudSave::Push()
{
    ++_pushCount;
    if (_pushFails)
        return CloudPushResult::Failure("the fake service refused the push");
    _remote = _values;
    return CloudPushResult::Success();
}

std::string FakeCloudSave::RemoteString(std::string_view name) const
{
    auto found = _remote.find(name);
    return found == _remote.end() ? std::string() : found->second;
}

} // namespace engine
