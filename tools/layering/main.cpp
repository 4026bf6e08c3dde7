// Checks that includes follow the layers: layering ROOT prints every fault and fails on any.
#include <iostream>

#include "layering.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: layering ROOT\n";
    return 2;
  }
  const std::vector<layering::Fault> faults = layering::FindFaults(argv[1]);
  for (const layering::Fault& fault : faults) std::cerr << layering::Describe(fault) << "\n";
  if (!faults.empty()) return 1;
  std::cout << "layers hold\n";
  return 0;
}
