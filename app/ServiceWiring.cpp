/*
 * Joins the game's lower subsystems to the concrete haptics, rating, consent, ad, analytics and
 * news services. ConfigureServices reads the settings and keeps the command line's consent answer
 * in a run-local value, which the before-scene hook reads later, so it has to run before that hook
 * fires. InstallServices fills function slots, and the ad and analytics ones look up their manager
 * when called, not when installed. The after-scene hook creates the objects which those lookups
 * then find.
 */
#include "app/ServiceWiring.h"

#include "data/rewardcodes/RewardCodeSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hex.h"
#include "engine/core/Log.h"
#include "engine/core/RunLocal.h"
#include "engine/core/Runtime.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/SceneManager.h"
#include "foundation/platform/Vibrator.h"
#include "hud/modals/DoublerServices.h"
#include "hud/modals/UIRateGamePanel.h"
#include "pet/view/DeviceHaptics.h"
#include "phone/apps/help/PhoneHelpScreen.h"
#include "screens/gameselect/RatingManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/GameAnalyticsManager.h"
#include "services/gdpr/Gdpr.h"
#include "services/gdpr/ui/GdprConsentPopupWindow.h"
#include "services/haptics/ControllerVibrator.h"
#include "services/news/VantryNewsManager.h"
#include "services/rating/RatingPrompt.h"
#include "services/settings/ServiceSettings.h"
#include "services/sharing/SharingManager.h"
#include "services/twitter/Twitter.h"
#include "services/vantry/VantryAds.h"
#include "services/vantry/VantryAnalytics.h"
#include "world/start/LaunchServices.h"

namespace {

// Empty when no answer was given, which leaves the consent stored by earlier runs alone. An
// engaged false is a real refusal, so the hook must test the optional and not the bool inside it.
engine::RunLocal<std::optional<bool>> givenConsent;

// The publisher SDK's services, made as a scene of theirs would hold them: the singleton's own late
// creation is a sign of a start that forgot them.
template<typename T> void CreateSdkService()
{
    // A service that the loaded scene already holds is kept, so a second one is not added beside
    // it.
    if (engine::FindObjectOfType<T>())
        return;
    engine::GameObject& object = engine::GameObject::Create(T::FullTypeName);
    object.AddComponent<T>();
}

} // namespace

void ConfigureServices(const std::optional<std::filesystem::path>& servicesFile, std::optional<bool> consent)
{
    *givenConsent = consent;
    ServiceSettings settings = ServiceSettings::Read(servicesFile.value_or(ServiceSettings::DefaultFile()));
    // Starts from a copy of the settings in force, so an entry the services file leaves out keeps
    // its value. The changes take effect together at RewardCodeSettings::Set below.
    RewardCodeSettings codes = RewardCodeSettings::Current();
    if (settings.rewardCodesUrl)
        codes.tableAddress = *settings.rewardCodesUrl;
    if (settings.rewardCodesKeyHex) {
        // Text that parses as hex but has another length is refused as well: 64 digits make the 32
        // bytes wanted, while 62 would make 31 and only log the warning.
        if (auto key = engine::Hex::ParseBytes(*settings.rewardCodesKeyHex); key && key->size() == 32)
            codes.key = *key;
        else
            engine::Log::Warning("[ServiceSettings] reward_codes_key is not 64 hex digits; the built-in key stays");
    }
    if (settings.rewardCodesIvHex) {
        // Checked apart from the key, so one bad entry does not stop the other from being applied.
        // Here 32 digits make the 16 bytes wanted.
        if (auto iv = engine::Hex::ParseBytes(*settings.rewardCodesIvHex); iv && iv->size() == 16)
            codes.initialisationVector = *iv;
        else
            engine::Log::Warning("[ServiceSettings] reward_codes_iv is not 32 hex digits; the built-in vector stays");
    }
    RewardCodeSettings::Set(codes);
    // With no certificate file named, the HTTP client already in place stays.
    if (!settings.caFile.empty()) {
        engine::Log::Info("[ServiceSettings] Trusting the certificate authority named in the services file");
        engine::PlatformServices::Current().UseHttp(std::make_unique<engine::CurlHttpClient>(settings.caFile));
    }
    // Must come last: the move empties the local settings, which the steps above still read.
    ServiceSettings::Set(std::move(settings));
}

