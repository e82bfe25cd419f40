#pragma once

#include <string>
#include <vector>

// The reward codes this save has redeemed, each once in its cleaned form.
class PlayerCodeRedemptionData {
public:
    const std::vector<std::string>& RedeemedCodes() const { return _redeemedCodes; }

    template<typename Visitor>
    void Fields(Visitor& visitor)
    {
        visitor.Field("_redeemedCodes", _redeemedCodes);
    }

private:
    std::vector<std::string> _redeemedCodes;
};
