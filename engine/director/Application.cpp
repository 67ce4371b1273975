/*
 * Keeps a non-owning pointer to the most recently constructed Application for getInstance to
 * return.
 */
#include "engine/director/Application.h"

namespace engine {

namespace {
Application* registered = nullptr;
} // namespace

Application::Application() { registered = this; }

Application::~Application() {
    // Destroying an older instance must not unregister a newer one.
    if (registered == this) registered = nullptr;
}

Application* Application::getInstance() { return registered; }

} // namespace engine
