#pragma once

#include "engine/core/GameObject.h"
#include "engine/scene/Templates.h"

#include <functional>
#include <vector>

// The phone's lists are built from one template object placed in the layout: it is copied under its
// own parent once per entry, in order, and then hidden.
class PhoneRowBuilder {
public:
    // One copy of `rowTemplate` per entry; `fill` fills each copy with its entry and position.
    template<typename T, typename Entry>
    static std::vector<T*> Build(T& rowTemplate, const std::vector<Entry>& entries, const std::function<void(T&, const Entry&, int)>& fill)
    {
        std::vector<T*> rows;
        engine::GameObject& object = rowTemplate.gameObject();
        object.SetActive(true);
        int position = 0;
        for (const Entry& entry : entries) {
            T& row = Copy(rowTemplate);
            if (fill)
                fill(row, entry, position);
            rows.push_back(&row);
            ++position;
        }
        object.SetActive(false);
        return rows;
    }

    // One copy of the template under its parent, made while the template is active (so that its
    // creation hooks run) and left active.
    template<typename T> static T& Copy(T& rowTemplate)
    {
        engine::GameObject& object = rowTemplate.gameObject();
        const bool wasActive = object.activeSelf();
        object.SetActive(true);
        T& row = engine::Instantiate(rowTemplate, object.transform().parent(), false);
        object.SetActive(wasActive);
        return row;
    }

    // Destroys the rows beside the template (every active sibling) and hides the template.
    template<typename T> static void Clear(T& rowTemplate)
    {
        engine::GameObject& object = rowTemplate.gameObject();
        object.SetActive(false);
        engine::Transform* parent = object.transform().parent();
        if (!parent)
            return;
        std::vector<engine::GameObject*> rows;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject& sibling = parent->GetChild(i).gameObject();
            if (&sibling != &object && sibling.activeSelf())
                rows.push_back(&sibling);
        }
        for (engine::GameObject* row : rows)
            engine::Destroy(*row);
    }
};
