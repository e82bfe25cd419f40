#pragma once

#include "engine/core/Log.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Reordering helpers on lists.
class ListExtensions {
public:
    // Swaps the element with its predecessor (direction < 0) or successor (direction > 0); nothing at
    // the ends, for direction 0 or for an index outside the list.
    template<typename T> static void Move(std::vector<T>& list, int index, int direction)
    {
        if (index < 0 || index >= static_cast<int>(list.size()))
            return;
        int other = direction < 0 ? index - 1 : direction > 0 ? index + 1 : index;
        if (other == index || other < 0 || other >= static_cast<int>(list.size()))
            return;
        using std::swap;
        swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(other)]);
    }

    // Removes the element at oldIndex and inserts it at newIndex; indices outside the list are logged
    // and change nothing.
    template<typename T> static void MoveTo(std::vector<T>& list, int oldIndex, int newIndex)
    {
        int count = static_cast<int>(list.size());
        if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex >= count) {
            engine::Log::Warning("[ListExtensions] MoveTo(" + std::to_string(oldIndex) + ", " + std::to_string(newIndex)
                + ") is outside a list of " + std::to_string(count));
            return;
        }
        T element = std::move(list[static_cast<std::size_t>(oldIndex)]);
        list.erase(list.begin() + oldIndex);
        list.insert(list.begin() + newIndex, std::move(element));
    }
};
