#pragma once

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/resources/Resources.h"
#include "foundation/JsonSerialize.h"

#include <memory>
#include <string>
#include <string_view>

// The lazily loaded single copy of a read-only content catalogue, kept in the run's asset cache. A
// catalogue that is missing or cannot be read stays absent (null) until Unload(); the failure is
// logged once.
template<typename Catalogue> class CatalogueLoader {
public:
    CatalogueLoader(std::string_view resourcePath, std::string_view logName)
        : _resourcePath(resourcePath)
        , _logName(logName)
    {
    }

    Catalogue* Get()
    {
        return engine::RunContext::Current().Assets().Get<Catalogue>(
            _resourcePath, [this](std::string_view path) -> std::unique_ptr<Catalogue> {
                auto text = engine::Resources::LoadText(path);
                if (!text) {
                    engine::Log::Error("[" + _logName + "] The resource \"" + _resourcePath + "\" is missing");
                    return nullptr;
                }
                try {
                    auto catalogue = std::make_unique<Catalogue>();
                    JsonSerialize::Json::Overwrite(*text, *catalogue);
                    return catalogue;
                } catch (const JsonSerialize::JsonError& error) {
                    engine::Log::Error("[" + _logName + "] Unable to read \"" + _resourcePath + "\": " + error.what());
                    return nullptr;
                }
            });
    }

    bool IsReady() const { return engine::RunContext::Current().Assets().Find<Catalogue>(_resourcePath) != nullptr; }

    // Forgets the loaded copy (tests that point the resources elsewhere); the next Get() loads the
    // resource again.
    void Unload() { engine::RunContext::Current().Assets().Forget<Catalogue>(_resourcePath); }

private:
    std::string _resourcePath;
    std::string _logName;
};
