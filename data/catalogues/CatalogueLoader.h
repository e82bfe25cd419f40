#pragma once

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/JsonSerialize.h"

#include <memory>
#include <string>
#include <string_view>

// The lazily loaded single copy of a read-only content catalogue. A catalogue that is missing or
// cannot be read stays absent (null) until Unload(); the failure is logged once.
template<typename Catalogue>
class CatalogueLoader {
public:
    CatalogueLoader(std::string_view resourcePath, std::string_view logName)
        : _resourcePath(resourcePath)
        , _logName(logName)
    {
    }

    Catalogue* Get()
    {
        if (_catalogue || _failed)
            return _catalogue.get();
        _failed = true;
        auto text = engine::Resources::LoadText(_resourcePath);
        if (!text) {
            engine::Log::Error("[" + _logName + "] The resource \"" + _resourcePath + "\" is missing");
            return nullptr;
        }
        try {
            auto catalogue = std::make_unique<Catalogue>();
            JsonSerialize::Json::Overwrite(*text, *catalogue);
            _catalogue = std::move(catalogue);
            _failed = false;
        } catch (const JsonSerialize::JsonError& error) {
            engine::Log::Error("[" + _logName + "] Unable to read \"" + _resourcePath + "\": " + error.what());
        }
        return _catalogue.get();
    }

    bool IsReady() const { return _catalogue != nullptr; }

    // Forgets the loaded copy; the next Get() loads the resource again.
    void Unload()
    {
        _catalogue.reset();
        _failed = false;
    }

private:
    std::string _resourcePath;
    std::string _logName;
    std::unique_ptr<Catalogue> _catalogue;
    bool _failed = false;
};
