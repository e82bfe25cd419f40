/*
 * Keeps a success and a fail callback until one answer is given. The flag _pending, not the
 * callbacks, tells whether an answer is due, so a pair of empty callbacks still counts as pending.
 */
#include "hud/modals/ModalCallbacks.h"

#include "engine/core/Log.h"

#include <exception>

// A second Set drops the earlier pair without calling it.
void ModalCallbacks::Set(Callback success, Callback fail)
{
    _callbackSuccess = std::move(success);
    _callbackFail = std::move(fail);
    _pending = true;
}

bool ModalCallbacks::Answer(bool success)
{
    if (!_pending)
        return false;
    // Cleared before the call: a callback that opens another window or throws finds this one answered.
    Callback callback = std::move(success ? _callbackSuccess : _callbackFail);
    Clear();
    // An absent callback still uses up the answer, hence true.
    if (!callback)
        return true;
    try {
        callback();
    } catch (const std::exception& exception) {
        engine::Log::Error("[" + _owner + "] The " + (success ? "success" : "fail") + " callback failed: " + exception.what());
    } catch (...) {
        engine::Log::Error("[" + _owner + "] The " + std::string(success ? "success" : "fail") + " callback failed");
    }
    return true;
}

void ModalCallbacks::Clear()
{
    _callbackSuccess = nullptr;
    _callbackFail = nullptr;
    _pending = false;
}
