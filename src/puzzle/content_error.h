#pragma once

#include <stdexcept>

namespace lastpiece {

// A content file that cannot be read or has the wrong shape; the message names the file and
// the fault.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lastpiece
