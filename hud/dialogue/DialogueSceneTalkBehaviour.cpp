/*
 * Plays a talk sound whenever its animator state is entered, naming the clip from two configured
 * fields.
 */
#include "hud/dialogue/DialogueSceneTalkBehaviour.h"

#include "data/vocabulary/EnumText.h"
#include "engine/core/FieldVisitor.h"
#include "foundation/audio/AudioManager.h"

// Despite its name, _clipNameSuffix comes first: "cat" with Happy gives "cat_talk_happy".
std::string DialogueSceneTalkBehaviour::ClipName() const { return _clipNameSuffix + "_talk_" + LowerCaseName(_mood); }

void DialogueSceneTalkBehaviour::Fields(engine::FieldVisitor& visitor)
{
    visitor.Field("_clipNameSuffix", _clipNameSuffix);
    visitor.Field("_mood", _mood);
}

void DialogueSceneTalkBehaviour::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int)
{
    AudioManager::PlaySFX(ClipName());
}
