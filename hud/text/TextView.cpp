/*
 * Builds a table of icon templates from the resource folder and finds them by key. The first
 * lookup scans the folder and loads each template found; later lookups walk the kept table in
 * order, so files added afterwards go unseen. A TextViewLink asks for a template, instantiates it
 * and has the copy fit itself to the link through Setup.
 */
#include "hud/text/TextView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunLocal.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/ui/core/RectTransform.h"
#include "hud/text/TextViewLink.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// An empty optional means "not loaded yet", distinct from a loaded table without entries, so a
// folder without templates is still scanned only once.
engine::RunLocal<std::optional<TextView::ViewTable>> views;

constexpr std::string_view TEMPLATE_SUFFIX = ".template.json";

TextView::ViewTable LoadViews()
{
    TextView::ViewTable table;
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = engine::Resources::Root() / TextView::VIEW_PATH;
    // With `error` passed, a folder that cannot be opened gives no entries instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && file.ends_with(TEMPLATE_SUFFIX))
            names.push_back(file.substr(0, file.size() - TEMPLATE_SUFFIX.size()));
    }
    // Directory order is unspecified; sorting fixes which template wins when two share a key.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        engine::GameObject* prototype = engine::Templates::Load(std::string(TextView::VIEW_PATH) + "/" + name);
        TextView* view = prototype ? prototype->GetComponent<TextView>() : nullptr;
        if (!view)
            continue;
        auto same = std::find_if(table.begin(), table.end(), [&](const auto& pair) { return pair.first == view->Key(); });
        // A repeated key replaces the template but keeps the entry's earlier position.
        if (same != table.end())
            same->second = engine::Ref(view);
        else
            table.emplace_back(view->Key(), view);
    }
    return table;
}

} // namespace

const TextView::ViewTable& TextView::Views()
{
    std::optional<ViewTable>& table = *views;
    if (!table)
        table = LoadViews();
    return *table;
}

TextView* TextView::FindView(std::string_view key)
{
    for (const auto& [viewKey, view] : Views()) {
        if (viewKey == key)
            return view.Get();
    }
    return nullptr;
}

void TextView::Setup(TextViewLink& link)
{
    engine::ui::RectTransform& rect = rectTransform();
    rect.SetParent(&link.gameObject().transform(), false);
    rect.SetSizeDelta(link.rectTransform().sizeDelta());
}

void TextView::Fields(engine::FieldVisitor& visitor)
{
    AbstractRectTransform::Fields(visitor);
    visitor.Field("_key", _key);
}
