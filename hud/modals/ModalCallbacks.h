#pragma once

#include <functional>
#include <string>

// The two answers a modal window owes the one who opened it. At most one of them is called, once; an
// absent callback is skipped, and an error thrown by the caller's callback is logged under the
// window's name instead of keeping the window on screen.
class ModalCallbacks {
public:
    using Callback = std::function<void()>;

    explicit ModalCallbacks(std::string owner)
        : _owner(std::move(owner))
    {
    }

    void Set(Callback success, Callback fail);
    // Calls the success or the fail callback and clears both; false when the answer was already given
    // (or none was asked for).
    bool Answer(bool success);
    // Forgets both callbacks without calling either.
    void Clear();
    bool IsPending() const { return _pending; }

private:
    std::string _owner;
    Callback _callbackSuccess;
    Callback _callbackFail;
    bool _pending = false;
};
