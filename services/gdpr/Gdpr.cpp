/*
 * Works out whether data-protection consent applies and answers whether tracking is allowed.
 * Initialize uses a stored answer at once; otherwise it starts a routine that asks the web service
 * over several frames, stores the result and only then marks the module initialised. The answers
 * live in the preferences, while the debug and initialised flags live in memory, so every launch
 * has to call Initialize again. Code that needs the result should wait on TrackingAllowedWait or
 * test IsInitialized, because IsGdprApplicable throws while no answer is stored.
 */
#include "services/gdpr/Gdpr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/platform/NetworkDeadline.h"
#include "engine/platform/Platform.h"
#include "services/gdpr/RoutineRunner.h"
#include "services/settings/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Vantry::Gdpr {

namespace {

// Flags kept in memory for the run. Logging starts switched on, and initialized turns true either
// in Finish or on the cached path of Initialize.
struct State {
    bool debugMode = true;
    bool initialized = false;
};

State& Current()
{
    static engine::RunLocal<State> state;
    return *state;
}

const char* Name(bool value) { return value ? "True" : "False"; }

void Debug(const std::string& message)
{
    if (Current().debugMode)
        engine::Log::Info(message);
}

// The error of a finished request: a network failure or a status outside 2xx.
std::string ErrorOf(const engine::HttpOperation& operation)
{
    // An empty result means success, so each failing branch must return some text; that is why a
    // failure without a message of its own gets a default one. A reply with status 404 gives "HTTP
    // 404".
    if (operation.state() == engine::HttpOperation::State::Aborted)
        return "the request timed out";
    if (operation.state() == engine::HttpOperation::State::Failed)
        return operation.error().empty() ? std::string("the request failed") : operation.error();
    if (!operation.succeeded())
        return "HTTP " + std::to_string(operation.status());
    return {};
}

// The answer; a body that is not a JSON object holding the bool "isgdpr" is no answer.
Gdpr::GdprResponse ReadApplicability(const std::string& body)
{
    // Malformed JSON makes parse throw, and the caller catches that together with the error thrown
    // below.
    nlohmann::json json = nlohmann::json::parse(body);
    // The order matters: contains runs only on an object, and the key is read only once it is
    // known to exist. A reply of {"isgdpr":"true"} is refused, since its value is a string and not
    // a bool.
    if (!json.is_object() || !json.contains("isgdpr") || !json["isgdpr"].is_boolean())
        throw std::runtime_error("the reply holds no \"isgdpr\" answer");
    return { json["isgdpr"].get<bool>() };
}

// Call this after the applicability has been stored. Setting the flag lets waiting code go on to
// read the answer, and the success message reads it too, even with debug logging off, because its
// text is built before Debug is called.
void Finish(bool failed)
{
    Current().initialized = true;
    if (failed)
        Debug("[GDPR] Initialization completed with failure");
    else
        Debug(std::string("[GDPR] Initialization complete. IsApplicable = ") + Name(Gdpr::IsGdprApplicable()));
}

engine::Routine RequestApplicability(engine::Ref<engine::GameObject> host)
{
    Debug("[GDPR] Updating IsApplicable using isgdpr webservice...");
    auto operation = engine::Platform::Http().Send(
        { .url = "https://" + ServiceSettings::Current().consentHost + "/isgdpr", .timeoutSeconds = Gdpr::REQUEST_TIMEOUT_SECONDS });
    // The client's own time-out ends the transfer; the frame loop holds the same limit, so a client
    // that never answers cannot keep the launch waiting.
    const engine::NetworkDeadline deadline(Gdpr::REQUEST_TIMEOUT_SECONDS);
    // Polls once per frame, so the game keeps running while the request is open. Past the deadline
    // the transfer is aborted and the loop left without waiting for isDone.
    while (!operation->isDone()) {
        if (deadline.IsOver()) {
            operation->Abort();
            break;
        }
        co_await engine::WaitFrame {};
    }
    std::string error = ErrorOf(*operation);
    if (!error.empty()) {
        // An answer that is an error is the service's fault; none at all is the network this machine
        // lacks, which the player reads as one line, the log file keeping the reason.
        if (operation->state() == engine::HttpOperation::State::Done) {
            engine::Log::Error("[GDPR] isgdpr failed: " + error);
        } else {
            engine::Log::Info("[GDPR] isgdpr failed: " + error);
            engine::Log::Warning("[GDPR] Playing offline: the consent service cannot be reached");
        }
        // With no usable reply, consent is taken to apply, so tracking stays off until the player
        // answers. The value is stored like a real answer, and later launches take the cached path
        // instead of asking again.
        Gdpr::SetIsGdprApplicable(true);
        Finish(true);
    } else {
        Debug("[GDPR] isgdpr responded [...]\r\n" + operation->text());
        try {
            Gdpr::SetIsGdprApplicable(ReadApplicability(operation->text()).isgdpr);
        } catch (const std::exception& exception) {
            engine::Log::Error(std::string("[GDPR] ") + exception.what());
            // A reply that cannot be read falls back to the same cautious value as a failed
            // request.
            Gdpr::SetIsGdprApplicable(true);
        }
        Finish(false);
    }
    // The host carries the runner of this routine, so it is destroyed last; the test covers a host
    // that has already gone.
    if (host)
        engine::Destroy(*host);
}

} // namespace

