#include "CommandDispatcher.h"

namespace {

bool IsToolbarPosition(int position) { return position >= 0 && position < kToolbarItemCount; }

} // namespace

void CommandDispatcher::Bind(int position, Command command)
{
    if (IsToolbarPosition(position))
        commands_[size_t(position)] = std::move(command);
}

bool CommandDispatcher::HasCommand(int position) const
{
    return IsToolbarPosition(position) && bool(commands_[size_t(position)]);
}

bool CommandDispatcher::Dispatch(int position) const
{
    if (!HasCommand(position))
        return false;
    // A copy, so that a command may rebind its own position while it runs.
    const Command command = commands_[size_t(position)];
    command();
    return true;
}
