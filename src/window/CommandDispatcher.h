#pragma once
#include "window/widgets/ToolbarItems.h"

#include <array>
#include <functional>

// Runs the command bound to a toolbar position. The window hands every button click here;
// the command controller binds one command per position.
class CommandDispatcher {
public:
    using Command = std::function<void()>;

    // Replaces the command of a position; an empty command unbinds it. Positions outside
    // the toolbar are ignored.
    void Bind(int position, Command command);
    bool HasCommand(int position) const;

    // Runs the command of the position; a position without one does nothing. True when a
    // command ran.
    bool Dispatch(int position) const;

private:
    std::array<Command, kToolbarItemCount> commands_;
};
