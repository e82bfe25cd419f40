/*
 * Takes one snapshot of the scene's thumbnails at creation, switches them off and answers later
 * lookups by name from it. Pictures are only hidden here; turning one on is left to the caller.
 */
#include "hud/dialogue/DialogueThumbnailReference.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "hud/dialogue/DialogueThumbnail.h"

void DialogueThumbnailReference::OnCreated()
{
    AbstractBehaviour::OnCreated();
    for (DialogueThumbnail* thumbnail : engine::FindObjectsOfType<DialogueThumbnail>(false)) {
        _actors.emplace_back(thumbnail);
        thumbnail->gameObject().SetActive(false);
        // try_emplace keeps the first of two thumbnails that share a name; the later one is still
        // hidden and listed in _actors, but no lookup returns it.
        _thumbnailDictionary.try_emplace(thumbnail->Name(), thumbnail);
    }
}

DialogueThumbnail* DialogueThumbnailReference::GetThumbnail(std::string_view name) const
{
    if (name.empty())
        return nullptr;
    if (auto found = _thumbnailDictionary.find(name); found != _thumbnailDictionary.end())
        return found->second.Get();
    engine::Log::Error("[DialogueThumbnailReference] No thubmnail found for name '" + std::string(name) + "'");
    return nullptr;
}

void DialogueThumbnailReference::DisableAll()
{
    for (const auto& [name, thumbnail] : _thumbnailDictionary) {
        if (DialogueThumbnail* live = thumbnail.Get())
            live->gameObject().SetActive(false);
    }
}
