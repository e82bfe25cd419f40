#pragma once

#include "engine/core/RunLocal.h"

#include <string>
#include <string_view>

// Term-table texts for the subsystems below localisation (the reminders' notification texts). The
// localiser answers (localisation/LocalizerTermLookup), installed by app/ for each run; while none is
// installed a key reads as itself.
class TermLookup {
public:
    virtual ~TermLookup() = default;

    // The key's value in the player's language.
    virtual std::string GetTerm(std::string_view key) const = 0;

    static const TermLookup* Installed() { return *_installed; }
    static void Install(const TermLookup* lookup) { *_installed = lookup; }
    static std::string Term(std::string_view key) { return *_installed ? (*_installed)->GetTerm(key) : std::string(key); }

private:
    static inline engine::RunLocal<const TermLookup*> _installed { nullptr };
};
