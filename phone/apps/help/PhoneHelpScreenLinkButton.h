#pragma once

#include "phone/buttons/AbstractPhoneButton.h"

#include <string>

namespace PhoneUI::Help {

// A phone button that opens its web page in the system browser after its click (only https
// addresses, never through a shell).
class PhoneHelpScreenLinkButton : public AbstractPhoneButton {
public:
    const std::string& Url() const { return _url; }

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnClick() override;

private:
    std::string _url;
};

} // namespace PhoneUI::Help
