#pragma once

#include <dlfcn.h>

namespace engine {

// Points `fn` at the function `name` of a library opened with dlopen; false when it has none.
template <class F>
bool ResolveSymbol(void* library, const char* name, F& fn) {
  fn = reinterpret_cast<F>(dlsym(library, name));
  return fn != nullptr;
}

}  // namespace engine
