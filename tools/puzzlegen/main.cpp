/*
 * Drops the program name and makes RunCommand's result the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return puzzlegen::RunCommand(args, std::cout, std::cerr);
}
