#pragma once

#include "screens/widgets/ScreenListCarousel.h"

#include "engine/core/GameObject.h"

#include <vector>

// The care screen's endless carousel of actions (entries of type T); it takes its entries when it is
// created.
template<typename T> class AbstractCareScreenList : public ScreenListCarousel {
public:
    // The selected entry; null while Back is selected.
    T* Current() const { return _index >= 1 && _index <= EntryCount() ? _list[_index - 1].Get() : nullptr; }

protected:
    void OnCreated() override
    {
        ScreenListCarousel::OnCreated();
        SetupList();
    }

    int EntryCount() const override { return static_cast<int>(_list.size()); }

    void CollectEntries() override
    {
        _list.clear();
        for (T* entry : gameObject().template GetComponentsInChildren<T>(false))
            if (entry->enabled())
                _list.push_back(engine::Ref<T>(entry));
    }

    std::vector<engine::Ref<T>> _list;
};
