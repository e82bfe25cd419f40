/*
 * Turns the material group list into a map on first request; a flag marks it built, even when
 * empty.
 */
#include "data/catalogues/DeviceViewCustomizerData.h"

const std::map<std::string, std::string>& DeviceViewCustomizerData::MaterialGroups() const
{
    if (!_materialGroupMapBuilt) {
        for (const auto& group : _materialGroups)
            _materialGroupMap.emplace(group._key, group._materialPath);
        _materialGroupMapBuilt = true;
    }
    return _materialGroupMap;
}
