#pragma once
#include "datamodule/DMOrvane.h"
#include "shell/StartSequence.h"
#include "shell/TMainOrvane.h"

#include <functional>
#include <utility>

namespace wiring {

// Adds a step to what the start runs on the new data module, after the steps added before.
inline void addDataModuleHook(shell::StartSequence &start, std::function<void(store::TDMOrvane &)> hook)
{
    start.dataModuleHooks = [previous = std::move(start.dataModuleHooks), hook = std::move(hook)](store::TDMOrvane &dm) {
        if (previous)
            previous(dm);
        hook(dm);
    };
}

// A command that opens a fresh modal window each time.
template <typename Window> void modalCommand(shell::TMainOrvane &main, const QString &key)
{
    main.setCommand(key, [&main] {
        Window w(&main);
        w.exec();
    });
}

} // namespace wiring
