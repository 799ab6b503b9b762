/*
 * Holds the process-wide project services pointer and the command-line interpreter. instance()
 * reads with acquire order and setInstance() writes with release order, so a reader sees a fully
 * built object. interpretReceivedMessage forwards to whichever interpreter was installed last.
 */
#include "project_services.h"

#include <atomic>

namespace {
std::atomic<ProjectServices*> g_projectServices{nullptr};
}

ProjectServices::~ProjectServices() = default;

ProjectServices* ProjectServices::instance() { return g_projectServices.load(std::memory_order_acquire); }

void ProjectServices::setInstance(ProjectServices* services)
{
    g_projectServices.store(services, std::memory_order_release);
}

namespace {
ProjectServices::MessageInterpreter& messageInterpreter()
{
    // A function-local static is built on first use, so an interpreter can be installed before any
    // other static of this file is ready.
    static ProjectServices::MessageInterpreter interpreter;
    return interpreter;
}
} // namespace

void ProjectServices::setMessageInterpreter(MessageInterpreter interpreter)
{
    messageInterpreter() = std::move(interpreter);
}

void ProjectServices::interpretReceivedMessage(const QString& text, bool startUp)
{
    // Copied before the call: the interpreter may open a project whose load replaces it.
    if (const MessageInterpreter interpreter = messageInterpreter()) interpreter(text, startUp);
}
