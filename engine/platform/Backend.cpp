/*
 * Holds one plain, non-owning pointer to the current backend and returns the version text fixed at
 * build time.
 */
#include "engine/platform/Backend.h"

namespace Quorvane::Engine {

namespace {
Backend* CurrentBackend = nullptr;
}

Backend* Backend::Current() { return CurrentBackend; }
void Backend::SetCurrent(Backend* backend) { CurrentBackend = backend; }

const char* VersionString() { return QV_VERSION_STRING; }

}  // namespace Quorvane::Engine
