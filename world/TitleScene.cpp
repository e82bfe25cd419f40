#include "world/TitleScene.h"

#include "engine/core/RunLocal.h"

namespace {

engine::Ref<TitleScene>& Registered()
{
    static engine::RunLocal<engine::Ref<TitleScene>> instance;
    return *instance;
}

} // namespace

TitleScene* TitleScene::Instance()
{
    return Registered().Get();
}

void TitleScene::OnCreated()
{
    AbstractBehaviour::OnCreated();
    if (!Registered())
        Registered() = this;
}

void TitleScene::OnDestroyed()
{
    AbstractBehaviour::OnDestroyed();
    if (Registered().Get() == this)
        Registered().Reset();
}
