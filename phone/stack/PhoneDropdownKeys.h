#pragma once

#include "foundation/time/AbstractBehaviour.h"

#include "engine/ui/Forward.h"

// Beside a dropdown in the phone: while its list is open, the up and down arrows move the mark
// through the options, Return or Space chooses the marked one, and Escape closes the list (the
// phone's back key then leaves the app alone for that press).
class PhoneDropdownKeys : public AbstractBehaviour {
public:
    // Whether a dropdown below `root` has its list open: the back key closes that list first.
    static bool IsAnyListOpenBelow(const engine::GameObject& root);

    int MarkedOption() const { return _marked; }

protected:
    void OnFrame() override;
    void OnLateFrame() override;

private:
    engine::ui::Dropdown* Dropdown() const;
    void ShowMark(engine::ui::Dropdown& dropdown);

    bool _wasOpen = false;
    int _marked = 0;
};
