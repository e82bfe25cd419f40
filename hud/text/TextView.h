#pragma once

#include "engine/core/Ref.h"
#include "foundation/ui/AbstractRectTransform.h"
#include "hud/Forward.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One inline icon template: a small UI object that stands for its key inside a DynamicText. The
// templates are the packaged resources under "TextViews".
class TextView : public AbstractRectTransform {
public:
    static constexpr std::string_view DEFAULT_KEY = "{CHANGE ME}";
    static constexpr std::string_view VIEW_PATH = "TextViews";

    using ViewTable = std::vector<std::pair<std::string, engine::Ref<TextView>>>;
    // Every template of VIEW_PATH by key, in load order (a later template with a key wins), loaded
    // on first use and kept for the run.
    static const ViewTable& Views();
    // The template with that key, or null.
    static TextView* FindView(std::string_view key);

    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }
    // Puts this copy under the link, keeping its local placement, and gives it the link's size.
    void Setup(TextViewLink& link);

    void Fields(engine::FieldVisitor& visitor) override;

private:
    std::string _key { DEFAULT_KEY };
};
