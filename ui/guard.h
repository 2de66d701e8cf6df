#pragma once
// The one boundary between the program's handlers and Qt's own code: a handler that a button,
// a control being left, a list choice or a grid runs goes through guarded(), so an error it
// throws ends that action and reaches the user through the standard error report without
// travelling through Qt's code (which is not built to pass exceptions through).

#include <QObject>
#include <exception>
#include <functional>

namespace kartella {

// Shows the error through the standard error report (nothing for an action the user abandoned).
void reportError(std::exception_ptr error);

// Runs the action; an error it throws is reported and the action ends there. Returns whether
// the action ran to its end.
bool guarded(const std::function<void()>& action) noexcept;

// Connects the signal to the receiver's handler (a member function taking no arguments, or any
// callable) so that the handler runs inside the boundary.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
    return QObject::connect(sender, signal, receiver, [receiver, handler] {
        guarded([&] {
            if constexpr (std::is_invocable_v<Handler, Receiver*>)
                std::invoke(handler, receiver);
            else
                handler();
        });
    });
}

} // namespace kartella
