/*
 * Declares one object that answers several narrow analytics interfaces, so pet, sleep, checklist,
 * intro and economy code can report through the interface it knows. Calls end in the private
 * Submit, directly from the templates here or from the bodies in the source file. The creation and
 * destruction hooks keep the shared AnalyticsManager slot in step with the object's life, and
 * Registered casts that slot back to this class for callers that need the operations outside the
 * interfaces.
 */
#pragma once

#include "data/analytics/AnalyticsManager.h"
#include "data/analytics/EconomyAnalytics.h"
#include "data/analytics/RewardCodeAnalytics.h"
#include "engine/platform/AnalyticsSdk.h"
#include "foundation/EnumUtils.h"
#include "foundation/time/AbstractBehaviour.h"
#include "hud/goals/ChecklistAnalytics.h"
#include "pet/CareAnalytics.h"
#include "screens/sleep/SleepAnalytics.h"
#include "world/intro/IntroAnalytics.h"

#include <string>
#include <string_view>

// The game's analytics vocabulary: one operation per game happening, each an event name and its
// string parameters, submitted through the SDK's wrapper (which drops them unless tracking is
// allowed). The scene's instance registers itself as AnalyticsManager::Instance.
class GameAnalyticsManager final : public AbstractBehaviour,
                                   public AnalyticsManager,
                                   public EconomyAnalytics,
                                   public RewardCodeAnalytics,
                                   public CareAnalytics,
                                   public SleepAnalytics,
                                   public ChecklistAnalytics,
                                   public IntroAnalytics {
public:
    using Parameters = engine::AnalyticsSdk::Parameters;

    // Returns a fresh empty set by value, so one caller's additions never show up in another's.
    static Parameters NewDictionary() { return {}; }

    // Not marked as an override, unlike its neighbours; a caller can reach it through
    // Registered(), checking for null first.
    void GameOpened();
    void PlayerIntroSceneCompleted() override;
    void TrainingChecklistCompleted() override;
    // With override, a signature that drifts from its interface stops the build instead of quietly
    // becoming a separate method.
    void PlayerLevelReached(std::int32_t level) override;
    void MinigamePlayed(CreatureGame gameID, std::int32_t wins) override;
    void GoalRewardCollected(GoalType goalID, std::int32_t index) override;
    void DeviceSkinUnlocked(std::string_view deviceSkinID) override;
    void AvatarItemUnlocked(std::string_view avatarItemID) override;
    void BackgroundUnlocked(std::string_view backgroundID) override;
    void EggUnlocked(EggID eggID) override;
    void EggHatched(EggID eggID) override;
    void ZofHatched(CreatureID zofID) override;
    void ZofFed(CreatureFood foodID, CreaturePreference preference) override;
    void ZofCaredFor(CreatureCareAction careActionID, CreaturePreference preference) override;
    void ZofPutToBed(bool doubled) override;
    void ZofFailed(CreatureCauseOfDeath causeOfDeath) override;
    void ZofMurdered(CreatureID zofID) override;
    void ZofTradedIn(CreatureID zofID) override;
    void ZofPoopedGood() override;
    void ZofPoopedBad() override;
    void ZofBathed() override;
    void ZofSicknessCured() override;
    // The reward doubler's context and action (Doubler.Context, Doubler.Action), by member name.
    template<NamedEnum Context, NamedEnum Action> void Doubler(Context context, Action action)
    {
        // The body stays in the header because a template must be visible where it is used. Any
        // two enums that satisfy NamedEnum are accepted, so this class needs no include of the
        // doubler's own types.
        Submit("doubler", { { "context", EnumName(context) }, { "action", EnumName(action) } });
    }
    void GiftAdWatched();
    void ItemUsed(ConsumableItemID itemID) override;
    void StarsSpent(std::int32_t count) override;
    void StarsEarned(std::int32_t count) override;
    // SharingManager.Reward, by member name.
    template<NamedEnum Reward> void PhotoSharedForReward(Reward reward)
    {
        // Takes the enum as a template parameter for the same reason as Doubler, and sends the
        // member's name as the only parameter.
        Submit("photo_shared_for_reward", { { "reward", EnumName(reward) } });
    }
    void RewardCodeRedeemed(std::string_view code) override;
    void PhotoSharedForNothing();
    void TwitterLinked();
    void TwitterUserFollowed();
    void AchievementsButtonClicked();

    // The registered instance as this type, or null.
    static GameAnalyticsManager* Registered() { return dynamic_cast<GameAnalyticsManager*>(AnalyticsManager::Instance()); }

protected:
    // Both hooks call the base version first, then touch the shared slot.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // Static, since sending needs no state of the instance. Leaving out the parameters gives an
    // empty set, which selects the SDK's name-only call.
    static void Submit(const std::string& name, const Parameters& parameters = {});
};
