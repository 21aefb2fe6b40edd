/*
 * Keeps the live application in one global pointer, tied to construction and destruction.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace eng {
namespace {
Application* g_instance = nullptr;
}

Application::Application()
{
    if (g_instance)
        Log::warning("application: a second application replaces the first");
    g_instance = this;
}

Application::~Application()
{
    // An application that was already replaced must not clear its successor's pointer.
    if (g_instance == this)
        g_instance = nullptr;
}

LanguageType Application::getCurrentLanguage() const { return Device::getLanguage(); }

Application* Application::getInstance() { return g_instance; }

} // namespace eng
