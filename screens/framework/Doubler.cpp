#include "screens/framework/Doubler.h"

#include <memory>

namespace {

// The one answer of a doubler request: the first of the two calls wins; a window that lets go of both
// callbacks without calling either answers fail as it does so.
struct PendingAnswer {
    Doubler::Callback success;
    Doubler::Callback fail;
    bool answered = false;

    void Answer(bool succeeded)
    {
        if (answered)
            return;
        answered = true;
        const Doubler::Callback& callback = succeeded ? success : fail;
        if (callback && callback.IsOwnerAlive())
            callback();
    }

    ~PendingAnswer() { Answer(false); }
};

} // namespace

void Doubler::ShowDoubler(Context context, Callback success, Callback fail)
{
    auto pending = std::make_shared<PendingAnswer>();
    pending->success = std::move(success);
    pending->fail = std::move(fail);
    const Window& window = *Panel;
    if (!window) {
        pending->Answer(false);
        return;
    }
    window(context, [pending] { pending->Answer(true); }, [pending] { pending->Answer(false); });
}

Doubler::Answer Doubler::Ask(Context context)
{
    Answer answer;
    ShowDoubler(
        context, [state = answer._state] { *state = Answer::State::Doubled; }, [state = answer._state] { *state = Answer::State::Failed; });
    return answer;
}
