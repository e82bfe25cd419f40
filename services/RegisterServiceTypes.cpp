/*
 * Ties service component classes to the text names by which templates and scenes refer to them.
 * The strings are independent of the C++ names, so a class can be renamed while its string stays,
 * but changing a string breaks the data that uses it. Registration has to come before the first
 * lookup by name.
 */
#include "services/RegisterServiceTypes.h"

#include "engine/core/TypeRegistry.h"
#include "services/ads/AdManager.h"
#include "services/analytics/GameAnalyticsManager.h"
#include "services/gdpr/RoutineRunner.h"
#include "services/gdpr/localization/LocalizationSettings.h"
#include "services/gdpr/ui/GdprConsentPopupWindow.h"
#include "services/news/VantryNewsManager.h"
#include "services/permissions/VantryPermissionGranter.h"
#include "services/sharing/SharingManager.h"
#include "services/social/VantrySocial.h"
#include "services/twitter/Twitter.h"
#include "services/vantry/VantryAds.h"
#include "services/vantry/VantryAnalytics.h"

void RegisterServiceTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<Vantry::Gdpr::RoutineRunner>("Vantry.Gdpr.RoutineRunner");
    TypeRegistry::Register<Vantry::Gdpr::Localization::LocalizationSettings>("Vantry.Gdpr.Localization.LocalizationSettings");
    TypeRegistry::Register<Vantry::Gdpr::UI::GdprConsentPopupWindow>("Vantry.Gdpr.UI.GdprConsentPopupWindow");
    TypeRegistry::Register<VantryPermissionGranter>("VantryPermissionGranter");
    TypeRegistry::Register<Vantry::VantryAds>("Vantry.VantryAds");
    TypeRegistry::Register<Vantry::VantryAnalytics>("Vantry.VantryAnalytics");
    // Here the registered name differs from the class name, and authored data must use the
    // registered one.
    TypeRegistry::Register<GameAnalyticsManager>("AnalyticsManager");
    // Registered without its namespace, unlike the Vantry types around it.
    TypeRegistry::Register<Twitter::Twitter>("Twitter");
    TypeRegistry::Register<AdManager>("AdManager");
    TypeRegistry::Register<SharingManager>("SharingManager");
    TypeRegistry::Register<Vantry::VantrySocial>("Vantry.VantrySocial");
    TypeRegistry::Register<Vantry::VantryNewsManager>("Vantry.VantryNewsManager");
}
