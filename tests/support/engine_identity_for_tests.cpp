#include "engine_identity.h"

namespace {

// Tests run with the identity main() gives the engine, set before any test starts.
[[maybe_unused]] const bool kIdentitySet = (lastpiece::SetEngineIdentity(), true);

}  // namespace
