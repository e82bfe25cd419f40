#pragma once

#include "data/vocabulary/EggID.h"

#include <array>
#include <string>

// One egg of the egg catalogue: whether it is in the game and how long it may stay unhatched.
class EggProperties {
public:
    static constexpr float TIME_UNTIL_DEATH_DEFAULT = 108000; // 30 hours

    EggProperties() = default;
    explicit EggProperties(EggID id)
        : _id(id)
    {
    }

    EggID ID() const { return _id; }
    bool IsAvailableInGame() const { return _isAvailableInGame; }
    // The stored time when its custom flag is set, else 30 hours.
    float TimeUntilDeath() const { return _useCustom_timeUntilDeath ? _timeUntilDeath : TIME_UNTIL_DEATH_DEFAULT; }

    std::string TemplatePath() const;
    std::string HighResolutionArtPath() const;
    std::string LocalisationNamePath() const;
    std::string LocalisationDescriptionPath() const;
    std::string LocalisationHintPathRoot() const;
    std::array<std::string, 3> LocalisationHintPaths() const;

    template<typename Visitor> void Fields(Visitor& visitor)
    {
        visitor.Field("_id", _id);
        visitor.Field("_isAvailableInGame", _isAvailableInGame);
        visitor.Field("_timeUntilDeath", _timeUntilDeath);
        visitor.Field("_useCustom_timeUntilDeath", _useCustom_timeUntilDeath);
    }

private:
    EggID _id = EggID::Plain;
    bool _isAvailableInGame = false;
    float _timeUntilDeath = TIME_UNTIL_DEATH_DEFAULT;
    bool _useCustom_timeUntilDeath = false;
};
