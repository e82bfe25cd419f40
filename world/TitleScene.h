#pragma once

#include "foundation/time/AbstractBehaviour.h"

// The title screen's controller. The first one created registers itself as Instance until destroyed.
class TitleScene : public AbstractBehaviour {
public:
    static TitleScene* Instance();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};
