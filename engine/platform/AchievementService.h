#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {

// The platform's achievements: the game asks for an unlock by the platform's id and does not wait.
class AchievementService {
public:
    virtual ~AchievementService() = default;
    virtual void Unlock(const std::string& platformId) = 0;
    virtual bool IsUnlocked(const std::string& platformId) const = 0;
};

// Keeps the unlocked achievements in a file of the data folder.
class LocalAchievementService final : public AchievementService {
public:
    explicit LocalAchievementService(std::string file);
    void Unlock(const std::string& platformId) override;
    bool IsUnlocked(const std::string& platformId) const override { return _unlocked.contains(platformId); }

private:
    std::string _file;
    std::set<std::string> _unlocked;
};

// Records unlock requests; tests read them.
class FakeAchievementService final : public AchievementService {
public:
    void Unlock(const std::string& platformId) override { requests.push_back(platformId); }
    bool IsUnlocked(const std::string& platformId) const override
    {
        for (const auto& request : requests)
            if (request == platformId)
                return true;
        return false;
    }
    std::vector<std::string> requests;
};

} // namespace engine
