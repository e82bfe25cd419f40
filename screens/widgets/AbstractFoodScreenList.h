#pragma once

#include "pet/device/Device.h"
#include "screens/framework/AbstractScreen.h"
#include "screens/widgets/ScreenListCarousel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

#include <vector>

// The food screen's endless carousel of groups or items (entries of type T); it takes its entries on
// its first frame. A creature that cannot pay (1 pixel or fewer) finds the free garbage entry, when
// one is authored, right after Back.
template<typename T> class AbstractFoodScreenList : public ScreenListCarousel {
public:
    // The selected entry; null while Back is selected.
    T* Current() const { return _index >= 1 && _index <= EntryCount() ? _list[_index - 1].Get() : nullptr; }

    void Fields(engine::FieldVisitor& visitor) override
    {
        ScreenListCarousel::Fields(visitor);
        visitor.Field("_garbageItem", _garbageItem);
    }

protected:
    void OnFirstFrame() override
    {
        ScreenListCarousel::OnFirstFrame();
        _foodScreen = engine::Ref<AbstractScreen>(gameObject().template GetComponentInParent<AbstractScreen>(true));
        if (T* garbage = _garbageItem.Get(); garbage && CreatureCurrency() <= 1)
            garbage->transform().SetSiblingIndex(1);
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
    engine::Ref<T> _garbageItem;
    engine::Ref<AbstractScreen> _foodScreen;

private:
    // The pixels of the food screen's creature; a screen outside a device counts as able to pay.
    int CreatureCurrency()
    {
        AbstractScreen* screen = _foodScreen.Get();
        ::Device* device = screen ? screen->Device() : nullptr;
        DeviceDataContainer* data = device ? device->Data() : nullptr;
        return data ? data->CreatureRecord().Currency() : 2;
    }
};
