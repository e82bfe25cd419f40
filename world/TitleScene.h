#pragma once

#include "foundation/core/AbstractTitleScene.h"

// The title screen's controller. The first one created registers itself as Instance until destroyed.
// Until the title screen itself exists it only hands over: it loads the main scene beneath itself,
// makes it the active scene, starts play there and unloads its own scene, so that the launch lands on
// the devices.
class TitleScene : public AbstractTitleScene {
public:
    static TitleScene* Instance();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Routine HandOverRoutine();
};