bool Gdpr::DebugMode() { return Current().debugMode; }
void Gdpr::SetDebugMode(bool enabled) { Current().debugMode = enabled; }
bool Gdpr::IsInitialized() { return Current().initialized; }

void Gdpr::Initialize()
{
    // Tests for the key and not its value, so a stored 0, meaning consent does not apply, also
    // counts as an answer and skips the request.
    if (engine::Platform::Prefs().HasKey(isApplicableKey)) {
        Debug(std::string("[GDPR] Cached IsApplicable value = ") + Name(IsGdprApplicable()));
        Current().initialized = true;
        Debug("[GDPR] Initialization complete");
        return;
    }
    engine::GameObject& host = engine::GameObject::Create("GdprApplicabilityRequest");
    // The request may outlast the scene in which it began, so its host must survive scene loads.
    engine::DontDestroyOnLoad(host);
    RoutineRunner& runner = host.AddComponent<RoutineRunner>();
    runner.StartRoutine(RequestApplicability(engine::Ref<engine::GameObject>(host)));
}

bool Gdpr::IsGdprApplicable()
{
    std::optional<int> value = engine::Platform::Prefs().GetInt(isApplicableKey);
    if (!value)
        throw std::logic_error("[GDPR] Cannot check consent until after initialization is complete");
    return *value != 0;
}

void Gdpr::SetIsGdprApplicable(bool applicable)
{
    engine::Platform::Prefs().SetInt(isApplicableKey, applicable ? 1 : 0);
    engine::Platform::Prefs().Save();
}

// A refusal is stored as 0 and still counts as having been asked.
bool Gdpr::DidPromptForGdprConsent() { return engine::Platform::Prefs().HasKey(consentKey); }

// The player's own answer comes first, wherever they are: a stored 0 forbids tracking even where
// consent does not apply. Without an answer, tracking is allowed only where consent does not
// apply, and the call throws if applicability is not stored yet.
bool Gdpr::IsTrackingAllowed()
{
    if (std::optional<int> consent = engine::Platform::Prefs().GetInt(consentKey))
        return *consent != 0;
    return !IsGdprApplicable();
}

void Gdpr::SetIsTrackingAllowed(bool allowed)
{
    engine::Platform::Prefs().SetInt(consentKey, allowed ? 1 : 0);
    engine::Platform::Prefs().Save();
}

bool Gdpr::IsConsentPromptRequired()
{
    // Guards the call below, which would throw before an answer is stored; here the caller gets
    // false and a logged error.
    if (!IsInitialized()) {
        engine::Log::Error("[GDPR] IsConsentPromptRequired was checked before initialization was complete.");
        return false;
    }
    return IsGdprApplicable() && !DidPromptForGdprConsent();
}

// IsInitialized is tested first so that polling during the request never reaches IsGdprApplicable,
// which could throw.
bool Gdpr::TrackingAllowedWait::KeepWaiting() const { return !(IsInitialized() && (!IsGdprApplicable() || DidPromptForGdprConsent())); }

} // namespace Vantry::Gdpr
