#pragma once

#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"
#include "hud/Forward.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Finds the dialogue thumbnails of the loaded scenes when created, hides them and hands them out by name.
class DialogueThumbnailReference : public AbstractBehaviour {
public:
    // None for an empty name; a name no thumbnail has is logged.
    DialogueThumbnail* GetThumbnail(std::string_view name) const;
    void DisableAll();
    const std::vector<engine::Ref<DialogueThumbnail>>& Actors() const { return _actors; }

protected:
    void OnCreated() override;

private:
    std::vector<engine::Ref<DialogueThumbnail>> _actors;
    std::map<std::string, engine::Ref<DialogueThumbnail>, std::less<>> _thumbnailDictionary;
};
