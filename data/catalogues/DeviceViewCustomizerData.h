#pragma once

#include <map>
#include <string>
#include <vector>

// The material overrides and optional model parts of one device skin.
class DeviceViewCustomizerData {
public:
    struct MaterialGroup {
        std::string _key;
        std::string _materialPath;

        const std::string& Key() const { return _key; }
        const std::string& MaterialPath() const { return _materialPath; }

        template<typename Visitor> void Fields(Visitor& visitor)
        {
            visitor.Field("_key", _key);
            visitor.Field("_materialPath", _materialPath);
        }
    };

    // From material group key to material path; built on first use (the first of a repeated key wins).
    const std::map<std::string, std::string>& MaterialGroups() const;
    std::vector<std::string> ExtraKeys() const { return _extraKeys; }

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_materialGroups", _materialGroups);
        visitor.Field("_extraKeys", _extraKeys);
    }

private:
    std::vector<MaterialGroup> _materialGroups;
    std::vector<std::string> _extraKeys;
    mutable std::map<std::string, std::string> _materialGroupMap;
    mutable bool _materialGroupMapBuilt = false;
};
