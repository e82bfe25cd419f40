/*
 * Adds keyboard control to the dropdown on the same object. OnFrame notices when the list opens,
 * starts the mark at the current value, moves it with the arrows and commits it on Return or
 * Space. OnLateFrame handles Escape separately, and both clear _wasOpen on closing so that the
 * next opening starts afresh.
 */
#include "phone/stack/PhoneDropdownKeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

using engine::input::Input;
using engine::input::KeyCode;

bool PhoneDropdownKeys::IsAnyListOpenBelow(const engine::GameObject& root)
{
    const auto dropdowns = root.GetComponentsInChildren<engine::ui::Dropdown>();
    return std::any_of(dropdowns.begin(), dropdowns.end(), [](const engine::ui::Dropdown* dropdown) { return dropdown->IsExpanded(); });
}

engine::ui::Dropdown* PhoneDropdownKeys::Dropdown() const { return gameObject().GetComponent<engine::ui::Dropdown>(); }

void PhoneDropdownKeys::OnFrame()
{
    AbstractBehaviour::OnFrame();
    engine::ui::Dropdown* dropdown = Dropdown();
    // An empty list counts as closed, which keeps the last index below from becoming -1.
    const bool open = dropdown && dropdown->IsExpanded() && !dropdown->options().empty();
    if (!open) {
        _wasOpen = false;
        return;
    }
    if (!_wasOpen) {
        // Taken just once per opening; doing it each frame would undo the arrow moves.
        _marked = dropdown->value();
        _wasOpen = true;
    }
    // The mark stops at the ends without wrapping: with three options last is 2, so Down at 2
    // stays at 2 and Up at 0 stays at 0.
    const int last = static_cast<int>(dropdown->options().size()) - 1;
    if (Input::GetKeyDown(KeyCode::UpArrow))
        _marked = std::max(0, _marked - 1);
    if (Input::GetKeyDown(KeyCode::DownArrow))
        _marked = std::min(last, _marked + 1);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        dropdown->SetValue(_marked);
        dropdown->Hide();
        _wasOpen = false;
        return;
    }
    ShowMark(*dropdown);
}

// After the frame's other readers: the back button saw the list open and let this press be.
void PhoneDropdownKeys::OnLateFrame()
{
    AbstractBehaviour::OnLateFrame();
    engine::ui::Dropdown* dropdown = Dropdown();
    if (dropdown && dropdown->IsExpanded() && Input::GetKeyDown(KeyCode::Escape)) {
        dropdown->Hide();
        _wasOpen = false;
    }
}

// The list's items are toggles in option order; the marked one shows as chosen.
void PhoneDropdownKeys::ShowMark(engine::ui::Dropdown& dropdown)
{
    engine::GameObject* list = dropdown.list();
    if (!list)
        return;
    int index = 0;
    // Set without notifying, so that moving the mark does not count as choosing an option.
    for (engine::ui::Toggle* toggle : list->GetComponentsInChildren<engine::ui::Toggle>())
        toggle->SetIsOnWithoutNotify(index++ == _marked);
}
