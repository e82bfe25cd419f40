#include "screens/framework/Doubler.h"

#include <memory>

void Doubler::ShowDoubler(Context context, Callback success, Callback fail)
{
    // One answer only, whatever the window does: a second call, or a call after the first, is dropped.
    auto answered = std::make_shared<bool>(false);
    auto answer = [answered](const Callback& callback) {
        if (*answered)
            return;
        *answered = true;
        if (callback && callback.IsOwnerAlive())
            callback();
    };
    const Window& window = *Panel;
    if (!window) {
        answer(fail);
        return;
    }
    window(context, [answer, success] { answer(success); }, [answer, fail] { answer(fail); });
}
