#pragma once

#include "ServicesTestEnvironment.h"
#include "StandIns.h"

#include "engine/platform/UrlOpener.h"

#include <initializer_list>
#include <memory>
#include <string>

// The services' environment against the social network's stand-in, answering normally, over the real
// HTTP client; the links the game opens are recorded instead of shown.
class SocialStandInTest : public ServicesTestEnvironment {
protected:
    static void SetUpTestSuite() { _standIns = std::make_unique<StandIns>(std::initializer_list<std::string> {}, 12); }
    static void TearDownTestSuite() { _standIns.reset(); }

    void SetUp() override
    {
        ServicesTestEnvironment::SetUp();
        ASSERT_TRUE(_standIns->Started());
        ASSERT_TRUE(_standIns->SetFault("social", "ok"));
        _settings = _standIns->Settings();
        UseRealHttp(_settings.caFile);
        ServiceSettings::Set(_settings);
        auto opener = std::make_unique<engine::RecordingUrlOpener>();
        _opener = opener.get();
        engine::UrlOpener::Use(std::move(opener));
    }

    static inline std::unique_ptr<StandIns> _standIns;
    ServiceSettings _settings;
    engine::RecordingUrlOpener* _opener = nullptr;
};
