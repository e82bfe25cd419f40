#pragma once

#include "data/Forward.h"
#include "data/catalogues/AvatarSlot.h"
#include "engine/core/Ref.h"
#include "foundation/time/AbstractBehaviour.h"
#include "world/Forward.h"

#include <glm/glm.hpp>

// The scene's avatar builder: it shows the saved look on its avatar, and between BeginPreview and
// EndPreview a look with one item tried on, which never changes the save. The first one created is
// Instance until it is destroyed.
class AvatarSystem : public AbstractBehaviour {
public:
    static AvatarSystem* Instance();

    PlayerAvatar* Avatar() const { return _playerAvatar.Get(); }
    bool IsPreviewing() const { return _isPreviewing; }

    // The avatar shows a fresh copy of the saved assignment, rebuilt.
    void UpdateWithPlayerData();
    void NudgePlayer();
    void BeginPreview();
    // Ignored unless previewing: the saved assignment with `item` put into `slot` (unchecked; no item
    // shows the saved look), rebuilt; raises AvatarData_PreviewChanged.
    void UpdatePreview(const AvatarItemProperties* item, AvatarSlot slot);
    void EndPreview();
    // The skin colour of the shown assignment (of the saved skin item when the catalogue lacks it).
    glm::vec4 GetPreviewSkinColor() const;

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<PlayerAvatar> _playerAvatar;
    bool _isPreviewing = false;
};
