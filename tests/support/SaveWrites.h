#pragma once

// For tests that link the game library: every write of the player record, as a kill right after it
// would find the store.

#include "data/save/PlayerData.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlatformServices.h"
#include "foundation/JsonSerialize.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// Installs, in place of the run's preferences, a store holding the same values that keeps the player
// record as each flushed save wrote it. What a step must change is read from each kept record by a
// `parts` function; every write must hold all of the step or none of it.
class SaveWrites {
public:
    using Parts = std::function<std::vector<long long>(const PlayerData&)>;

    SaveWrites()
    {
        auto recording = std::make_unique<RecordingStore>();
        // From the store in use, which an earlier recording may already have replaced.
        if (const auto* current = dynamic_cast<const engine::MemoryPreferences*>(&engine::PlatformServices::Current().Prefs()))
            for (const auto& [key, value] : current->Values())
                if (const auto* text = std::get_if<std::string>(&value))
                    recording->SetString(key, *text);
        _store = recording.get();
        engine::PlatformServices::Current().UsePreferences(std::move(recording));
    }

    SaveWrites(const SaveWrites&) = delete;
    SaveWrites& operator=(const SaveWrites&) = delete;

    // The records written since this was made (or since Clear), oldest first.
    const std::vector<std::string>& Writes() const { return _store->saved; }
    void Clear() { _store->saved.clear(); }
    // The record as the store holds it now (the last flushed write, or what was there before).
    std::string Stored() const { return _store->GetString(PlayerData::KEY, ""); }

    static PlayerData Read(const std::string& text) { return JsonSerialize::Json::Deserialize<PlayerData>(text); }

    // Runs `step` and checks that it changed what `parts` reads, and that no write it made holds part
    // of it. `what` names the step in failures.
    void ExpectWholeOrNone(const std::string& what, const Parts& parts, const std::function<void()>& step)
    {
        PlayerData::Save();
        Clear();
        const std::vector<long long> before = parts(Read(Stored()));
        step();
        // What the store holds once the step is over: a step that leaves its change unwritten fails here.
        const std::vector<long long> after = parts(Read(Stored()));
        EXPECT_NE(before, after) << what << ": the step wrote nothing that is read";
        for (std::size_t i = 0; i < Writes().size(); ++i) {
            const std::vector<long long> seen = parts(Read(Writes()[i]));
            EXPECT_TRUE(seen == before || seen == after)
                << what << ": write " << i << " of " << Writes().size() << " holds part of the step";
        }
    }

private:
    class RecordingStore final : public engine::MemoryPreferences {
    public:
        bool Save() override
        {
            if (auto text = GetString(PlayerData::KEY))
                saved.push_back(*text);
            return MemoryPreferences::Save();
        }
        std::vector<std::string> saved;
    };

    RecordingStore* _store = nullptr;
};
