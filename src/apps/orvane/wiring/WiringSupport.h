#pragma once
#include "datamodule/DMOrvane.h"
#include "shell/StartSequence.h"
#include "shell/TMainOrvane.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace wiring {

// Adds a step to what the start runs on the new data module, after the steps added before.
inline void addDataModuleHook(shell::StartSequence &start, std::function<void(datamodule::TDMOrvane &)> hook)
{
    start.dataModuleHooks = [previous = std::move(start.dataModuleHooks), hook = std::move(hook)](datamodule::TDMOrvane &dm) {
        if (previous)
            previous(dm);
        hook(dm);
    };
}

// Shows a fresh modal window. A window that takes the data module gets it through its
// constructor (by reference or pointer, before the parent).
template <typename Window> void execModal(datamodule::TDMOrvane &dm, QWidget *parent)
{
    if constexpr (std::is_constructible_v<Window, datamodule::TDMOrvane &, QWidget *>) {
        Window w(dm, parent);
        w.exec();
    } else if constexpr (std::is_constructible_v<Window, datamodule::TDMOrvane *, QWidget *>) {
        Window w(&dm, parent);
        w.exec();
    } else {
        Window w(parent);
        w.exec();
    }
}

// A command that opens a fresh modal window each time.
template <typename Window> void modalCommand(shell::TMainOrvane &main, datamodule::TDMOrvane &dm, const QString &key)
{
    main.setCommand(key, [&main, &dm] { execModal<Window>(dm, &main); });
}

} // namespace wiring