// Fills the slots without starting a service; analytics, ads and news start when the StartServices
// slot is called with the consent answer.
void InstallServices()
{
    Vibrator::SetBackend(std::make_unique<Vibration::ControllerVibrator>());
    *DeviceHaptics::Backend = [](DeviceHaptics::Impact impact) {
        switch (impact) {
        case DeviceHaptics::Impact::Light: Vibrator::Impact_Light(); break;
        case DeviceHaptics::Impact::Medium: Vibrator::Impact_Medium(); break;
        case DeviceHaptics::Impact::Heavy: Vibrator::Impact_Heavy(); break;
        }
    };
    *RatingManager::Prompt = [] { RatingPrompt::TryShow(); };
    *PhoneUI::Help::PhoneHelpScreen::ShowMoreGames = [] { Vantry::VantryNewsManager::Instance().ShowMoreGames(); };

    // The start scene's consent step: the answer starts analytics (only where tracking is allowed),
    // ads and news (either way), then the scene reports "game_opened".
    *LaunchServices::ShowConsentIfRequired = [](LaunchServices::ConsentCallback done) {
        // The callback is moved into the inner lambda, which owns it until the popup answers,
        // however long after this call that is.
        Vantry::Gdpr::UI::GdprConsentPopupWindow::ShowIfRequired([done = std::move(done)](bool isTrackingAllowed) {
            engine::Log::Info(std::string("[App] Consent answered; tracking ") + (isTrackingAllowed ? "allowed" : "refused"));
            done(isTrackingAllowed);
        });
    };
    *LaunchServices::IsConsentPopupOpen = [] { return Vantry::Gdpr::UI::GdprConsentPopupWindow::IsOpen(); };
    *LaunchServices::StartServices = [](bool isTrackingAllowed) {
        if (isTrackingAllowed)
            Vantry::VantryAnalytics::Instance().InitializeAnalytics();
        Vantry::VantryAds::Instance().InitializeAds(isTrackingAllowed);
        Vantry::VantryNewsManager::Instance().StartSession(isTrackingAllowed);
    };
    *LaunchServices::GameOpened = [] {
        // With no manager registered the event is dropped, not queued.
        if (GameAnalyticsManager* analytics = GameAnalyticsManager::Registered())
            analytics->GameOpened();
    };
    *RatingPrompt::Window = [](std::function<void()> rateNow, std::function<void()> decline) {
        UIRateGamePanel* panel = UIRateGamePanel::Instance();
        // False covers both a missing panel and one that did not show. The short circuit leaves
        // the two callbacks unmoved when there is no panel.
        return panel && panel->ShowModal(std::move(rateNow), std::move(decline));
    };
    *DoublerServices::IsDoublerAdReady = [] {
        // A missing manager counts as no ad being ready; the mandatory-ads slot below answers no
        // in the same way.
        const AdManager* ads = AdManager::Instance();
        return ads && ads->IsDoublerAdReady();
    };
    *DoublerServices::ShouldShowMandatoryAds = [] {
        const AdManager* ads = AdManager::Instance();
        return ads && ads->ShouldShowMandatoryAds();
    };
    *DoublerServices::WatchDoublerAd = [](DoublerServices::AdResultHandler handler) {
        // Without a manager the handler still gets an answer, false, so that its caller is not
        // left waiting for a result. Its owner may be gone by then, so that is checked before the
        // call.
        if (AdManager* ads = AdManager::Instance())
            ads->WatchDoublerAd(std::move(handler));
        else if (handler && handler.IsOwnerAlive())
            handler(false);
    };
    *DoublerServices::Report = [](Doubler::Context context, Doubler::Action action) {
        if (GameAnalyticsManager* analytics = GameAnalyticsManager::Registered())
            analytics->Doubler(context, action);
    };
}

void RegisterServiceStartupHooks()
{
    using engine::SceneManager;
    using engine::StartupPhase;
    SceneManager::RegisterStartupHook(StartupPhase::BeforeSceneLoad, [] {
        // The answer has to be written before Initialize below, which would otherwise start from
        // the older state. Applicability is set only if no value is stored yet, while the yes or
        // no overwrites what was there.
        if (std::optional<bool> consent = *givenConsent) {
            // Answered as the popup would: consent applies, and the player said yes or no.
            if (!engine::Platform::Prefs().HasKey(Vantry::Gdpr::Gdpr::isApplicableKey))
                Vantry::Gdpr::Gdpr::SetIsGdprApplicable(true);
            Vantry::Gdpr::Gdpr::SetIsTrackingAllowed(*consent);
        }
        Vantry::Gdpr::Gdpr::Initialize();
    });
    SceneManager::RegisterStartupHook(StartupPhase::AfterSceneLoad, [] {
        // Before the consent answer starts them and the screens ask for them.
        CreateSdkService<Vantry::VantryAnalytics>();
        CreateSdkService<Vantry::VantryAds>();
        CreateSdkService<Vantry::VantryNewsManager>();
        // The check asks AnalyticsManager although the component added is a GameAnalyticsManager,
        // so whatever instance the former reports prevents a second. This object and the two below
        // are kept across scene loads.
        if (!AnalyticsManager::Instance()) {
            engine::GameObject& analytics = engine::GameObject::Create("AnalyticsManager");
            engine::DontDestroyOnLoad(analytics);
            analytics.AddComponent<GameAnalyticsManager>();
        }
        if (!AdManager::Instance()) {
            engine::GameObject& ads = engine::GameObject::Create("AdManager");
            engine::DontDestroyOnLoad(ads);
            ads.AddComponent<AdManager>();
        }
        if (!SharingManager::Instance()) {
            engine::GameObject& sharing = engine::GameObject::Create("SharingManager");
            engine::DontDestroyOnLoad(sharing);
            sharing.AddComponent<SharingManager>();
        }
        Twitter::Twitter::CreateOnStartup();
    });
}
