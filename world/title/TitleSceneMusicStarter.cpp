/*
 * Calls the shared music controller on every enable, keeping no state itself.
 */
#include "world/title/TitleSceneMusicStarter.h"

#include "foundation/audio/ZofZofMusicController.h"

void TitleSceneMusicStarter::OnEnabled()
{
    AbstractBehaviour::OnEnabled();
    ZofZofMusicController::Instance().StartBGM(0.f);
}
