#include "phone/apps/help/PhoneHelpScreenLinkButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace PhoneUI::Help {

void PhoneHelpScreenLinkButton::OnClick()
{
    AbstractPhoneButton::OnClick();
    // The opener has said why on the terminal already; which link it was is for the log.
    if (!engine::UrlOpener::Current().Open(_url))
        engine::Log::Info("[PhoneHelpScreenLinkButton] The link of '" + gameObject().Name() + "' could not be opened");
}

void PhoneHelpScreenLinkButton::Fields(engine::FieldVisitor& visitor)
{
    AbstractPhoneButton::Fields(visitor);
    visitor.Field("_url", _url);
}

} // namespace PhoneUI::Help
