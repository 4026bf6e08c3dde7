#pragma once

#include <string>
#include <typeinfo>

namespace lastpiece {

// The class's own name without namespaces or template arguments ("ObjectPool" for
// lastpiece::ObjectPool), used to name objects made on demand.
std::string SimpleTypeName(const std::type_info& type);

}  // namespace lastpiece
