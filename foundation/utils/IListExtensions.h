#pragma once

#include "engine/core/Services.h"

#include <cstddef>
#include <utility>

// Random picking and shuffling of indexable lists, drawn from the engine's shared random source.
class IListExtensions {
public:
    // The element at a random position; the element type's default for an empty list.
    template<typename List> static auto PickRandom(const List& list) -> std::decay_t<decltype(list[0])>
    {
        using Element = std::decay_t<decltype(list[0])>;
        if (list.empty())
            return Element {};
        int index = engine::Services::Rng().Range(0, static_cast<int>(list.size()));
        return list[static_cast<std::size_t>(index)];
    }

    // Shuffles in place (Fisher-Yates from the end); lists of fewer than two draw nothing.
    template<typename List> static void SortRandom(List& list)
    {
        if (list.size() < 2)
            return;
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = engine::Services::Rng().Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};
