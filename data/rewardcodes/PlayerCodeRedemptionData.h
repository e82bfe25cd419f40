#pragma once

#include <string>
#include <string_view>
#include <vector>

// The reward codes this save has redeemed, each once in its cleaned form.
class PlayerCodeRedemptionData {
public:
    const std::vector<std::string>& RedeemedCodes() const { return _redeemedCodes; }
    // Both take the code as given; callers pass the cleaned form.
    bool HasCodeBeenRedeemed(std::string_view code) const;
    // False when the code was there already (it is kept once).
    bool RegisterCodeRedeemed(std::string_view code);

    template<typename Visitor> void Fields(Visitor& visitor) { visitor.Field("_redeemedCodes", _redeemedCodes); }

private:
    std::vector<std::string> _redeemedCodes;
};
